// The body side of CKivPlane: the plane's physics record and its Box2D body.
// Without a physics world every operation here does nothing.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "core/KivUtils.h"
#include "core/KivWorld.h"
#include "draw/KivPlane.h"
#include "physics/KivBody.h"
#include "physics/KivPhysicRoot.h"

namespace {

// Box2D cannot work with shapes of no area; a plane scaled to nothing keeps a
// sliver of a body instead.
float AtLeastSlop(float value) { return value < b2_linearSlop ? b2_linearSlop : value; }

// True when the points make a convex hull Box2D can build: 3 to 8 of them,
// not all on one line.
bool IsUsablePolygon(const std::vector<Vec2>& vertices) {
    const size_t count = vertices.size();
    if (count < 3 || count > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    const float minimumArea = b2_linearSlop * b2_linearSlop;
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            const float ax = vertices[i].x - vertices[0].x, ay = vertices[i].y - vertices[0].y;
            const float bx = vertices[j].x - vertices[0].x, by = vertices[j].y - vertices[0].y;
            if (std::fabs(ax * by - ay * bx) > minimumArea) return true;
        }
    return false;
}

b2JointType JointTypeOfKind(int kind) {
    switch (kind) {
        case kKivJointRevolute:
            return e_revoluteJoint;
        case kKivJointWeld:
            return e_weldJoint;
        case kKivJointDistance:
            return e_distanceJoint;
        default:
            return e_unknownJoint;
    }
}

// Joins `other` (body A) to `mine` (body B) at world anchors. A given
// definition must be of the kind's type; without one a default of the kind is used.
void CreateJoint(b2World* world, int kind, b2JointDef* given, b2Body* other, b2Body* mine, Vec2 anchorA, Vec2 anchorB) {
    const b2JointType type = JointTypeOfKind(kind);
    if (type == e_unknownJoint || other == mine) return;
    if (given && given->type != type) return;
    const b2Vec2 a(anchorA.x, anchorA.y), b(anchorB.x, anchorB.y);
    b2RevoluteJointDef revolute;
    b2WeldJointDef weld;
    b2DistanceJointDef distance;
    b2JointDef* def = nullptr;
    switch (kind) {
        case kKivJointRevolute: {
            auto* d = given ? static_cast<b2RevoluteJointDef*>(given) : &revolute;
            d->Initialize(other, mine, a);
            def = d;
            break;
        }
        case kKivJointWeld: {
            auto* d = given ? static_cast<b2WeldJointDef*>(given) : &weld;
            d->Initialize(other, mine, a);
            def = d;
            break;
        }
        default: {
            auto* d = given ? static_cast<b2DistanceJointDef*>(given) : &distance;
            d->Initialize(other, mine, a, b);
            def = d;
            break;
        }
    }
    world->CreateJoint(def);
}

}  // namespace

bool CKivPlane::CreateBody(bool enable, const KivBodySettings* settings, CKivPlane* jointTo, int jointKind,
                           b2JointDef* jointDef, Vec2 anchorA, Vec2 anchorB) {
    UpdateBounds();
    hasBody = enable;
    CKivPhysicRoot* physics = CKivWorld::Instance().GetPhysics();
    if (!enable || !physics) return false;
    b2World* world = physics->GetWorld();

    if (!body) body = new KivBody();
    if (settings) SetBodySettings(settings);
    const KivBodySettings& s = body->settings;
    const int shapeKind = settings ? s.shapeKind : KivBodySettings::kBox;
    if (shapeKind == KivBodySettings::kPolygon && !IsUsablePolygon(s.vertices)) return false;

    // A second CreateBody replaces the body rather than leaving an orphan in the world.
    if (body->body) {
        world->DestroyBody(body->body);
        body->body = nullptr;
    }

    b2BodyDef def;
    def.position.Set(position.x, position.y);
    def.angle = DegToRad(rotationZ);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.type = (settings && !s.isStatic) ? b2_dynamicBody : b2_staticBody;
    def.fixedRotation = settings ? s.fixedRotation : false;
    body->isBox = false;

    b2FixtureDef fixture;
    fixture.density = settings ? s.density : 25.0f;
    fixture.friction = settings ? s.friction : 0.0f;
    b2PolygonShape polygon;
    b2CircleShape circle;
    switch (shapeKind) {
        case KivBodySettings::kCircle:
            circle.m_radius = AtLeastSlop(bounds.radius);
            fixture.shape = &circle;
            fixture.restitution = s.restitution;
            break;
        case KivBodySettings::kPolygon: {
            b2Vec2 points[b2_maxPolygonVertices];
            for (size_t i = 0; i < s.vertices.size(); ++i) points[i].Set(s.vertices[i].x, s.vertices[i].y);
            polygon.Set(points, static_cast<int32>(s.vertices.size()));
            fixture.shape = &polygon;
            break;
        }
        default: {
            position.z = 0.0f;
            const bool preset = s.presetHalfSize.x != 0.0f || s.presetHalfSize.y != 0.0f;
            const float hx = preset ? s.presetHalfSize.x : static_cast<float>(halfWidth) * scale.x;
            const float hy = preset ? s.presetHalfSize.y : static_cast<float>(halfHeight) * scale.y;
            polygon.SetAsBox(AtLeastSlop(hx), AtLeastSlop(hy));
            fixture.shape = &polygon;
            body->isBox = true;
            break;
        }
    }

    b2Body* created = world->CreateBody(&def);
    created->CreateFixture(&fixture);
    created->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->body = created;

    if (jointDef || jointTo) {
        body->jointKind = jointKind;
        body->anchorA = anchorA;
        body->anchorB = anchorB;
        KivBody* other = jointTo ? jointTo->GetBody() : nullptr;
        if (other && other->body) CreateJoint(world, jointKind, jointDef, other->body, created, anchorA, anchorB);
    }
    return true;
}

bool CKivPlane::DestroyBody() {
    if (!body) return false;
    // The world clears the record's body when it goes first; then only the record is left to free.
    const bool destroyed = body->body != nullptr;
    if (destroyed) body->body->GetWorld()->DestroyBody(body->body);
    hasBody = false;
    delete body;
    body = nullptr;
    return destroyed;
}

void CKivPlane::SetBodySettings(const KivBodySettings* settings) {
    if (!settings || !body) return;
    body->settings = *settings;
}

void CKivPlane::PushBodyTransform() {
    if (!body || !body->body || body->following) return;
    body->body->SetTransform(b2Vec2(position.x, position.y), DegToRad(rotationZ));
}

void CKivPlane::PushBodyBoxSize() {
    if (!body || !body->body || body->following) return;
    // Every box follows the scaled plane, one of a preset size too (the preset
    // gives only its first size); circles and polygons keep their shape.
    if (!body->isBox) return;
    b2Fixture* old = body->body->GetFixtureList();
    if (!old || old->GetType() != b2Shape::e_polygon) return;

    // Box2D has no resize: a fresh fixture with the same material keeps mass and broad phase right.
    b2PolygonShape box;
    box.SetAsBox(AtLeastSlop(static_cast<float>(halfWidth) * scale.x),
                 AtLeastSlop(static_cast<float>(halfHeight) * scale.y));
    b2FixtureDef def;
    def.shape = &box;
    def.friction = old->GetFriction();
    def.restitution = old->GetRestitution();
    def.density = old->GetDensity();
    def.isSensor = old->IsSensor();
    def.filter = old->GetFilterData();
    body->body->DestroyFixture(old);
    body->body->CreateFixture(&def);
}

bool CKivPlane::PushBodyVelocityX(float vx) {
    if (!body || !body->body) return false;
    b2Vec2 v = body->body->GetLinearVelocity();
    v.x = vx;
    body->body->SetLinearVelocity(v);
    return true;
}

bool CKivPlane::PushBodyVelocityY(float vy) {
    if (!body || !body->body) return false;
    b2Vec2 v = body->body->GetLinearVelocity();
    v.y = vy;
    body->body->SetLinearVelocity(v);
    return true;
}

void CKivPlane::FollowBody() {
    if (!hasBody || !body || !body->body) return;
    const b2Body* b = body->body;
    const float degrees = RadToDeg(b->GetAngle());
    const b2Vec2 p = b->GetPosition();
    // The setters below would push each half-updated pose back to the body;
    // the body already has the pose, so they are told not to.
    body->following = true;
    SetRotationZ(degrees);
    SetPosition(p.x, p.y);
    body->following = false;
}
