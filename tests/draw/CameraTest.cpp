/*
 * Tests CKivCamera, a shared instance, and its frustum in a live GL context: conversions between
 * screen pixels and world units, what SetViewport rebuilds, how the frustum classifies points and
 * spheres, and picking a plane with the mouse. Each test first runs one frame with
 * BeginFrame(500.0f), which the cases treat as an eye at z 500 looking toward -z. TearDown resets
 * the camera, so moves made in one test do not leak into the next.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GlTestSupport.h"
#include "draw/KivCamera.h"
#include "draw/KivFrustum.h"
#include "draw/KivPlane.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)";
        kivtest::BeginFrame(500.0f);
        kivtest::EndFrame();
    }
    void TearDown() override { CKivCamera::Instance().ResetToDefaults(); }
    CKivCamera& camera = CKivCamera::Instance();
};

}  // namespace

// Worked example: half the view is 384.9 by 288.7 world units. For pixel (100, 700), x = (100 -
// 512) / 1024 * 769.8 = -309.7 and y = (384 - 700) / 768 * 577.4 = -237.6; screen y grows downward
// while world y grows upward.
TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
    struct Case {
        int x, y;
        float worldX, worldY;
    };
    // At z 500 the window sees about 769.8 x 577.4 world units.
    const Case cases[] = {
        {512, 384, 0.0f, 0.0f},
        {0, 0, -384.9f, 288.7f},
        {1024, 768, 384.9f, -288.7f},
        {100, 700, -309.7f, -237.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const Vec2 world = camera.ScreenToWorld(c.x, c.y);
        EXPECT_NEAR(world.x, c.worldX, 0.1f);
        EXPECT_NEAR(world.y, c.worldY, 0.1f);
        const Vec2 back = camera.WorldToScreen(world.x, world.y);
        EXPECT_NEAR(back.x, static_cast<float>(c.x), 1e-3f);
        EXPECT_NEAR(back.y, static_cast<float>(c.y), 1e-3f);
    }
    // 1024 pixels over 769.8 units is about 1.33 pixels per unit, so 100 units is about 133
    // pixels.
    EXPECT_NEAR(camera.WorldToScreenLength(100.0f), 133.0f, 0.1f);
    EXPECT_NEAR(camera.ScreenToWorldLength(camera.WorldToScreenLength(37.0f)), 37.0f, 1e-3f);
}

TEST_F(CameraTest, SetViewportWithTheSameSizeStillRebuildsProjectionAndFrustum) {
    // The viewport, the projection matrix and the frustum are all set to wrong values, so the test
    // can tell which of them SetViewport rebuilds when the size is unchanged.
    glViewport(0, 0, 10, 10);  // only a changed size may touch the viewport
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    camera.GetFrustum().SetProjection(1.0f, 1.0f, 1.0f, 2.0f);

    camera.SetViewport(kivtest::kWidth, kivtest::kHeight);

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 10);
    EXPECT_EQ(viewport[3], 10);
    float projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // A 60-degree vertical field of view gives f = 1 / tan(30°), about 1.732. projection[0] is f
    // divided by the aspect 1024/768, about 1.299.
    const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(projection[5], f, 1e-4f);
    EXPECT_NEAR(projection[0], f * 768.0f / 1024.0f, 1e-4f);
    camera.GetFrustum().SetView(Vec3(0, 0, 500), Vec3(0, 0, 499), Vec3(0, 1, 0));
    EXPECT_EQ(camera.GetFrustum().ContainsPoint(Vec3(300, 0, 0)), 2);  // outside the 1-degree projection

    // Puts the real viewport back for the tests that follow.
    glViewport(0, 0, kivtest::kWidth, kivtest::kHeight);
}

// The defaults put the eye at z 10; a positive MoveZ adds to z, giving 20.
TEST_F(CameraTest, MoveZWithAPositiveAmountMovesTheCameraBack) {
    camera.ResetToDefaults();
    EXPECT_FLOAT_EQ(camera.GetEye().z, 10.0f);
    camera.MoveZ(10.0f);
    EXPECT_FLOAT_EQ(camera.GetEye().z, 20.0f);
}

// ContainsPoint is expected to give 2 inside the frustum and 0 outside. The look-at point, one
// unit in front of the eye, falls short of the near plane.
TEST_F(CameraTest, FrustumClassifiesPoints) {
    struct Case {
        const char* name;
        Vec3 point;
        int expected;
    };
    const Case cases[] = {
        {"straight ahead, between near and far", Vec3(0, 0, 250), 2},
        // The look-at target is one unit ahead of the eye, nearer than the near plane.
        {"look-at target", Vec3(0, 0, 499), 0},
        {"scene centre", Vec3(0, 0, 0), 2},
        {"window corner at z 0", Vec3(-380, 285, 0), 2},
        {"behind the camera", Vec3(0, 0, 600), 0},
        {"nearer than near", Vec3(0, 0, 495), 0},
        {"beyond far", Vec3(0, 0, -1600), 0},
        {"left of the view", Vec3(-400, 0, 0), 0},
        {"above the view", Vec3(0, 300, 0), 0},
    };
    kivtest::BeginFrame(500.0f);
    kivtest::EndFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(camera.GetFrustum().ContainsPoint(c.point), c.expected);
    }
    // The sphere's centre -384 lies just inside the left edge, near -384.9, and its radius of 20
    // reaches past it. The test expects 1 here, distinct from the 0 and 2 that the points give.
    EXPECT_EQ(camera.GetFrustum().ContainsSphere(Vec3(-384, 0, 0), 20.0f), 1);
}

TEST_F(CameraTest, ClickRayPicksThePlaneUnderTheMouse) {
    kivtest::TestScene scene;
    auto* plane = new CKivPlane();
    plane->SetTrackBounds(true);
    // AddObject is expected to return the very plane it was given.
    ASSERT_EQ(scene.AddObject(0, "Spy", plane), plane);
    struct Case {
        int x, y;
        bool hit;
    };
    // The square spans about 133 pixels around the window centre.
    const Case cases[] = {{512, 384, true}, {570, 330, true}, {600, 384, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(scene.Pick(c.x, c.y, -1), c.hit ? plane : nullptr);
    }
}
