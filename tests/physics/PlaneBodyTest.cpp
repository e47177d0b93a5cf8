// A plane tied to a body of the engine's physics world: the body it gets,
// the pose pushed from the plane's setters, the pose copied back each frame,
// joints between planes and the shutdown order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "core/KivUtils.h"
#include "core/KivWorld.h"
#include "draw/KivPlane.h"
#include "physics/KivBody.h"
#include "physics/KivPhysicRoot.h"

namespace {

// Only the first CreatePhysics in a process makes the world; later calls return false and leave
// it, so every test here shares one world and must leave its body count unchanged.
CKivPhysicRoot& Physics() {
    CKivWorld::Instance().CreatePhysics(0.0f, -10.0f);
    return *CKivWorld::Instance().GetPhysics();
}

// Returns null when the plane has no record, so a missing record and a missing body look the same
// to callers.
b2Body* BodyOf(const CKivPlane& plane) { return plane.GetBody() ? plane.GetBody()->body : nullptr; }

// Makes a body with no partner plane, joint kind 0, no joint definition and zero anchors.
bool MakeBody(CKivPlane& plane, const KivBodySettings* settings) {
    return plane.CreateBody(true, settings, nullptr, 0, nullptr, Vec2(), Vec2());
}

// Half extents of an axis-aligned box fixture (its vertices are symmetric).
b2Vec2 BoxHalfExtents(const b2Body* body) {
    // Assumes the first fixture is a polygon; for corners (±2, ±1) the loop keeps the largest |x|
    // and |y|, giving (2, 1).
    const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    b2Vec2 half(0.0f, 0.0f);
    for (int i = 0; i < box->m_count; ++i) half = b2Max(half, b2Abs(box->m_vertices[i]));
    return half;
}

// Runs in a fresh process, so the engine has never been asked for a world there.
TEST(PlaneBodyDeathTest, WorldExistsOnlyOnRequest) {
    // The threadsafe style runs the child by re-running the test binary; ok gathers each check so
    // the single exit code carries them all.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With no world, CreateBody fails yet HasBody is true and no record exists; MoveX then moves
    // the plane itself from 0 to 3, and a later CreatePhysics succeeds.
    EXPECT_EXIT(
        {
            bool ok = CKivWorld::Instance().GetPhysics() == nullptr;
            {
                CKivPlane plane(Vec2(0.0f, 0.0f), Vec2(10.0f, 10.0f));
                ok = ok && !MakeBody(plane, nullptr) && plane.HasBody() && plane.GetBody() == nullptr;
                plane.MoveX(3.0f);  // no body to push: the plane itself moves
                ok = ok && plane.GetPosition().x == 3.0f;
                ok = ok && !plane.DestroyBody();
            }
            ok = ok && CKivWorld::Instance().CreatePhysics(0.0f, -10.0f) && CKivWorld::Instance().GetPhysics();
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Bodies, joints, a drag and a bomb are all alive when the process ends; one
// plane even outlives the engine. Under the sanitizer build any leak or stale
// access makes the child fail.
TEST(PlaneBodyDeathTest, ShutdownWithBodiesAndJointsAliveIsClean) {
    // std::exit runs the static destructors, so the shutdown order set up below really runs in the
    // child, with outliving built before the engine's first use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The three expected joints are the distance joint from right to left, the revolute joint from
    // outliving to ground, and the mouse joint on left grabbed at (−2, 3); right is deleted by the
    // engine after AddLayerObject.
    EXPECT_EXIT(
        {
            static CKivPlane outliving(Vec2(-20.0f, 5.0f), Vec2(2.0f, 2.0f));  // destroyed after the engine
            CKivWorld& engine = CKivWorld::Instance();
            engine.CreatePhysics(0.0f, -10.0f);
            static CKivPlane ground(Vec2(0.0f, 0.0f), Vec2(60.0f, 2.0f));  // destroyed before the engine
            static CKivPlane left(Vec2(-2.0f, 3.0f), Vec2(2.0f, 2.0f));
            auto* right = new CKivPlane(Vec2(2.0f, 3.0f), Vec2(2.0f, 2.0f));  // the engine deletes it
            engine.AddLayerObject(right, 0);
            KivBodySettings dynamic;
            dynamic.density = 1.0f;
            bool ok = MakeBody(ground, nullptr) && MakeBody(left, &dynamic);
            ok = ok && right->CreateBody(true, &dynamic, &left, kKivJointDistance, nullptr, Vec2(-2.0f, 3.0f),
                                         Vec2(2.0f, 3.0f));
            ok = ok &&
                 outliving.CreateBody(true, &dynamic, &ground, kKivJointRevolute, nullptr, Vec2(-20.0f, 4.0f), Vec2());
            CKivPhysicRoot& physics = *engine.GetPhysics();
            physics.GrabAt(b2Vec2(-2.0f, 3.0f));
            physics.LaunchBombAt(b2Vec2(0.0f, 10.0f), b2Vec2(0.0f, -5.0f));
            for (int i = 0; i < 10; ++i) physics.StepFrame();
            ok = ok && physics.GetMouseJoint() && physics.GetWorld()->GetJointCount() == 3;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A second CreatePhysics is refused, and its gravity (3, 7) never reaches the world, which keeps
// (0, −10).
TEST(PlaneBody, SecondCreatePhysicsKeepsTheFirstWorld) {
    CKivPhysicRoot* first = &Physics();
    b2World* world = first->GetWorld();
    EXPECT_FALSE(CKivWorld::Instance().CreatePhysics(3.0f, 7.0f));
    EXPECT_EQ(CKivWorld::Instance().GetPhysics(), first);
    EXPECT_EQ(first->GetWorld(), world);
    EXPECT_EQ(world->GetGravity(), b2Vec2(0.0f, -10.0f));
}

TEST(PlaneBody, BodyFollowsTheSettings) {
    struct Case {
        const char* name;
        bool useSettings;
        KivBodySettings settings;
        bool expectBody;
        b2Shape::Type shape;
        b2BodyType type;
        float size;  // box: half width; circle: radius; polygon: vertex count
        float density;
        float friction;
        float restitution;
        bool fixedRotation;
        float z;  // the plane's z after CreateBody
    };
    // The plane: 4 x 2 at (300, 50, 7), scale 0.5, radius margin 0.25.
    auto settings = [](int shape, float friction, float restitution, float density, bool isStatic, bool fixedRotation,
                       Vec2 preset, std::vector<Vec2> vertices) {
        // Packs a row's settings; the rows use shape 0 for a box, 1 for a circle and 2 for a
        // polygon.
        KivBodySettings s;
        s.shapeKind = shape;
        s.friction = friction;
        s.restitution = restitution;
        s.density = density;
        s.isStatic = isStatic;
        s.fixedRotation = fixedRotation;
        s.presetHalfSize = preset;
        s.vertices = std::move(vertices);
        return s;
    };
    const std::vector<Vec2> triangle = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    const std::vector<Vec2> line = {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}};
    // Nine points, one more than the eight a Box2D polygon can hold, so this row expects no body.
    const std::vector<Vec2> tooMany = {{1, 0},         {0.7f, 0.7f}, {0, 1},        {-0.7f, 0.7f}, {-1, 0},
                                       {-0.7f, -0.7f}, {0, -1},      {0.7f, -0.7f}, {0.9f, -0.3f}};
    // SetScale(0.5) makes the 4 × 2 picture 2 × 1, so a box has half width 1; with no settings the
    // body is static with density 25 and friction 0; a preset half size of 0.3 overrides the
    // picture; collinear and nine-point polygons fail.
    const Case cases[] = {
        {"no settings: static picture box",
         false,
         {},
         true,
         b2Shape::e_polygon,
         b2_staticBody,
         1.0f,
         25.0f,
         0.0f,
         0.0f,
         false,
         0.0f},
        {"box", true, settings(0, 0.4f, 0.9f, 2.0f, false, false, Vec2(), {}), true, b2Shape::e_polygon, b2_dynamicBody,
         1.0f, 2.0f, 0.4f, 0.0f, false, 0.0f},
        {"box with preset size", true, settings(0, 0.0f, 0.0f, 1.0f, true, false, Vec2(0.3f, 0.2f), {}), true,
         b2Shape::e_polygon, b2_staticBody, 0.3f, 1.0f, 0.0f, 0.0f, false, 0.0f},
        {"circle of the bounds radius", true, settings(1, 0.2f, 0.5f, 3.0f, false, true, Vec2(), {}), true,
         b2Shape::e_circle, b2_dynamicBody, 1.25f, 3.0f, 0.2f, 0.5f, true, 7.0f},
        {"polygon", true, settings(2, 0.1f, 0.5f, 1.0f, false, false, Vec2(), triangle), true, b2Shape::e_polygon,
         b2_dynamicBody, 3.0f, 1.0f, 0.1f, 0.0f, false, 7.0f},
        {"polygon on one line", true, settings(2, 0.1f, 0.0f, 1.0f, false, false, Vec2(), line), false,
         b2Shape::e_polygon, b2_dynamicBody, 0.0f, 0.0f, 0.0f, 0.0f, false, 7.0f},
        {"polygon with 9 points", true, settings(2, 0.1f, 0.0f, 1.0f, false, false, Vec2(), tooMany), false,
         b2Shape::e_polygon, b2_dynamicBody, 0.0f, 0.0f, 0.0f, 0.0f, false, 7.0f},
    };
    const int bodiesBefore = Physics().GetWorld()->GetBodyCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivPlane plane(Vec2(300.0f, 50.0f), Vec2(4.0f, 2.0f));
        plane.SetPosition(300.0f, 50.0f, 7.0f);
        // A second scale of −1 scales y like x, so 4 × 2 becomes 2 × 1.
        plane.SetScale(0.5f, -1.0f);
        plane.SetRadiusMargin(0.25f);
        ASSERT_EQ(plane.CreateBody(true, c.useSettings ? &c.settings : nullptr, nullptr, 0, nullptr, Vec2(), Vec2()),
                  c.expectBody);
        // HasBody stays true even in the rows where CreateBody failed.
        EXPECT_TRUE(plane.HasBody());
        EXPECT_EQ(plane.GetPosition().z, c.z);
        b2Body* body = BodyOf(plane);
        ASSERT_EQ(body != nullptr, c.expectBody);
        if (!c.expectBody) continue;
        // The body's user data points back at the plane.
        EXPECT_EQ(reinterpret_cast<CKivPlane*>(body->GetUserData().pointer), &plane);
        // The body centre is the plane's x and y; z does not reach the body.
        EXPECT_EQ(body->GetPosition(), b2Vec2(300.0f, 50.0f));
        EXPECT_EQ(body->GetType(), c.type);
        EXPECT_EQ(body->IsFixedRotation(), c.fixedRotation);
        const b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetNext(), nullptr);
        ASSERT_EQ(fixture->GetType(), c.shape);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), c.density);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), c.friction);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), c.restitution);
        // Size is measured by shape: vertex count for polygons (3 for the triangle), x half extent
        // for boxes, radius for circles.
        const bool polygon = c.useSettings && c.settings.shapeKind == KivBodySettings::kPolygon;
        float size = fixture->GetShape()->m_radius;
        if (polygon)
            size = static_cast<float>(static_cast<const b2PolygonShape*>(fixture->GetShape())->m_count);
        else if (c.shape == b2Shape::e_polygon)
            size = BoxHalfExtents(body).x;
        EXPECT_FLOAT_EQ(size, c.size);
    }
    // Each plane frees its body when it goes out of scope at the end of its iteration, so the
    // shared world ends with the count it started with.
    EXPECT_EQ(Physics().GetWorld()->GetBodyCount(), bodiesBefore);
}

TEST(PlaneBody, SettersPushThePoseToTheBody) {
    struct Case {
        const char* name;
        std::function<void(CKivPlane&)> act;
        b2Vec2 position;
        float angleDegrees;
        b2Vec2 velocity;
        b2Vec2 halfExtents;
    };
    // The plane: 4 x 2 at (-300, 50), a dynamic picture box, body velocity (1, 2).
    const Case cases[] = {
        {"untouched", [](CKivPlane&) {}, {-300.0f, 50.0f}, 0.0f, {1.0f, 2.0f}, {2.0f, 1.0f}},
        {"SetPosition with two values",
         [](CKivPlane& p) { p.SetPosition(3.0f, 4.0f); },
         {3.0f, 4.0f},
         0.0f,
         {1.0f, 2.0f},
         {2.0f, 1.0f}},
        {"SetPosition with three values",
         [](CKivPlane& p) { p.SetPosition(Vec3(5.0f, 6.0f, 9.0f)); },
         {5.0f, 6.0f},
         0.0f,
         {1.0f, 2.0f},
         {2.0f, 1.0f}},
        {"SetRotationZ",
         [](CKivPlane& p) { p.SetRotationZ(90.0f); },
         {-300.0f, 50.0f},
         90.0f,
         {1.0f, 2.0f},
         {2.0f, 1.0f}},
        {"rotation kept by a later move",
         [](CKivPlane& p) {
             p.SetRotationZ(-45.0f);
             p.SetPosition(Vec2(1.0f, 1.0f));
         },
         {1.0f, 1.0f},
         -45.0f,
         {1.0f, 2.0f},
         {2.0f, 1.0f}},
        {"MoveX sets velocity x",
         [](CKivPlane& p) { p.MoveX(5.0f); },
         {-300.0f, 50.0f},
         0.0f,
         {5.0f, 2.0f},
         {2.0f, 1.0f}},
        {"MoveY sets velocity y",
         [](CKivPlane& p) { p.MoveY(-3.0f); },
         {-300.0f, 50.0f},
         0.0f,
         {1.0f, -3.0f},
         {2.0f, 1.0f}},
        {"MoveZ leaves the body",
         [](CKivPlane& p) { p.MoveZ(4.0f); },
         {-300.0f, 50.0f},
         0.0f,
         {1.0f, 2.0f},
         {2.0f, 1.0f}},
        {"SetScale resizes the box",
         [](CKivPlane& p) { p.SetScale(3.0f, 0.5f); },
         {-300.0f, 50.0f},
         0.0f,
         {1.0f, 2.0f},
         {6.0f, 0.5f}},
        {"SetScale to nothing keeps a sliver",
         [](CKivPlane& p) { p.SetScale(-1.0f, -1.0f); },
         {-300.0f, 50.0f},
         0.0f,
         {1.0f, 2.0f},
         {b2_linearSlop, b2_linearSlop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics();
        CKivPlane plane(Vec2(-300.0f, 50.0f), Vec2(4.0f, 2.0f));
        // Only friction is set, so density stays at its default; the mass check below relies on it
        // being 25.
        KivBodySettings settings;
        settings.friction = 0.3f;
        ASSERT_TRUE(MakeBody(plane, &settings));
        b2Body* body = BodyOf(plane);
        // A known velocity shows which setters touch it: MoveX and MoveY overwrite one component,
        // while the others leave (1, 2).
        body->SetLinearVelocity(b2Vec2(1.0f, 2.0f));
        c.act(plane);
        // Setters update the existing body in place rather than replacing it.
        ASSERT_EQ(BodyOf(plane), body);
        EXPECT_NEAR(body->GetPosition().x, c.position.x, 1e-5f);
        EXPECT_NEAR(body->GetPosition().y, c.position.y, 1e-5f);
        // Plane rotation is in degrees and the body angle in radians, so 90 becomes π/2.
        EXPECT_NEAR(body->GetAngle(), DegToRad(c.angleDegrees), 1e-6f);
        EXPECT_EQ(body->GetLinearVelocity(), c.velocity);
        // SetScale(−1, −1) leaves a box of half extent b2_linearSlop on each axis rather than
        // none.
        const b2Vec2 half = BoxHalfExtents(body);
        EXPECT_FLOAT_EQ(half.x, c.halfExtents.x);
        EXPECT_FLOAT_EQ(half.y, c.halfExtents.y);
        EXPECT_FLOAT_EQ(body->GetFixtureList()->GetFriction(), 0.3f);
        // Mass is density 25 times box area 4·hx·hy: half extents (2, 1) give 25 × 8 = 200, and
        // (6, 0.5) after SetScale(3, 0.5) gives 300.
        EXPECT_FLOAT_EQ(body->GetMass(), 25.0f * 4.0f * half.x * half.y);
    }
}

TEST(PlaneBody, SetScaleResizesABoxWhateverItsFirstSize) {
    struct Case {
        const char* name;
        int shape;
        Vec2 preset;
        b2Shape::Type type;
        b2Vec2 before;  // box: half extents; circle: radius twice; polygon: vertex count twice
        b2Vec2 after;
    };
    // The plane: 4 x 2, then scaled by 5 (uniformly) to 20 x 10.
    const Case cases[] = {
        {"picture-sized box", KivBodySettings::kBox, Vec2(), b2Shape::e_polygon, {2.0f, 1.0f}, {10.0f, 5.0f}},
        {"box of a preset size",
         KivBodySettings::kBox,
         Vec2(0.3f, 0.2f),
         b2Shape::e_polygon,
         {0.3f, 0.2f},
         {10.0f, 5.0f}},
        {"circle keeps its radius", KivBodySettings::kCircle, Vec2(), b2Shape::e_circle, {2.0f, 2.0f}, {2.0f, 2.0f}},
        {"polygon keeps its points", KivBodySettings::kPolygon, Vec2(), b2Shape::e_polygon, {3.0f, 3.0f}, {3.0f, 3.0f}},
    };
    // Returns the radius twice for a circle, the vertex count twice for a polygon that is not
    // four-sided, and box half extents otherwise.
    auto size = [](const b2Body* body) {
        const b2Shape* shape = body->GetFixtureList()->GetShape();
        if (shape->GetType() == b2Shape::e_circle) return b2Vec2(shape->m_radius, shape->m_radius);
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        // A box has four vertices and the triangle three, so the count tells them apart.
        if (polygon->m_count != 4)
            return b2Vec2(static_cast<float>(polygon->m_count), static_cast<float>(polygon->m_count));
        return BoxHalfExtents(body);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics();
        CKivPlane plane(Vec2(-300.0f, -50.0f), Vec2(4.0f, 2.0f));
        KivBodySettings settings;
        settings.shapeKind = c.shape;
        settings.presetHalfSize = c.preset;
        // Every row is given vertices, but only the polygon kind uses them.
        settings.vertices = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
        ASSERT_TRUE(MakeBody(plane, &settings));
        const b2Body* body = BodyOf(plane);
        ASSERT_EQ(body->GetFixtureList()->GetType(), c.type);
        EXPECT_NEAR(size(body).x, c.before.x, 1e-3f);
        EXPECT_NEAR(size(body).y, c.before.y, 1e-3f);
        // Boxes are resized to picture × scale whatever their first size: 4 × 2 scaled by 5 gives
        // half (10, 5), even starting from the preset (0.3, 0.2); circles and polygons keep their
        // shape.
        plane.SetScale(5.0f, -1.0f);
        ASSERT_EQ(BodyOf(plane), body);
        ASSERT_EQ(body->GetFixtureList()->GetType(), c.type);
        EXPECT_NEAR(size(body).x, c.after.x, 1e-3f);
        EXPECT_NEAR(size(body).y, c.after.y, 1e-3f);
    }
}

TEST(PlaneBody, FallingBoxComesToRestOnTheGroundAndThePlaneFollows) {
    CKivPhysicRoot& physics = Physics();
    CKivPlane ground(Vec2(100.0f, 0.0f), Vec2(20.0f, 2.0f));  // static, top face at y = 1
    ASSERT_TRUE(MakeBody(ground, nullptr));
    CKivPlane box(Vec2(100.0f, 4.0f), Vec2(2.0f, 2.0f));
    box.SetScale(0.5f, -1.0f);  // a 1 x 1 box
    box.SetRotationZ(60.0f);    // lands on a corner and tips over onto its next face
    KivBodySettings settings;
    settings.density = 1.0f;
    settings.friction = 0.6f;
    ASSERT_TRUE(MakeBody(box, &settings));
    b2Body* body = BodyOf(box);
    // The rotation set on the plane before CreateBody is carried into the new body's angle.
    EXPECT_FLOAT_EQ(body->GetAngle(), DegToRad(60.0f));

    // Six hundred frames at 60 per second is ten seconds, enough for the box to land, tip over and
    // fall asleep.
    for (int frame = 0; frame < 600; ++frame) {
        physics.StepFrame();
        // Update copies the body's pose into the plane each frame; position must match exactly and
        // rotation after conversion to degrees.
        box.Update(1.0f / 60.0f);
        ground.Update(1.0f / 60.0f);
        ASSERT_EQ(box.GetPosition().x, body->GetPosition().x);
        ASSERT_EQ(box.GetPosition().y, body->GetPosition().y);
        ASSERT_FLOAT_EQ(box.GetRotationZ(), RadToDeg(body->GetAngle()));
    }
    // Ground top 1 plus half height 0.5; the two polygon skins keep the faces
    // apart, less the overlap (linear slop) the solver lets stand.
    const float restY = 1.0f + 0.5f + 2.0f * b2_polygonRadius - b2_linearSlop;
    EXPECT_NEAR(body->GetPosition().y, restY, 0.1f * b2_linearSlop);
    EXPECT_FALSE(body->IsAwake());
    // A box resting on a face sits at a whole number of quarter turns; from 60° it tips to 90°,
    // one quarter turn.
    const float quarterTurns = box.GetRotationZ() / 90.0f;
    EXPECT_NEAR(quarterTurns, std::round(quarterTurns), 0.01f);
    EXPECT_EQ(std::round(quarterTurns), 1.0f);  // it did tip over
    // The static ground body never moves, so its plane stays at y = 0.
    EXPECT_EQ(ground.GetPosition().y, 0.0f);
}

TEST(PlaneBody, JointsToAnotherPlane) {
    struct Case {
        const char* name;
        int kind;
        b2JointDef* given;
        bool otherHasBody;
        bool expectJoint;
        b2JointType type;
    };
    // A motorised definition shows whether a given definition is used rather than replaced with
    // defaults.
    b2RevoluteJointDef motorised;
    motorised.enableMotor = true;
    motorised.motorSpeed = 2.0f;
    b2DistanceJointDef distance;
    // A definition of a different kind, an unknown kind or a partner without a body gives no
    // joint, yet CreateBody still succeeds.
    const Case cases[] = {
        {"revolute", kKivJointRevolute, nullptr, true, true, e_revoluteJoint},
        {"weld", kKivJointWeld, nullptr, true, true, e_weldJoint},
        {"distance", kKivJointDistance, nullptr, true, true, e_distanceJoint},
        {"given revolute definition", kKivJointRevolute, &motorised, true, true, e_revoluteJoint},
        {"given distance definition", kKivJointDistance, &distance, true, true, e_distanceJoint},
        {"definition of another kind", kKivJointDistance, &motorised, true, false, e_unknownJoint},
        {"unknown kind", 7, nullptr, true, false, e_unknownJoint},
        {"other plane without a body", kKivJointRevolute, nullptr, false, false, e_unknownJoint},
    };
    b2World* world = Physics().GetWorld();
    // The anchors are 2 apart, so the distance joint's expected length is 2.
    const Vec2 anchorA(-100.0f, 101.0f), anchorB(-98.0f, 101.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int jointsBefore = world->GetJointCount();
        CKivPlane other(Vec2(-100.0f, 100.0f), Vec2(2.0f, 2.0f));
        if (c.otherHasBody) {
            ASSERT_TRUE(MakeBody(other, nullptr));
        }
        KivBodySettings settings;
        settings.density = 1.0f;
        {
            CKivPlane mine(Vec2(-98.0f, 100.0f), Vec2(2.0f, 2.0f));
            ASSERT_TRUE(mine.CreateBody(true, &settings, &other, c.kind, c.given, anchorA, anchorB));
            // The record keeps the requested kind and both anchors even when no joint was made.
            EXPECT_EQ(mine.GetBody()->jointKind, c.kind);
            EXPECT_EQ(mine.GetBody()->anchorA.x, anchorA.x);
            EXPECT_EQ(mine.GetBody()->anchorB.x, anchorB.x);
            ASSERT_EQ(world->GetJointCount(), jointsBefore + (c.expectJoint ? 1 : 0));
            if (c.expectJoint) {
                // The new body's first joint is its only one.
                b2Joint* joint = BodyOf(mine)->GetJointList()->joint;
                EXPECT_EQ(joint->GetType(), c.type);
                // The partner's body is body A and the new body is body B.
                EXPECT_EQ(joint->GetBodyA(), BodyOf(other));
                EXPECT_EQ(joint->GetBodyB(), BodyOf(mine));
                EXPECT_NEAR(joint->GetAnchorA().x, anchorA.x, 1e-4f);
                if (c.kind == kKivJointDistance) {
                    // Only the distance joint is checked against the second anchor and for length.
                    EXPECT_NEAR(joint->GetAnchorB().x, anchorB.x, 1e-4f);
                    EXPECT_NEAR(static_cast<b2DistanceJoint*>(joint)->GetLength(), 2.0f, 1e-4f);
                }
                if (c.given == &motorised) {
                    EXPECT_TRUE(static_cast<b2RevoluteJoint*>(joint)->IsMotorEnabled());
                }
            }
        }
        // The joint goes with either body.
        EXPECT_EQ(world->GetJointCount(), jointsBefore);
    }
}

TEST(PlaneBody, CreateBodyAgainReplacesTheBodyAndDestroyBodyFreesIt) {
    b2World* world = Physics().GetWorld();
    const int bodiesBefore = world->GetBodyCount();
    CKivPlane plane(Vec2(0.0f, -200.0f), Vec2(2.0f, 2.0f));
    ASSERT_TRUE(MakeBody(plane, nullptr));
    KivBody* record = plane.GetBody();
    // A second CreateBody keeps the same record and replaces its body, so the world gains one body
    // in all.
    ASSERT_TRUE(MakeBody(plane, nullptr));
    EXPECT_EQ(plane.GetBody(), record);
    EXPECT_EQ(world->GetBodyCount(), bodiesBefore + 1);

    EXPECT_TRUE(plane.DestroyBody());
    EXPECT_FALSE(plane.HasBody());
    EXPECT_EQ(plane.GetBody(), nullptr);
    EXPECT_EQ(world->GetBodyCount(), bodiesBefore);
    // A second DestroyBody finds nothing to free and returns false.
    EXPECT_FALSE(plane.DestroyBody());

    plane.SetPosition(7.0f, 8.0f);  // no body any more: only the plane moves
    plane.MoveX(1.0f);
    // Without a body MoveX adds to x: 7 + 1 = 8.
    EXPECT_EQ(plane.GetPosition().x, 8.0f);
}

}  // namespace
