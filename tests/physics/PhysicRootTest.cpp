// The physics root on its own world: stepping rules, mouse grab, bombs,
// contact recording and the link cut at shutdown. No GL is needed here.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "draw/KivPlane.h"
#include "physics/KivBody.h"
#include "physics/KivPhysicRoot.h"

namespace {

// Builds one body with a single box fixture of density 1 at the given centre; a half size of 0.5 ×
// 0.5 gives area 1, so the tests can take such a box's mass as 1.
b2Body* AddBox(b2World* world, b2BodyType type, b2Vec2 at, float halfWidth, float halfHeight) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    body->CreateFixture(&box, 1.0f);
    return body;
}

// Each test or case gets its own root with gravity (0, -10), so worlds, step counts, grabs and
// bombs never carry over from one case to the next.
std::unique_ptr<CKivPhysicRoot> MakeRoot() { return std::make_unique<CKivPhysicRoot>(0.0f, -10.0f); }

TEST(PhysicRoot, StepWorldFollowsFrequencyPauseAndSingleStep) {
    struct Case {
        const char* name;
        float frequency;
        int paused;
        int singleStep;
        int calls;
        int expectedSteps;
        int expectedSingleStep;
    };
    // Each row gives the calls made, the steps expected and the singleStep value left afterwards.
    // A frequency of zero or below, or a pause, stops stepping; a paused single step runs exactly
    // once in three calls and clears the flag; without a pause the flag is neither cleared nor
    // limits stepping, so two calls give two steps.
    const Case cases[] = {
        {"running", 60.0f, 0, 0, 1, 1, 0},
        {"frequency 0 freezes", 0.0f, 0, 0, 3, 0, 0},
        {"negative frequency freezes", -30.0f, 0, 0, 1, 0, 0},
        {"paused freezes", 60.0f, 1, 0, 2, 0, 0},
        {"paused single step runs once", 60.0f, 1, 1, 3, 1, 0},
        {"single step alone is left alone", 60.0f, 0, 1, 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = MakeRoot();
        // The box starts at y = 10 and falls only if a step ran, so its height confirms the step
        // count independently.
        b2Body* ball = AddBox(root->GetWorld(), b2_dynamicBody, b2Vec2(0.0f, 10.0f), 0.5f, 0.5f);
        PhysicsSettings settings;
        settings.frequency = c.frequency;
        settings.paused = c.paused;
        settings.singleStep = c.singleStep;
        for (int i = 0; i < c.calls; ++i) root->StepWorld(&settings);
        EXPECT_EQ(root->GetStepCount(), c.expectedSteps);
        EXPECT_EQ(settings.singleStep, c.expectedSingleStep);
        // This reads as EXPECT_EQ(y < 10, expectedSteps > 0): the box has moved down exactly when
        // at least one step was expected.
        EXPECT_EQ(ball->GetPosition().y<10.0f, c.expectedSteps> 0);
    }
}

TEST(PhysicRoot, StepWorldSetsDrawFlagsAndSolverSwitches) {
    auto root = MakeRoot();
    PhysicsSettings settings;
    settings.showShapes = 1;
    settings.showJoints = 0;
    settings.showBoxes = 1;
    settings.showPairs = 0;
    settings.showCentres = 1;
    settings.warmStarting = 0;
    settings.continuousCollision = 0;
    // StepWorld copies the show flags into the debug draw's flag bits and the warm-starting and
    // continuous switches onto the world, so both are visible right after the call.
    root->StepWorld(&settings);
    EXPECT_EQ(root->GetDebugDraw().GetFlags(), b2Draw::e_shapeBit | b2Draw::e_aabbBit | b2Draw::e_centerOfMassBit);
    EXPECT_FALSE(root->GetWorld()->GetWarmStarting());
    EXPECT_FALSE(root->GetWorld()->GetContinuousPhysics());

    // StepFrame uses the root's own settings rather than those passed before, which here show
    // shapes and joints only; it also counts as a step, bringing the total to two.
    root->StepFrame();
    EXPECT_EQ(root->GetDebugDraw().GetFlags(), b2Draw::e_shapeBit | b2Draw::e_jointBit);
    EXPECT_EQ(root->GetStepCount(), 2);
}

TEST(PhysicRoot, GrabMakesAJointOnlyOnADynamicBodyUnderThePoint) {
    struct Case {
        const char* name;
        b2BodyType type;
        b2Vec2 grabAt;
        bool expectJoint;
    };
    // The box is 1 x 1 at (0, 5).
    const Case cases[] = {
        {"dynamic body under the point", b2_dynamicBody, {0.2f, 5.3f}, true},
        {"static body", b2_staticBody, {0.0f, 5.0f}, false},
        {"kinematic body", b2_kinematicBody, {0.0f, 5.0f}, false},
        {"empty space", b2_dynamicBody, {4.0f, 5.0f}, false},
        {"inside the fat box but outside the shape", b2_dynamicBody, {0.55f, 5.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = MakeRoot();
        b2Body* box = AddBox(root->GetWorld(), c.type, b2Vec2(0.0f, 5.0f), 0.5f, 0.5f);
        // The box is put to sleep so the final check can prove that a successful grab wakes it.
        box->SetAwake(false);
        // The point (0.55, 5) is 0.05 outside the box but inside the enlarged broad-phase bounds
        // Box2D keeps around it; since that case expects no joint, the grab must test the point
        // against the fixture itself.
        root->GrabAt(c.grabAt);
        EXPECT_EQ(root->GetMouseWorldPoint(), c.grabAt);
        // ASSERT stops a case with a missing joint before its members are read below.
        ASSERT_EQ(root->GetMouseJoint() != nullptr, c.expectJoint);
        EXPECT_EQ(root->GetWorld()->GetJointCount(), c.expectJoint ? 1 : 0);
        if (!c.expectJoint) continue;

        b2MouseJoint* joint = root->GetMouseJoint();
        EXPECT_EQ(joint->GetBodyA(), root->GetGroundBody());
        EXPECT_EQ(joint->GetBodyB(), box);
        EXPECT_EQ(joint->GetTarget(), c.grabAt);
        // The 1 × 1 box of density 1 has mass 1, so the expected maximum force is 1000.
        EXPECT_FLOAT_EQ(joint->GetMaxForce(), 1000.0f * box->GetMass());
        // 5 Hz with a damping ratio of 0.7 on the dragged body's mass.
        const float omega = 2.0f * b2_pi * 5.0f;
        // Stiffness is m·ω² with ω = 2π·5 ≈ 31.42, about 986.96 for mass 1; damping is 2·m·0.7·ω,
        // about 43.98.
        EXPECT_NEAR(joint->GetStiffness(), box->GetMass() * omega * omega, 1e-3f);
        EXPECT_NEAR(joint->GetDamping(), 2.0f * box->GetMass() * 0.7f * omega, 1e-4f);
        EXPECT_TRUE(box->IsAwake());
    }
}

TEST(PhysicRoot, SecondGrabOnlyMovesTheMousePoint) {
    auto root = MakeRoot();
    AddBox(root->GetWorld(), b2_dynamicBody, b2Vec2(0.0f, 5.0f), 0.5f, 0.5f);
    b2Body* other = AddBox(root->GetWorld(), b2_dynamicBody, b2Vec2(3.0f, 5.0f), 0.5f, 0.5f);
    root->GrabAt(b2Vec2(0.0f, 5.0f));
    b2MouseJoint* first = root->GetMouseJoint();
    ASSERT_NE(first, nullptr);

    // While a joint exists a second grab only records the new mouse point; the joint keeps its
    // body and target, and no second joint appears.
    root->GrabAt(b2Vec2(3.0f, 5.0f));
    EXPECT_EQ(root->GetMouseJoint(), first);
    EXPECT_NE(root->GetMouseJoint()->GetBodyB(), other);
    EXPECT_EQ(root->GetMouseJoint()->GetTarget(), b2Vec2(0.0f, 5.0f));
    EXPECT_EQ(root->GetMouseWorldPoint(), b2Vec2(3.0f, 5.0f));
    EXPECT_EQ(root->GetWorld()->GetJointCount(), 1);

    // MoveGrab retargets the live joint; ReleaseGrab then destroys it and clears the root's
    // pointer.
    root->MoveGrab(b2Vec2(1.0f, 2.0f));
    EXPECT_EQ(root->GetMouseJoint()->GetTarget(), b2Vec2(1.0f, 2.0f));
    root->ReleaseGrab(b2Vec2(1.0f, 2.0f));
    EXPECT_EQ(root->GetMouseJoint(), nullptr);
    EXPECT_EQ(root->GetWorld()->GetJointCount(), 0);
}

TEST(PhysicRoot, BodyDyingUnderTheGrabEndsIt) {
    auto root = MakeRoot();
    b2Body* box = AddBox(root->GetWorld(), b2_dynamicBody, b2Vec2(0.0f, 5.0f), 0.5f, 0.5f);
    root->GrabAt(b2Vec2(0.0f, 5.0f));
    ASSERT_NE(root->GetMouseJoint(), nullptr);
    // Destroying a body in Box2D also destroys its joints, so the root must drop its joint pointer
    // at that moment.
    root->GetWorld()->DestroyBody(box);
    EXPECT_EQ(root->GetMouseJoint(), nullptr);
    root->MoveGrab(b2Vec2(1.0f, 1.0f));  // must not touch the dead joint
    // Releasing after the joint has vanished must also leave the world untouched.
    root->ReleaseGrab(b2Vec2(1.0f, 1.0f));
}

TEST(PhysicRoot, BombAimAndLaunch) {
    struct Case {
        const char* name;
        bool grabFirst;
        b2Vec2 spawn;
        b2Vec2 release;
        bool expectBomb;
        b2Vec2 expectVelocity;
    };
    // Launch velocity is 30 × (spawn − release): (5, 10) released at (3, 10) gives 30 × (2, 0) =
    // (60, 0), and (0, 0) released at (1, 0.5) gives (−30, −15). Releasing on the spawn still
    // makes a bomb, with zero velocity.
    const Case cases[] = {
        {"release 2 units left of the spawn", false, {5.0f, 10.0f}, {3.0f, 10.0f}, true, {60.0f, 0.0f}},
        {"release on the spawn", false, {5.0f, 10.0f}, {5.0f, 10.0f}, true, {0.0f, 0.0f}},
        {"release up and right", false, {0.0f, 0.0f}, {1.0f, 0.5f}, true, {-30.0f, -15.0f}},
        {"no aim while a drag runs", true, {0.0f, 20.0f}, {-2.0f, 20.0f}, false, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = MakeRoot();
        if (c.grabFirst) {
            AddBox(root->GetWorld(), b2_dynamicBody, c.spawn, 0.5f, 0.5f);
            root->GrabAt(c.spawn);
            ASSERT_NE(root->GetMouseJoint(), nullptr);
        }
        // With a drag running, aiming is refused, yet the mouse point still moves to the spawn.
        root->BeginBombAim(c.spawn);
        EXPECT_EQ(root->IsBombSpawning(), !c.grabFirst);
        EXPECT_EQ(root->GetMouseWorldPoint(), c.spawn);
        // ReleaseGrab ends either mode: it launches the aimed bomb or drops the drag, and spawning
        // is off afterwards in both.
        root->ReleaseGrab(c.release);
        EXPECT_FALSE(root->IsBombSpawning());
        ASSERT_EQ(root->GetBomb() != nullptr, c.expectBomb);
        if (!c.expectBomb) continue;
        b2Body* bomb = root->GetBomb();
        EXPECT_EQ(bomb->GetPosition(), c.spawn);
        EXPECT_FLOAT_EQ(bomb->GetLinearVelocity().x, c.expectVelocity.x);
        EXPECT_FLOAT_EQ(bomb->GetLinearVelocity().y, c.expectVelocity.y);
        EXPECT_TRUE(bomb->IsBullet());
        EXPECT_EQ(bomb->GetType(), b2_dynamicBody);
        const b2Fixture* fixture = bomb->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetType(), b2Shape::e_circle);
        EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.3f);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 20.0f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.0f);
    }
}

TEST(PhysicRoot, OnlyTheLastBombLives) {
    auto root = MakeRoot();
    const int bodiesBefore = root->GetWorld()->GetBodyCount();
    // Launching and then dropping leaves only one more body than before, so a new bomb replaces
    // the last one.
    root->LaunchBombAt(b2Vec2(0.0f, 1.0f), b2Vec2(1.0f, 0.0f));
    root->DropRandomBomb();
    b2Body* bomb = root->GetBomb();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(root->GetWorld()->GetBodyCount(), bodiesBefore + 1);
    const b2Vec2 p = bomb->GetPosition();
    // Dropped bombs start at height 30 with x in [−15, 15] and velocity (−5x, −150); one at x = 10
    // flies at (−50, −150), heading back towards the middle.
    EXPECT_FLOAT_EQ(p.y, 30.0f);
    EXPECT_GE(p.x, -15.0f);
    EXPECT_LE(p.x, 15.0f);
    EXPECT_FLOAT_EQ(bomb->GetLinearVelocity().x, -5.0f * p.x);
    EXPECT_FLOAT_EQ(bomb->GetLinearVelocity().y, -150.0f);
}

TEST(PhysicRoot, ContactPointsAreRecordedUpToTheLimit) {
    struct Case {
        int boxes;  // each resting box touches the ground at two points
        int expectedPoints;
    };
    // Each box gives two points, so 10 boxes give 20; the record holds at most 2048, which 1024
    // boxes reach and 1100 cannot pass.
    const Case cases[] = {{0, 0}, {10, 20}, {1024, 2048}, {1100, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes);
        auto root = MakeRoot();
        b2World* world = root->GetWorld();
        const float spacing = 2.0f;
        // A ground half-width of 1200 covers every box centre, from 2·(0 − 550) = −1100 to 2·(1099
        // − 550) = 1098; spacing 2 leaves a gap of 1 between boxes, so only ground contacts are
        // counted.
        AddBox(world, b2_staticBody, b2Vec2(0.0f, -1.0f), spacing * 600.0f, 1.0f);
        // Boxes centred at 0.49 with half height 0.5 overlap the ground top by 0.01, so the first
        // step already reports their contacts.
        for (int i = 0; i < c.boxes; ++i)
            AddBox(world, b2_dynamicBody, b2Vec2(spacing * (static_cast<float>(i) - 550.0f), 0.49f), 0.5f, 0.5f);

        PhysicsSettings settings;
        settings.continuousCollision = 0;  // time-of-impact passes would report contacts once more
        root->StepWorld(&settings);
        ASSERT_EQ(root->GetPointCount(), c.expectedPoints);
        for (int i = 0; i < root->GetPointCount(); ++i) {
            const ContactPointRecord& point = root->GetContactPoint(i);
            // Each point from the first step is new, has a normal pointing up out of the ground,
            // and lies on the ground top at y = 0.
            ASSERT_EQ(point.state, b2_addState);
            ASSERT_NEAR(point.normal.y, 1.0f, 1e-5f);
            ASSERT_NEAR(std::fabs(point.position.y), 0.0f, 0.02f);
        }
        // The count restarts with every step; points seen again are persisting.
        root->StepWorld(&settings);
        ASSERT_EQ(root->GetPointCount(), c.expectedPoints);
        if (c.expectedPoints > 0) {
            EXPECT_EQ(root->GetContactPoint(0).state, b2_persistState);
        }
    }
}

// A plane whose record is wired by hand to a body of a private world.
class WiredPlane : public CKivPlane {
public:
    // Sets the plane's record and flag directly, skipping CreateBody, so the body can live in this
    // test's root rather than in the engine's world.
    void Wire(KivBody* record) {
        body = record;
        hasBody = true;
    }
};

TEST(PhysicRoot, ShutdownCutsPlanesLooseAndFreesEverything) {
    WiredPlane plane;
    auto* record = new KivBody();
    {
        auto root = MakeRoot();
        b2World* world = root->GetWorld();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // The body's user data holds the plane's address, cast to the CKivPlane base first, which
        // is how the root finds the plane from the body.
        def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<CKivPlane*>(&plane));
        record->body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        record->body->CreateFixture(&circle, 1.0f);
        plane.Wire(record);

        b2Body* partner = AddBox(world, b2_dynamicBody, b2Vec2(2.0f, 0.0f), 0.5f, 0.5f);
        b2RevoluteJointDef hinge;
        hinge.Initialize(record->body, partner, b2Vec2(1.0f, 0.0f));
        world->CreateJoint(&hinge);
        // Before the root leaves scope it holds a hinge, a mouse joint on the partner and a bomb,
        // and one step has run, so shutdown has all of these to free.
        root->GrabAt(b2Vec2(2.0f, 0.0f));
        root->LaunchBombAt(b2Vec2(0.0f, 5.0f), b2Vec2(0.0f, -1.0f));
        root->StepFrame();
        ASSERT_NE(root->GetMouseJoint(), nullptr);
    }
    // Shutdown cleared the record's body pointer, so it no longer points into the freed world.
    EXPECT_EQ(record->body, nullptr);
    plane.Update(1.0f / 60.0f);  // nothing left to follow
    plane.SetPosition(1.0f, 1.0f);
    // After shutdown the plane holds no body: DestroyBody reports nothing freed and both getters
    // show it unwired.
    EXPECT_FALSE(plane.DestroyBody());
    EXPECT_EQ(plane.GetBody(), nullptr);
    EXPECT_FALSE(plane.HasBody());
}

}  // namespace
