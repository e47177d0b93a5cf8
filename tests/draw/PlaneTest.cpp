/*
 * Checks CKivPlane's scale rules, its bounds, texture loading and drawing, and that a plane, an
 * animation or a number drawn inside a frame leaves GL state as callers expect. Tests without the
 * fixture make no GL calls of their own; PlaneDraw tests first require the shared window and write
 * the pictures they need as PNG files into a throw-away folder. Drawing tests run one
 * BeginFrame/EndFrame pair with the camera at z 500, then read back single pixels, turning world
 * lengths into pixels through the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "GlTestSupport.h"
#include "draw/KivAnimation.h"
#include "draw/KivNumber.h"
#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"

using kivtest::ReadPixel;

namespace {

// Colours as 0xRRGGBBAA with full alpha, the layout WritePng and WriteSolidPng take.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kYellow = 0xFFFF00FF;

class PlaneDraw : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)"; }
    kivtest::TempDir dir;
};

}  // namespace

TEST(Plane, SetScaleClampsXAndMakesYUniformWhenNotPositive) {
    struct Case {
        float x, y, expectX, expectY;
    };
    // An x below 0 is clamped to 0, and a y of 0 or less takes the requested x: in (-1, -1) x
    // becomes 0 while y copies the unclamped -1, and (2, 0) gives (2, 2).
    const Case cases[] = {{2, -1, 2, 2}, {2, 3, 2, 3}, {-1, 3, 0, 3}, {-1, -1, 0, -1}, {2, 0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        CKivPlane plane;
        plane.SetScale(c.x, c.y);
        EXPECT_FLOAT_EQ(plane.GetScale().x, c.expectX);
        EXPECT_FLOAT_EQ(plane.GetScale().y, c.expectY);
    }
}

TEST(Plane, BoundsFollowSizeScalePositionAndSignedMargins) {
    struct Case {
        float boundLeft, boundRight, left, right;
    };
    const Case cases[] = {{0, 0, 0, 200}, {10, -10, 10, 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boundLeft) + " / " + std::to_string(c.boundRight));
        CKivPlane plane;
        plane.SetHalfWidth(50);
        plane.SetHalfHeight(30);
        plane.SetTrackBounds(true);
        plane.SetBoundLeft(c.boundLeft);
        plane.SetBoundRight(c.boundRight);
        plane.SetScale(2.0f, 1.0f);
        plane.SetPosition(100.0f, 200.0f, 0.0f);
        const BoundQuad b = plane.GetBounds();
        // Corners run top-left, bottom-left, top-right, bottom-right. For margins 10 / -10: half
        // width 50 * 2 = 100 about x 100 gives 0 and 200, the margins add 10 and -10, so 10 and
        // 190; half height 30 * 1 about y 200 gives 230 and 170.
        const float expected[4][2] = {{c.left, 230}, {c.left, 170}, {c.right, 230}, {c.right, 170}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(b.corner[i].x, expected[i][0]) << "corner " << i;
            EXPECT_FLOAT_EQ(b.corner[i].y, expected[i][1]) << "corner " << i;
        }
        // Equal and opposite margins keep the centre; the width alone sets the radius.
        EXPECT_FLOAT_EQ(b.centreX, 100.0f);
        EXPECT_FLOAT_EQ(b.centreY, 200.0f);
        // 100 is the scaled half width; the distance to a corner would be about 104.4.
        EXPECT_FLOAT_EQ(b.radius, 100.0f);
    }
}

TEST(Plane, MoveXShiftsTrackedBoundsButNotTheRadius) {
    CKivPlane plane;
    plane.SetTrackBounds(true);
    plane.SetPosition(10.0f, 0.0f, 0.0f);
    // Bounds are taken before and after the move, so the check holds whatever default size the
    // plane has.
    const BoundQuad before = plane.GetBounds();
    plane.MoveX(5.0f);
    const BoundQuad after = plane.GetBounds();
    EXPECT_FLOAT_EQ(plane.GetPosition().x, 15.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(after.corner[i].x, before.corner[i].x + 5.0f);
        EXPECT_FLOAT_EQ(after.corner[i].y, before.corner[i].y);
    }
    EXPECT_FLOAT_EQ(after.centreX, before.centreX + 5.0f);
    EXPECT_FLOAT_EQ(after.radius, before.radius);
}

TEST_F(PlaneDraw, FailedSetTextureLeavesThePlaneAsItWas) {
    const std::string good = dir / "good.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(good, 8, 6, kRed));
    // This file holds a valid PNG, so its refusal comes from the name without an extension, not
    // from its contents; the missing file covers a failed read.
    ASSERT_TRUE(kivtest::WriteSolidPng(dir / "noextension", 8, 6, kRed));
    const std::string cases[] = {dir / "noextension", dir / "missing.png"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        CKivPlane plane;
        ASSERT_TRUE(plane.SetTexture(good, KIV_GL_CLAMP, KIV_GL_LINEAR, false));
        const int name = plane.GetTextureName();
        EXPECT_FALSE(plane.SetTexture(path, KIV_GL_CLAMP, KIV_GL_LINEAR, false));
        // Everything read back is still the good picture's: its texture name, full path, base name
        // without folder or extension, width 8 and half height 6 / 2 = 3.
        EXPECT_EQ(plane.GetTextureName(), name);
        EXPECT_EQ(plane.GetTexturePath(), good);
        EXPECT_EQ(plane.GetTextureBaseName(), "good");
        EXPECT_EQ(plane.GetWidth(), 8);
        EXPECT_EQ(plane.GetHalfHeight(), 3);
    }
}

// A picture that fails to load still gives a plane with the whole look, untextured.
TEST_F(PlaneDraw, BuildPlaneWearsTheLookWithOrWithoutItsPicture) {
    const std::string good = dir / "look.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(good, 40, 20, kGreen));
    struct Case {
        std::string picture;
        bool textured;
        int halfWidth;
    };
    // The 40-pixel picture gives a half width of 20, the missing one the untextured default of 50;
    // the first corner is then 10 - 0.5 * 20 = 0 or 10 - 0.5 * 50 = -15.
    const Case cases[] = {{good, true, 20}, {dir / "missing.png", false, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        PlaneLook look;
        look.picture = c.picture;
        look.position = Vec3(10.0f, -20.0f, -5.0f);
        look.scale = 0.5f;
        look.alpha = 0.3f;
        look.flipMode = FlipMode::kMirrorY;
        look.trackBounds = true;
        look.shown = false;
        std::unique_ptr<CKivPlane> plane(BuildPlane(look, nullptr));
        EXPECT_EQ(plane->GetTextureName() > 0, c.textured);
        EXPECT_EQ(plane->GetHalfWidth(), c.halfWidth);
        // Blending is expected on although the look sets no blend flag.
        EXPECT_TRUE(plane->GetBlend());
        EXPECT_TRUE(plane->GetTrackBounds());
        EXPECT_FALSE(plane->IsShown());
        EXPECT_EQ(plane->GetFlipMode(), FlipMode::kMirrorY);
        EXPECT_FLOAT_EQ(plane->GetColour().a, 0.3f);
        // The single look scale shows up as the y scale too.
        EXPECT_FLOAT_EQ(plane->GetScale().y, 0.5f);
        EXPECT_FLOAT_EQ(plane->GetPosition().z, -5.0f);
        // The bounds already follow the place and the scaled size.
        EXPECT_FLOAT_EQ(plane->GetBounds().corner[0].x, 10.0f - 0.5f * static_cast<float>(c.halfWidth));
    }
}

TEST_F(PlaneDraw, PictureSizeGivesTruncatedHalvesAndEvenSizes) {
    struct Case {
        int width, height, halfWidth, halfHeight, planeWidth, planeHeight;
    };
    // Halves are truncated and sizes are twice the halves: 33 / 2 = 16 gives height 32, 101 and 75
    // give 50 and 37, so 100 and 74, and a 1 x 1 picture gives 0 throughout while still getting a
    // texture name above 0.
    const Case cases[] = {{64, 33, 32, 16, 64, 32}, {101, 75, 50, 37, 100, 74}, {1, 1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const std::string path = dir / ("p" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        SCOPED_TRACE(path);
        ASSERT_TRUE(kivtest::WriteSolidPng(path, c.width, c.height, kBlue));
        CKivPlane plane;
        ASSERT_TRUE(plane.SetTexture(path, KIV_GL_CLAMP, KIV_GL_LINEAR, false));
        EXPECT_GT(plane.GetTextureName(), 0);
        EXPECT_EQ(plane.GetHalfWidth(), c.halfWidth);
        EXPECT_EQ(plane.GetHalfHeight(), c.halfHeight);
        EXPECT_EQ(plane.GetWidth(), c.planeWidth);
        EXPECT_EQ(plane.GetHeight(), c.planeHeight);
    }
}

TEST_F(PlaneDraw, DefaultPlaneIsAWhiteSquareOf100UnitsOnTheOrigin) {
    CKivPlane plane;
    kivtest::BeginFrame();
    plane.Draw();
    kivtest::EndFrame();
    // The camera turns the 50-unit half width into pixels; samples 2 pixels inside and outside
    // each edge and diagonal keep clear of the edge's own rounding.
    const int half = static_cast<int>(std::lround(CKivCamera::Instance().WorldToScreenLength(50.0f)));
    ASSERT_NEAR(half, 67, 1);  // 1.33 pixels per unit at z 500
    const int cx = kivtest::kWidth / 2, cy = kivtest::kHeight / 2;
    const int offsets[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
    for (const auto& o : offsets) {
        const kivtest::Rgba in = ReadPixel(cx + o[0] * (half - 2), cy + o[1] * (half - 2));
        EXPECT_TRUE(kivtest::Near(in, 255, 255, 255)) << o[0] << "," << o[1] << " inside " << kivtest::Describe(in);
        // The centre has no outside sample.
        if (o[0] == 0 && o[1] == 0) continue;
        const kivtest::Rgba out = ReadPixel(cx + o[0] * (half + 2), cy + o[1] * (half + 2));
        EXPECT_TRUE(kivtest::Near(out, 0, 0, 0)) << o[0] << "," << o[1] << " outside " << kivtest::Describe(out);
    }
}

// Row 3 is also the orientation check: as loaded, the picture's top row is
// drawn at the top of the quad (v = 1 is the top of the picture).
TEST_F(PlaneDraw, FlipModesPutTheQuadrantsWhereTheTableSays) {
    const int n = 64, h = n / 2;
    // Pixels are top row first, so the picture's top half is red on the left and green on the
    // right, its bottom half blue and yellow.
    std::vector<uint32_t> pixels(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) pixels[y * n + x] = y < h ? (x < h ? kRed : kGreen) : (x < h ? kBlue : kYellow);
    const std::string path = dir / "quadrants.png";
    ASSERT_TRUE(kivtest::WritePng(path, n, n, pixels));

    enum Paint { R, G, B, Y, None };
    struct Case {
        int mode;
        Paint topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {0, G, R, Y, B},  // mirrored left-right
        {1, B, Y, R, G},  // mirrored top-bottom
        {2, Y, B, G, R},  // half a turn
        {3, R, G, B, Y},  // as loaded
        {4, None, None, None, None},
        {-1, None, None, None, None},
    };
    // Indexed by Paint; None is the black clear colour.
    const int rgb[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 0, 0}};
    kivtest::BeginFrame();  // places the camera before its scale is read
    kivtest::EndFrame();
    kivtest::BeginFrame();  // the camera at z 500 before its lengths are read
    kivtest::EndFrame();
    // The 64-pixel picture makes a plane 64 units across, so h / 2 = 16 units from the centre is
    // the middle of each quadrant, turned into pixels at z 500.
    const int q = static_cast<int>(CKivCamera::Instance().WorldToScreenLength(h / 2.0f));
    const int cx = kivtest::kWidth / 2, cy = kivtest::kHeight / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE("flip mode " + std::to_string(c.mode));
        CKivPlane plane;
        ASSERT_TRUE(plane.SetTexture(path, KIV_GL_CLAMP, KIV_GL_LINEAR, false));
        plane.SetFlipMode(static_cast<FlipMode>(c.mode));  // 4 and -1 are no mode at all
        kivtest::BeginFrame();
        plane.Draw();
        kivtest::EndFrame();
        // Read-back rows count from the bottom, so the top samples are at cy + q.
        const struct {
            const char* where;
            int x, y;
            Paint expected;
        } samples[] = {{"top-left", cx - q, cy + q, c.topLeft},
                       {"top-right", cx + q, cy + q, c.topRight},
                       {"bottom-left", cx - q, cy - q, c.bottomLeft},
                       {"bottom-right", cx + q, cy - q, c.bottomRight}};
        for (const auto& s : samples) {
            const kivtest::Rgba p = ReadPixel(s.x, s.y);
            const int* e = rgb[s.expected];
            EXPECT_TRUE(kivtest::Near(p, e[0], e[1], e[2])) << s.where << " " << kivtest::Describe(p);
        }
    }
}

TEST_F(PlaneDraw, ScreenPositionsAreTruncatedToWholePixels) {
    struct Case {
        float x, y;
        int left, bottom;  // first covered column and row (rows from the bottom)
    };
    // A 4 x 4 square centred on the truncated position: x 10.7 -> 10, so
    // columns 8..11; y 768 - 20.2 = 747.8 -> 747, so rows 745..748.
    const Case cases[] = {{10.7f, 20.2f, 8, 745}, {10.2f, 20.9f, 8, 745}, {300.99f, 400.5f, 298, 365}};
    // Third case: 300.99 truncates to 300, so columns 298..301; 768 - 400.5 = 367.5 truncates to
    // 367, so rows 365..368.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        CKivPlane plane;
        plane.SetScreenSpace(true);
        plane.SetHalfWidth(2);
        plane.SetHalfHeight(2);
        plane.SetPosition(c.x, c.y);
        kivtest::BeginFrame();
        plane.Draw();
        kivtest::EndFrame();
        int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
        // Scans from 6 pixels before to 10 beyond the expected corner and keeps the extent of
        // pixels whose red is at least 128; the white square on black should cover exactly 4 x 4.
        for (int y = c.bottom - 6; y <= c.bottom + 10; ++y) {
            for (int x = c.left - 6; x <= c.left + 10; ++x) {
                if (ReadPixel(x, y).r < 128) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        EXPECT_EQ(minX, c.left);
        EXPECT_EQ(maxX, c.left + 3);
        EXPECT_EQ(minY, c.bottom);
        EXPECT_EQ(maxY, c.bottom + 3);
    }
}

TEST_F(PlaneDraw, AlphaFadesOnlyWithBlendingOn) {
    struct Case {
        bool screen, blend;
        int expected;
    };
    // A white plane at alpha 0.5 over the black clear colour: blended it gives about 255 * 0.5 =
    // 128, within a tolerance of 2; opaque, the alpha is not used and it stays 255.
    const Case cases[] = {{false, false, 255}, {false, true, 128}, {true, false, 255}, {true, true, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen ? "screen" : "world") + (c.blend ? " blended" : " opaque"));
        CKivPlane plane;
        if (c.screen) {
            plane.SetScreenSpace(true);
            // The screen plane is centred on the sampled middle pixel; the world plane covers it
            // at the origin.
            plane.SetPosition(kivtest::kWidth / 2.0f, kivtest::kHeight / 2.0f);
        }
        plane.SetBlend(c.blend);
        plane.SetAlpha(0.5f);
        kivtest::BeginFrame();
        plane.Draw();
        kivtest::EndFrame();
        const kivtest::Rgba p = ReadPixel(kivtest::kWidth / 2, kivtest::kHeight / 2);
        EXPECT_TRUE(kivtest::Near(p, c.expected, c.expected, c.expected, 2)) << kivtest::Describe(p);
    }
}

// Every kind of object leaves depth testing on, texturing off and both matrix
// stacks as it found them. World planes switch blending off behind them;
// screen planes leave it as their own flag set it.
TEST_F(PlaneDraw, DrawRestoresGlStateAndMatrixStacks) {
    const std::string path = dir / "state.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(path, 20, 20, kGreen));
    kivtest::TestScene scene;
    struct Case {
        const char* kind;
        std::function<CKivPlane*()> make;
        bool blendAfter;
    };
    // Each make returns a new object; the unique_ptr in the loop owns it and deletes it after both
    // passes.
    auto textured = [&](bool screen, bool blend) {
        auto* plane = new CKivPlane();
        plane->SetTexture(path, KIV_GL_CLAMP, KIV_GL_LINEAR, false);
        if (screen) plane->SetScreenSpace(true);
        plane->SetBlend(blend);
        return plane;
    };
    const Case cases[] = {
        {"world plane", [&] { return textured(false, false); }, false},
        {"blended world plane", [&] { return textured(false, true); }, false},
        {"screen plane", [&] { return textured(true, false); }, false},
        {"blended screen plane", [&] { return textured(true, true); }, true},
        {"animation",
         [&] {
             // Returned where a CKivPlane pointer is expected; its two frames are the same
             // picture.
             auto* a = new CKivAnimation(2);
             a->LoadFrames(&scene, {path, path});
             a->SetBlend(true);
             return a;
         },
         false},
        {"number",
         [&] {
             auto* number = new CKivNumber(10);
             // All ten digit pictures are the same file, and 1000 draws four places.
             number->LoadFrames(&scene, std::vector<std::string>(10, path));
             number->SetValue(1000);
             return number;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CKivPlane> object(c.make());
        // Each object is drawn once with blending off and once with it on beforehand, so the blend
        // expected afterwards cannot merely echo the state it was given.
        for (bool blendBefore : {false, true}) {
            kivtest::BeginFrame();
            if (blendBefore)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            // Captured after BeginFrame and the blend switch, so the stack depths and matrices
            // include the pushed camera view as the baseline.
            const kivtest::GlState before = kivtest::GlState::Capture();
            object->Draw();
            kivtest::ExpectStateRestored(before, kivtest::GlState::Capture(), c.blendAfter);
            kivtest::EndFrame();
        }
    }
}
