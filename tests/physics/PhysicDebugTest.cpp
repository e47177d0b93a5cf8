// The debug drawing rendered into a small window under X and read back.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics/KivPhysicDebug.h"
#include "physics/KivPhysicRoot.h"
#include "platform/Window.h"

namespace {

// With the orthographic projection below, one world unit is one pixel of this 64-pixel-square
// window.
constexpr int kSize = 64;

// All tests share one window and GL context, created once for the suite. Each test gets a fresh
// CKivPhysicDebug and a cleared blue frame.
class PhysicDebug : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (window) return;
        std::string error;
        // If video start-up or window creation fails, window stays null and every SetUp fails with
        // the xvfb hint.
        if (!Platform::InitVideo(&error)) return;
        window = Platform::CreateGameWindow("physics debug test", kSize, kSize, false, &error);
    }
    // The window and its context stay up until exit, like the engine's: the GL
    // driver must still be loaded when the leak checker names its own caches.

    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no GL window (run under xvfb-run)";
        // One world unit per pixel, origin at the bottom-left.
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kSize, 0, kSize, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Turns off depth testing, face culling and texturing, any of which could hide the debug
        // shapes.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        // A pure blue background makes any drawing show up as a pixel that is not {0, 0, 1}.
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Reads the back buffer, where drawing lands before any swap, and returns only RGB, each
    // scaled to 0..1. Pack alignment 1 suits a single 4-byte pixel.
    static std::vector<float> Pixel(int x, int y) {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f};
    }

    // The line vertices GL receives for `draw`, in window pixels, two per line.
    static std::vector<b2Vec2> FeedbackLines(const std::function<void()>& draw) {
        // In feedback mode nothing is rasterised. GL_2D stores each line as a token followed by x,
        // y of both ends, five floats in all.
        std::vector<GLfloat> buffer(4096);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const GLint used = glRenderMode(GL_RENDER);
        std::vector<b2Vec2> vertices;
        for (GLint i = 0; i < used;) {
            const GLint token = static_cast<GLint>(buffer[i]);
            // GL_LINE_RESET_TOKEN marks the first segment of a strip or loop. Any other token,
            // such as a polygon or point, ends parsing as a failure.
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                vertices.emplace_back(buffer[i + 1], buffer[i + 2]);
                vertices.emplace_back(buffer[i + 3], buffer[i + 4]);
                i += 5;
            } else {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return vertices;
    }

    static HWND window;
    CKivPhysicDebug debug;
};

HWND PhysicDebug::window = nullptr;

TEST_F(PhysicDebug, SolidPolygonIsAHalfBrightTranslucentFill) {
    const b2Vec2 square[4] = {{8.0f, 8.0f}, {56.0f, 8.0f}, {56.0f, 56.0f}, {8.0f, 56.0f}};
    debug.DrawSolidPolygon(square, 4, b2Color(1.0f, 0.8f, 0.0f));
    // Colour x 0.5 at alpha 0.5 over the blue background.
    const std::vector<float> inside = Pixel(32, 32);
    // (1, 0.8, 0) × 0.5 = (0.5, 0.4, 0). At alpha 0.5 over blue this gives (0.25, 0.2, 0 + 1 ×
    // 0.5). The tolerance of 2/255 allows for 8-bit rounding.
    EXPECT_NEAR(inside[0], 0.25f, 2.0f / 255.0f);
    EXPECT_NEAR(inside[1], 0.2f, 2.0f / 255.0f);
    EXPECT_NEAR(inside[2], 0.5f, 2.0f / 255.0f);
    const std::vector<float> outside = Pixel(2, 2);
    // The corner pixel outside the square is exactly the background, so no outline reaches it.
    EXPECT_EQ(outside, (std::vector<float>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Both solid shapes leave GL_BLEND disabled, whether it was on or off before the call.
TEST_F(PhysicDebug, SolidShapesLeaveBlendingOff) {
    const b2Vec2 triangle[3] = {{4.0f, 4.0f}, {20.0f, 4.0f}, {4.0f, 20.0f}};
    struct Case {
        const char* name;
        std::function<void(CKivPhysicDebug&)> draw;
        bool blendBefore;
    };
    const Case cases[] = {
        {"polygon, blending on before", [&](CKivPhysicDebug& d) { d.DrawSolidPolygon(triangle, 3, b2Color(1, 0, 0)); },
         true},
        {"polygon, blending off before", [&](CKivPhysicDebug& d) { d.DrawSolidPolygon(triangle, 3, b2Color(1, 0, 0)); },
         false},
        {"circle, blending on before",
         [](CKivPhysicDebug& d) { d.DrawSolidCircle(b2Vec2(32, 32), 10, b2Vec2(1, 0), b2Color(0, 1, 0)); }, true},
        {"circle, blending off before",
         [](CKivPhysicDebug& d) { d.DrawSolidCircle(b2Vec2(32, 32), 10, b2Vec2(1, 0), b2Color(0, 1, 0)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blendBefore)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        c.draw(debug);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

// DrawPoint draws at its own size and always leaves GL_POINT_SIZE at 1, even when it was 3
// beforehand.
TEST_F(PhysicDebug, PointSizeIsOneAfterAPoint) {
    const float before[] = {1.0f, 3.0f};
    for (float size : before) {
        SCOPED_TRACE(size);
        glPointSize(size);
        debug.DrawPoint(b2Vec2(32.5f, 32.5f), 10.0f, b2Color(1.0f, 1.0f, 1.0f));
        GLfloat after = 0.0f;
        glGetFloatv(GL_POINT_SIZE, &after);
        EXPECT_EQ(after, 1.0f);
    }
    // The point itself was 10 pixels wide.
    EXPECT_EQ(Pixel(36, 32), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    // A 10-pixel point centred at 32.5 covers 27.5 to 37.5, so pixel 36 is inside it and pixel 40
    // is not.
    EXPECT_EQ(Pixel(40, 32), (std::vector<float>{0.0f, 0.0f, 1.0f}));
}

// Vertex i lies at angle i·π/8 around the centre. Radius 0 still gives 16 zero-length lines at the
// centre.
TEST_F(PhysicDebug, CircleIsAClosedLoopOfSixteenPoints) {
    const float radii[] = {20.0f, 0.0f};
    for (float radius : radii) {
        SCOPED_TRACE(radius);
        const b2Vec2 centre(32.0f, 32.0f);
        const std::vector<b2Vec2> lines = FeedbackLines([&] { debug.DrawCircle(centre, radius, b2Color(1, 1, 1)); });
        ASSERT_EQ(lines.size(), 2u * CKivPhysicDebug::kCircleVertices);
        for (int i = 0; i < CKivPhysicDebug::kCircleVertices; ++i) {
            const float theta = static_cast<float>(i) * b2_pi / 8.0f;
            const b2Vec2 start = lines[2 * i];
            EXPECT_NEAR(start.x, centre.x + radius * std::cos(theta), 1e-3f) << i;
            EXPECT_NEAR(start.y, centre.y + radius * std::sin(theta), 1e-3f) << i;
            // Each line ends where the next begins; the last one closes the loop.
            const b2Vec2 end = lines[2 * i + 1];
            // The modulo wraps the last line's end round to the first line's start.
            const b2Vec2 next = lines[(2 * i + 2) % lines.size()];
            EXPECT_NEAR(end.x, next.x, 1e-4f);
            EXPECT_NEAR(end.y, next.y, 1e-4f);
        }
    }
}

TEST_F(PhysicDebug, TransformShowsBothAxes) {
    b2Transform xf(b2Vec2(10.0f, 20.0f), b2Rot(b2_pi / 2.0f));
    const std::vector<b2Vec2> lines = FeedbackLines([&] { debug.DrawTransform(xf); });
    // Two lines start at the origin (10, 20); lines[1] and lines[3] are the ends of the x and y
    // axes.
    ASSERT_EQ(lines.size(), 4u);
    // x axis turned to +y, y axis to -x, each 0.4 long.
    EXPECT_NEAR(lines[1].x, 10.0f, 1e-4f);
    EXPECT_NEAR(lines[1].y, 20.4f, 1e-4f);
    EXPECT_NEAR(lines[3].x, 9.6f, 1e-4f);
    EXPECT_NEAR(lines[3].y, 20.0f, 1e-4f);
}

// Samples every seventh pixel in both directions; none may differ from the background.
TEST_F(PhysicDebug, TextDrawsNothing) {
    debug.DrawText(5, 30, "****PAUSED****");
    debug.DrawText(5, 45, "bodies/contacts/joints/proxies = %d/%d/%d", 1, 2, 3);
    for (int y = 0; y < kSize; y += 7)
        for (int x = 0; x < kSize; x += 7) ASSERT_EQ(Pixel(x, y), (std::vector<float>{0.0f, 0.0f, 1.0f}));
}

TEST_F(PhysicDebug, OverlayDrawsTheWorldUnlessSwitchedOff) {
    struct Case {
        const char* name;
        std::vector<bool> switches;  // SetDrawEnabled calls, in order
        bool expectDrawn;
    };
    // A fresh world is drawn with the shapes and joints its frame step asks for.
    const Case cases[] = {{"on by default", {}, true},
                          {"switched off", {false}, false},
                          {"switched off and on again", {false, true}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        // A new root for each case, so one case's draw switch cannot carry over into the next.
        CKivPhysicRoot root(0.0f, -10.0f);
        b2BodyDef def;
        def.position.Set(32.0f, 32.0f);
        b2PolygonShape box;
        box.SetAsBox(10.0f, 10.0f);
        root.GetWorld()->CreateBody(&def)->CreateFixture(&box, 0.0f);
        root.StepFrame();  // shapes and joints on
        for (bool on : c.switches) root.SetDrawEnabled(on);
        root.DrawOverlay();
        // The box's centre pixel counts as drawn when it is anything but the background.
        const bool drawn = Pixel(32, 32) != std::vector<float>{0.0f, 0.0f, 1.0f};
        EXPECT_EQ(drawn, c.expectDrawn);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
    }
}

// The static ground's top is at y 32. The 20-unit dynamic box centred at 41.99 has its bottom at
// 31.99, so the two overlap by 0.01 and touch on the first step.
TEST_F(PhysicDebug, ContactPointsAreDrawnAfterTheStep) {
    CKivPhysicRoot root(0.0f, -10.0f);
    b2World* world = root.GetWorld();
    b2BodyDef def;
    def.position.Set(32.0f, 22.0f);
    b2PolygonShape shape;
    shape.SetAsBox(30.0f, 10.0f);
    world->CreateBody(&def)->CreateFixture(&shape, 0.0f);  // top face at y = 32
    def.type = b2_dynamicBody;
    def.position.Set(32.0f, 41.99f);
    shape.SetAsBox(10.0f, 10.0f);
    world->CreateBody(&def)->CreateFixture(&shape, 1.0f);

    PhysicsSettings settings;
    settings.showShapes = 0;
    settings.showContactPoints = 1;
    root.StepWorld(&settings);
    // The two contact points are the dynamic box's lower corners, x 22 and x 42.
    ASSERT_EQ(root.GetPointCount(), 2);
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
    // A new contact is a 10-pixel point in (0.3, 0.95, 0.3) at each lower corner.
    for (float x : {22.0f, 42.0f}) {
        const std::vector<float> colour = Pixel(static_cast<int>(x), 32);
        EXPECT_NEAR(colour[0], 0.3f, 2.0f / 255.0f) << x;
        EXPECT_NEAR(colour[1], 0.95f, 2.0f / 255.0f) << x;
        EXPECT_NEAR(colour[2], 0.3f, 2.0f / 255.0f) << x;
    }
    // Midway between the points nothing is drawn, because shapes are switched off.
    EXPECT_EQ(Pixel(32, 32), (std::vector<float>{0.0f, 0.0f, 1.0f}));
}

}  // namespace
