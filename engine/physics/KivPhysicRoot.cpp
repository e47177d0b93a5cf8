/*
 * Runs a Box2D world for the engine and lets the mouse drag bodies and fire bombs into it. The
 * constructor hands the world pointers to this object's destruction listener, contact listener and
 * debug drawer, so the object must stay at one address while the world lives. Every step goes
 * through StepWith, which empties the contact buffer that PreSolve fills during world->Step.
 * StepWorld can then draw those points, while StepFrame is the fixed per-frame path. GrabAt,
 * MoveGrab and ReleaseGrab manage the single mouse joint, and BeginBombAim and FinishBombAim aim a
 * shot that LaunchBombAt turns into the one live bomb.
 */
#include "physics/KivPhysicRoot.h"

#include <cstdint>
#include <cstdlib>

#include "draw/KivPlane.h"
#include "physics/KivBody.h"

namespace {

// Finds the first dynamic body whose fixture holds the point.
class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(const b2Vec2& p) : point(p) {}

    // Box2D calls this for each fixture whose broad-phase box overlaps the query box. Returning
    // true keeps the query going, which skips non-dynamic bodies and fixtures that miss the exact
    // point. Returning false stops at the first hit.
    bool ReportFixture(b2Fixture* candidate) override {
        if (candidate->GetBody()->GetType() != b2_dynamicBody) return true;
        if (!candidate->TestPoint(point)) return true;
        fixture = candidate;
        return false;
    }

    b2Vec2 point;
    b2Fixture* fixture = nullptr;
};

// The mask keeps 15 bits, 0..32767, so r runs from 0 to 1 and both ends are reachable: with lo -15
// and hi 15, r 0.5 gives 0.
float RandomBetween(float lo, float hi) {
    const float r = static_cast<float>(std::rand() & 0x7FFF) / 32767.0f;
    return lo + (hi - lo) * r;
}

}  // namespace

CKivPhysicRoot::CKivPhysicRoot(float gravityX, float gravityY) {
    world = new b2World(b2Vec2(gravityX, gravityY));
    world->SetAllowSleeping(true);
    world->SetDestructionListener(&destructionListener);
    world->SetContactListener(this);
    world->SetDebugDraw(&debugDraw);
    b2BodyDef groundDef;
    groundBody = world->CreateBody(&groundDef);
}

CKivPhysicRoot::~CKivPhysicRoot() {
    // Planes outlive the world at shutdown; cut their links first so that a
    // later DestroyBody only frees the record.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        // A non-null user-data pointer is taken as the plane. The link is cut only when that
        // plane's record still points at this very body.
        auto* plane = reinterpret_cast<CKivPlane*>(b->GetUserData().pointer);
        if (plane && plane->GetBody() && plane->GetBody()->body == b) plane->GetBody()->body = nullptr;
    }
    delete world;
    world = nullptr;
}

// Box2D calls this when a joint dies because one of its bodies was destroyed. Forgetting the mouse
// joint here keeps ReleaseGrab and DrawOverlay from touching a freed joint. Any other joint goes
// to the OnJointDestroyed hook.
void CKivPhysicRoot::DestructionListener::SayGoodbye(b2Joint* joint) {
    if (root->mouseJoint == joint)
        root->mouseJoint = nullptr;
    else
        root->OnJointDestroyed(joint);
}

// Runs inside world->Step before each touching contact is solved. It appends one record per
// manifold point, and newStates tells a new point from a persisting one. Once kMaxContactPoints
// records exist, the step's remaining points are dropped: at 2047 records, a two-point manifold
// adds only its first.
void CKivPhysicRoot::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    const b2Manifold* manifold = contact->GetManifold();
    if (manifold->pointCount == 0) return;

    b2PointState oldStates[b2_maxManifoldPoints], newStates[b2_maxManifoldPoints];
    b2GetPointStates(oldStates, newStates, oldManifold, manifold);
    b2WorldManifold worldManifold;
    contact->GetWorldManifold(&worldManifold);

    for (int i = 0; i < manifold->pointCount && pointCount < kMaxContactPoints; ++i) {
        ContactPointRecord& record = points[pointCount];
        record.fixtureA = contact->GetFixtureA();
        record.fixtureB = contact->GetFixtureB();
        record.normal = worldManifold.normal;
        record.position = worldManifold.points[i];
        record.state = newStates[i];
        ++pointCount;
    }
}

// A zero time step still runs the world, which keeps contacts and the recorded points current, but
// it is not counted in stepCount.
void CKivPhysicRoot::StepWith(float timeStep, int velocityIterations, int positionIterations) {
    pointCount = 0;
    world->Step(timeStep, velocityIterations, positionIterations);
    if (timeStep > 0.0f) ++stepCount;
}

void CKivPhysicRoot::StepWorld(PhysicsSettings* settings) {
    if (!settings) return;
    // The overlay lines are laid out afresh for every step.
    textLine = 30;
    // At 60 steps per second this is 1/60 s. A frequency of 0 or below gives 0, which freezes
    // bodies.
    float timeStep = settings->frequency > 0.0f ? 1.0f / settings->frequency : 0.0f;

    // A set singleStep lets exactly one full step through and clears itself. The banner is drawn
    // either way.
    if (settings->paused) {
        if (settings->singleStep)
            settings->singleStep = 0;
        else
            timeStep = 0.0f;
        debugDraw.DrawText(5, textLine, "****PAUSED****");
        textLine += 15;
    }

    // Each flag is a distinct bit, so adding them equals OR-ing them. The mask also governs
    // DrawOverlay's later world drawing.
    uint32 flags = 0;
    if (settings->showShapes) flags += b2Draw::e_shapeBit;
    if (settings->showJoints) flags += b2Draw::e_jointBit;
    if (settings->showBoxes) flags += b2Draw::e_aabbBit;
    if (settings->showPairs) flags += b2Draw::e_pairBit;
    if (settings->showCentres) flags += b2Draw::e_centerOfMassBit;
    debugDraw.SetFlags(flags);

    world->SetWarmStarting(settings->warmStarting > 0);
    world->SetContinuousPhysics(settings->continuousCollision > 0);

    StepWith(timeStep, settings->velocityIterations, settings->positionIterations);

    if (settings->showStats) {
        debugDraw.DrawText(5, textLine, "bodies/contacts/joints/proxies = %d/%d/%d", world->GetBodyCount(),
                           world->GetContactCount(), world->GetJointCount(), world->GetProxyCount());
        textLine += 15;
    }
    if (settings->showContactPoints) DrawRecordedPoints(*settings);
}

void CKivPhysicRoot::DrawRecordedPoints(const PhysicsSettings& settings) {
    const float normalLength = 0.3f;
    for (int i = 0; i < pointCount; ++i) {
        const ContactPointRecord& point = points[i];
        // New points are drawn large and green, persisting ones small and blue, and other states
        // not at all. The 0.3-unit normal is drawn for every record when showContactNormals is
        // exactly 1.
        if (point.state == b2_addState)
            debugDraw.DrawPoint(point.position, 10.0f, b2Color(0.3f, 0.95f, 0.3f));
        else if (point.state == b2_persistState)
            debugDraw.DrawPoint(point.position, 5.0f, b2Color(0.3f, 0.3f, 0.95f));
        if (settings.showContactNormals == 1)
            debugDraw.DrawSegment(point.position, point.position + normalLength * point.normal,
                                  b2Color(0.9f, 0.9f, 0.9f));
    }
}

void CKivPhysicRoot::GrabAt(const b2Vec2& p) {
    mouseWorldPoint = p;
    if (mouseJoint) return;

    // A 0.002-unit square finds candidates through the broad phase. QueryCallback then tests the
    // exact point, so only a dynamic body really under p is grabbed.
    b2AABB box;
    const b2Vec2 d(0.001f, 0.001f);
    box.lowerBound = p - d;
    box.upperBound = p + d;
    QueryCallback callback(p);
    world->QueryAABB(&callback, box);
    if (!callback.fixture) return;

    b2Body* body = callback.fixture->GetBody();
    b2MouseJointDef def;
    def.bodyA = groundBody;
    def.bodyB = body;
    def.target = p;
    // The pull scales with mass, so heavy and light bodies follow alike. b2LinearStiffness turns 5
    // Hz and a 0.7 damping ratio into stiffness and damping for this pair. Waking the body makes a
    // sleeping one respond at once.
    def.maxForce = 1000.0f * body->GetMass();
    b2LinearStiffness(def.stiffness, def.damping, 5.0f, 0.7f, groundBody, body);
    mouseJoint = static_cast<b2MouseJoint*>(world->CreateJoint(&def));
    body->SetAwake(true);
}

void CKivPhysicRoot::MoveGrab(const b2Vec2& p) {
    mouseWorldPoint = p;
    if (mouseJoint) mouseJoint->SetTarget(p);
}

void CKivPhysicRoot::ReleaseGrab(const b2Vec2& p) {
    // The pointer is cleared so a later GrabAt can start a new drag. A pending aim is then fired
    // from this release point.
    if (mouseJoint) {
        world->DestroyJoint(mouseJoint);
        mouseJoint = nullptr;
    }
    if (bombSpawning) FinishBombAim(p);
}

void CKivPhysicRoot::BeginBombAim(const b2Vec2& p) {
    mouseWorldPoint = p;
    if (mouseJoint) return;
    bombSpawnPoint = p;
    bombSpawning = true;
}

void CKivPhysicRoot::FinishBombAim(const b2Vec2& p) {
    if (!bombSpawning) return;
    const float multiplier = 30.0f;
    // The shot flies away from the release point at 30 times the drag: spawn (0, 10) released at
    // (2, 8) launches at (-60, 60).
    b2Vec2 velocity = bombSpawnPoint - p;
    velocity *= multiplier;
    LaunchBombAt(bombSpawnPoint, velocity);
    bombSpawning = false;
}

void CKivPhysicRoot::DropRandomBomb() {
    const b2Vec2 position(RandomBetween(-15.0f, 15.0f), 30.0f);
    // -5 times the position aims straight at the origin: x 10 gives (10, 30) moving at (-50,
    // -150).
    const b2Vec2 velocity = -5.0f * position;
    LaunchBombAt(position, velocity);
}

void CKivPhysicRoot::LaunchBombAt(const b2Vec2& position, const b2Vec2& velocity) {
    if (bomb) {
        world->DestroyBody(bomb);
        bomb = nullptr;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    // A bullet gets continuous collision against dynamic bodies too, so a fast bomb does not
    // tunnel through thin ones.
    def.bullet = true;
    bomb = world->CreateBody(&def);
    bomb->SetLinearVelocity(velocity);

    b2CircleShape circle;
    circle.m_radius = 0.3f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 20.0f;
    fixture.restitution = 0.0f;
    bomb->CreateFixture(&fixture);
}

void CKivPhysicRoot::StepFrame() {
    // The engine steps a fixed 1/60 s whatever the frame took.
    debugDraw.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    StepWith(1.0f / 60.0f, 8, 8);
}

bool CKivPhysicRoot::HasOverlay() const {
    // The ground body made in the constructor counts in GetBodyCount, so while it exists and
    // drawing is on, this is true.
    return drawEnabled &&
           (mouseJoint || bombSpawning || (world && (world->GetBodyCount() > 0 || world->GetJointCount() > 0)));
}

void CKivPhysicRoot::DrawOverlay() {
    if (!drawEnabled) return;
    const b2Color line(0.8f, 0.8f, 0.8f);
    if (mouseJoint) {
        const b2Vec2 anchor = mouseJoint->GetAnchorB();
        const b2Vec2 target = mouseJoint->GetTarget();
        debugDraw.DrawPoint(anchor, 4.0f, b2Color(0.0f, 1.0f, 0.0f));
        debugDraw.DrawPoint(target, 4.0f, b2Color(0.0f, 1.0f, 0.0f));
        debugDraw.DrawSegment(anchor, target, line);
    }
    if (bombSpawning) {
        debugDraw.DrawPoint(bombSpawnPoint, 4.0f, b2Color(0.0f, 0.0f, 1.0f));
        debugDraw.DrawSegment(mouseWorldPoint, bombSpawnPoint, line);
    }
    world->DebugDraw();
}
