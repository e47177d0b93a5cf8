// The registry's drawing pass skips work that cannot change a pixel: the depth
// test when every plane lies in front of what was drawn before it, blending
// for opaque pictures at full alpha, sampling for pictures of one pure colour.
// These tests pin that the pictures stay what plain drawing gives and that the
// GL state after the pass is what drawing plane by plane leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GlTestSupport.h"
#include "draw/GlState.h"
#include "draw/KivCamera.h"
#include "draw/KivPlane.h"
#include "draw/PictureShader.h"
#include "draw/QuadBatch.h"
#include "draw/TextureRecycler.h"
#include "draw/TextureStore.h"
#include "text/KivText.h"

using kivtest::ReadPixel;

namespace {

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlack = 0x000000FF;

class DrawPass : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)"; }
    void TearDown() override { CKivCamera::Instance().ResetToDefaults(); }
    kivtest::TempDir dir;
};

// One plane of a test scene: its registry layer and name give the drawing
// order (higher layers first, then names).
struct PlaneSetup {
    int layer;
    const char* name;
    float z;
    float rotationX = 0.0f;
    bool screenSpace = false;
};

CKivPlane* AddPlane(kivtest::TestScene* scene, const PlaneSetup& setup) {
    auto* plane = new CKivPlane();
    plane->SetPosition(0.0f, 0.0f, setup.z);
    plane->SetRotationX(setup.rotationX);
    if (setup.screenSpace) plane->SetScreenSpace(true);
    scene->AddObject(setup.layer, setup.name, plane);
    return plane;
}

// A blue backdrop behind everything and a plane in front showing `picture`
// (clamped, linear); picture is null when the file does not load.
struct PictureOverBackdrop {
    CKivPlane* backdrop;
    CKivPlane* picture;
};

PictureOverBackdrop AddPictureOverBackdrop(kivtest::TestScene* scene, const std::string& picture,
                                           int wrap = KIV_GL_CLAMP) {
    CKivPlane* backdrop = AddPlane(scene, {10, "under", -10.0f});
    backdrop->SetScale(40.0f, 40.0f);
    backdrop->SetColour(0.2f, 0.5f, 0.7f, 1.0f);
    CKivPlane* plane = AddPlane(scene, {0, "picture", 0.0f});
    const bool loaded = plane->SetSceneTexture(scene, picture, wrap, KIV_GL_LINEAR, false);
    return {backdrop, loaded ? plane : nullptr};
}

// Two frames of the same picture drawn two ways: at most 2/255 apart, at a
// few pixels where the two round a sample differently.
void ExpectAlmostTheSame(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    ASSERT_EQ(a.size(), b.size());
    int worst = 0;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(a[i] - b[i]);
        worst = std::max(worst, d);
        differing += d != 0;
    }
    EXPECT_LE(worst, 2);
    EXPECT_LT(differing, a.size() / 1000) << "a few pixels, not a picture drawn otherwise";
}

}  // namespace

TEST(TextureLook, FoundFromThePixels) {
    struct Case {
        const char* name;
        std::vector<uint32_t> pixels;  // 0xRRGGBBAA
        bool opaque, pure;
        float colour[4];
    };
    const Case cases[] = {
        {"opaque black", {kBlack, kBlack, kBlack}, true, true, {0, 0, 0, 1}},
        {"opaque white", {0xFFFFFFFF, 0xFFFFFFFF}, true, true, {1, 1, 1, 1}},
        {"opaque, two colours", {kRed, kGreen}, true, false, {}},
        {"one colour with a channel between 0 and 255", {0x808080FF, 0x808080FF}, true, false, {}},
        {"one pixel not quite opaque", {kRed, 0xFF0000FE}, false, false, {}},
        {"fully transparent black", {0x00000000, 0x00000000}, false, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> rgba;
        for (uint32_t p : c.pixels)
            for (int shift = 24; shift >= 0; shift -= 8) rgba.push_back(static_cast<unsigned char>(p >> shift));
        const TextureLook look = FindTextureLook(rgba.data(), static_cast<int>(c.pixels.size()), 1);
        EXPECT_EQ(look.opaque, c.opaque);
        EXPECT_EQ(look.pureColour, c.pure);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(look.colour[i], c.colour[i]) << "channel " << i;
    }
    EXPECT_FALSE(FindTextureLook(nullptr, 0, 0).opaque);
}

// The visible box: every texel a nearest or linear sample outside it reaches
// is fully transparent, so it is the box of alpha above 0 widened by a texel.
TEST(TextureLook, VisibleBoxHoldsEveryTexelASampleCanReach) {
    constexpr int kSize = 8;
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> shown;  // (x, y) of texels with alpha above 0, y from the bottom
        bool opaque;
        float visible[4];  // u0, v0, u1, v1
    };
    const float e = 1.0f / kSize;
    const Case cases[] = {
        {"opaque: the whole picture", {}, true, {0, 0, 1, 1}},
        {"nothing shown: an empty box", {}, false, {0, 0, 0, 0}},
        {"one texel inside, a texel more each side", {{3, 5}}, false, {2 * e, 4 * e, 5 * e, 7 * e}},
        {"texels at two corners", {{0, 0}, {7, 7}}, false, {0, 0, 1, 1}},
        {"a column at the left edge", {{0, 2}, {0, 3}}, false, {0, 1 * e, 2 * e, 5 * e}},
        {"a row at the top edge", {{4, 7}, {6, 7}}, false, {3 * e, 6 * e, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> rgba(kSize * kSize * 4, 0);
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = c.opaque ? 255 : 0;
        for (const auto& texel : c.shown) rgba[(texel.second * kSize + texel.first) * 4 + 3] = 1;
        const TextureLook look = FindTextureLook(rgba.data(), kSize, kSize);
        EXPECT_EQ(look.opaque, c.opaque);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(look.visible[i], c.visible[i]) << "coordinate " << i;
    }
}

// Opaque bands: the two longest runs of rows of alpha 255 alone, long
// enough to pay, as the v range whose samples stay inside them.
TEST(TextureLook, OpaqueBandsAreTheLongestRunsOfOpaqueRows) {
    constexpr int kHeight = 100;
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> opaque;  // [first, end) rows of alpha 255
        std::vector<std::pair<int, int>> bands;
        int spoiled = -1;  // a row with one texel of alpha 254
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"too short to count", {{10, 25}}, {}},
        {"a window in the middle", {{0, 40}, {60, 100}}, {{0, 40}, {60, 100}}},
        {"the two longest of three, rising", {{0, 20}, {30, 60}, {70, 100}}, {{30, 60}, {70, 100}}},
        {"one band", {{5, 95}}, {{5, 95}}},
        {"one texel short of opaque splits a band", {{0, 100}}, {{0, 50}, {51, 100}}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> rgba(4 * 3 * kHeight, 0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < 3; ++x) rgba[(y * 3 + x) * 4 + 3] = 128;
        for (const auto& run : c.opaque)
            for (int y = run.first; y < run.second; ++y)
                for (int x = 0; x < 3; ++x) rgba[(y * 3 + x) * 4 + 3] = 255;
        if (c.spoiled >= 0) rgba[(c.spoiled * 3 + 1) * 4 + 3] = 254;
        const TextureLook look = FindTextureLook(rgba.data(), 3, kHeight);
        ASSERT_EQ(look.opaqueBands, static_cast<int>(c.bands.size()));
        for (size_t i = 0; i < c.bands.size(); ++i) {
            EXPECT_FLOAT_EQ(look.opaqueRows[i][0], (c.bands[i].first + 0.5f) / kHeight);
            EXPECT_FLOAT_EQ(look.opaqueRows[i][1], (c.bands[i].second - 0.5f) / kHeight);
        }
    }
}

TEST_F(DrawPass, DepthTestKeptOnlyWhereItCanHideAPixel) {
    struct Case {
        const char* name;
        std::vector<PlaneSetup> planes;
        bool cameraTurned;
        bool matters;
    };
    const Case cases[] = {
        {"nothing drawn", {}, false, false},
        {"rising z", {{10, "a", -20.0f}, {0, "b", 0.0f}, {0, "c", 5.0f}}, false, false},
        {"equal z, later drawn wins either way", {{0, "a", 0.0f}, {0, "b", 0.0f}}, false, false},
        {"a later plane lies behind", {{10, "a", 0.0f}, {0, "b", -1.0f}}, false, true},
        {"layers order before z", {{0, "a", -5.0f}, {10, "b", 0.0f}}, false, true},
        {"a plane turned out of its plane", {{0, "a", 0.0f, 30.0f}}, false, true},
        {"screen planes have no depth", {{10, "a", 0.0f}, {5, "b", -50.0f, 0.0f, true}, {0, "c", 1.0f}}, false, false},
        {"camera not looking straight down", {{0, "a", 0.0f}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivtest::TestScene scene;
        for (const PlaneSetup& setup : c.planes) AddPlane(&scene, setup);
        CKivCamera::Instance().ResetToDefaults();
        if (c.cameraTurned) CKivCamera::Instance().SetDirection(0.2f, 0.0f, -1.0f);
        EXPECT_EQ(scene.DepthTestMatters(), c.matters);
        scene.ReleaseAll();
    }
    // Hidden objects and texts take no part.
    kivtest::TestScene scene;
    AddPlane(&scene, {10, "a", 0.0f});
    AddPlane(&scene, {0, "b", -1.0f})->SetShown(false);
    scene.AddObject(0, "text", new CKivText());
    CKivCamera::Instance().ResetToDefaults();
    EXPECT_FALSE(scene.DepthTestMatters());
    scene.ReleaseAll();
}

// What the player sees: a plane drawn later but lying behind stays hidden, a
// plane in front covers, opaque and pure-colour pictures blend as pictures do.
TEST_F(DrawPass, PicturesAreThoseOfPlainDrawing) {
    const std::string red = dir / "red.png", black = dir / "black.png", halfRed = dir / "half.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(red, 64, 64, kRed));
    ASSERT_TRUE(kivtest::WriteSolidPng(black, 64, 64, kBlack));
    ASSERT_TRUE(kivtest::WriteSolidPng(halfRed, 64, 64, 0xFF000080));
    struct Layer {
        const char* picture;  // empty: an untextured white plane
        float z;
        float alpha;
    };
    struct Case {
        const char* name;
        Layer under, over;  // `under` is drawn first
        int r, g, b;        // the centre pixel, on a cleared black frame
    };
    const Case cases[] = {
        {"later plane behind stays hidden", {"red", 0.0f, 1.0f}, {"", -10.0f, 1.0f}, 255, 0, 0},
        {"later plane in front covers", {"", -10.0f, 1.0f}, {"red", 0.0f, 1.0f}, 255, 0, 0},
        {"opaque picture at half alpha blends", {"", -10.0f, 1.0f}, {"red", 0.0f, 0.5f}, 255, 128, 128},
        {"pure black picture at half alpha blends", {"", -10.0f, 1.0f}, {"black", 0.0f, 0.5f}, 128, 128, 128},
        {"pure black picture hides what is under it", {"", -10.0f, 1.0f}, {"black", 0.0f, 1.0f}, 0, 0, 0},
        {"half-transparent picture blends", {"", -10.0f, 1.0f}, {"half", 0.0f, 1.0f}, 255, 127, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivtest::TestScene scene;
        auto add = [&](int layer, const char* name, const Layer& setup) {
            CKivPlane* plane = AddPlane(&scene, {layer, name, setup.z});
            const std::string picture = setup.picture;
            if (!picture.empty()) {
                const std::string& path = picture == "red" ? red : picture == "black" ? black : halfRed;
                ASSERT_TRUE(plane->SetSceneTexture(&scene, path, KIV_GL_CLAMP, KIV_GL_LINEAR, false));
            }
            plane->SetBlend(true);
            plane->SetAlpha(setup.alpha);
        };
        add(10, "under", c.under);
        add(0, "over", c.over);
        kivtest::BeginFrame();
        scene.Draw(nullptr);
        kivtest::EndFrame();
        const kivtest::Rgba p = ReadPixel(kivtest::kWidth / 2, kivtest::kHeight / 2);
        EXPECT_TRUE(kivtest::Near(p, c.r, c.g, c.b, 2)) << kivtest::Describe(p);
        scene.ReleaseAll();
    }
}

// After the pass GL is as drawing the planes one by one leaves it: depth test
// on, texturing off, blending as the last plane's kind leaves it.
TEST_F(DrawPass, StateAfterThePassIsThatOfTheLastDraw) {
    const std::string red = dir / "red.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(red, 16, 16, kRed));
    struct Case {
        const char* name;
        bool lastScreen, lastBlend;
        bool blendAfter;
    };
    const Case cases[] = {{"world plane last", false, true, false},
                          {"blended screen plane last", true, true, true},
                          {"unblended screen plane last", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivtest::TestScene scene;
        CKivPlane* first = AddPlane(&scene, {10, "a", 0.0f});
        ASSERT_TRUE(first->SetSceneTexture(&scene, red, KIV_GL_CLAMP, KIV_GL_LINEAR, false));
        first->SetBlend(true);
        CKivPlane* last = AddPlane(&scene, {0, "b", 1.0f, 0.0f, c.lastScreen});
        ASSERT_TRUE(last->SetSceneTexture(&scene, red, KIV_GL_CLAMP, KIV_GL_LINEAR, false));
        last->SetBlend(c.lastBlend);
        kivtest::BeginFrame();
        const kivtest::GlState before = kivtest::GlState::Capture();
        scene.Draw(nullptr);
        const kivtest::GlState after = kivtest::GlState::Capture();
        kivtest::EndFrame();
        kivtest::ExpectStateRestored(before, after, c.blendAfter);
        scene.ReleaseAll();
    }
}

// The frame's clear skips the depth buffer unless something since the last
// clear may have written it: a pass keeping the depth test, a world plane
// drawn alone. A skipped clear after such a frame would hide the next frame's
// planes behind stale depth.
TEST_F(DrawPass, DepthWritesNotedForTheNextClear) {
    const std::string red = dir / "red.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(red, 16, 16, kRed));
    struct Case {
        const char* name;
        std::vector<PlaneSetup> planes;  // drawn as a scene's pass
        bool drawAlone;                  // the first plane drawn by itself instead
        bool noted;
    };
    const Case cases[] = {
        {"nothing drawn", {}, false, false},
        {"a pass in drawing order needs no depth", {{10, "a", 0.0f}, {0, "b", 1.0f}}, false, false},
        {"a pass with a later plane behind keeps it", {{10, "a", 0.0f}, {0, "b", -1.0f}}, false, true},
        {"a world plane drawn alone", {{0, "a", 0.0f}}, true, true},
        {"a screen plane drawn alone", {{0, "a", 0.0f, 0.0f, true}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivtest::TestScene scene;
        for (const PlaneSetup& setup : c.planes) {
            CKivPlane* plane = AddPlane(&scene, setup);
            ASSERT_TRUE(plane->SetSceneTexture(&scene, red, KIV_GL_CLAMP, KIV_GL_LINEAR, false));
        }
        CKivCamera::Instance().ResetToDefaults();
        kivtest::BeginFrame();
        ::GlState::TakeDepthWrites();
        if (c.drawAlone)
            scene.FindPlane(c.planes[0].name)->Draw();
        else
            scene.Draw(nullptr);
        kivtest::EndFrame();
        EXPECT_EQ(::GlState::TakeDepthWrites(), c.noted);
        EXPECT_FALSE(::GlState::TakeDepthWrites()) << "the clear takes the note";
        scene.ReleaseAll();
    }
}

// Blended planes drawn without the depth test draw only the part of their
// quad that shows their picture's visible part, and draw the rows where their
// picture is opaque without blending; what shows must be what the whole
// quad blended gives (to within a rounding of the coordinates), however the
// plane is flipped, turned, scaled or mapped.
TEST_F(DrawPass, KeptToTheVisiblePartThePictureStaysTheSame) {
    // Transparent but for a block of varied colour and alpha; in `edge` the
    // block reaches the right and top edges of the picture.
    auto sprite = [](bool edge) {
        constexpr int w = 32, h = 24;
        std::vector<uint32_t> pixels(w * h, 0);
        const int x0 = edge ? 20 : 5, x1 = edge ? w : 21, y0 = 3, y1 = edge ? h : 16;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                pixels[y * w + x] = static_cast<uint32_t>((x * 37) & 255) << 24 |
                                    static_cast<uint32_t>((y * 53) & 255) << 16 | 0x4000u |
                                    static_cast<uint32_t>(40 + (x + y) * 6);
        return pixels;
    };
    // Opaque but for a half-transparent band across its middle (rows 20 to
    // 27), in colours that change from texel to texel.
    auto banded = []() {
        constexpr int w = 32, h = 48;
        std::vector<uint32_t> pixels(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[y * w + x] = static_cast<uint32_t>((x * 37 + y * 11) & 255) << 24 |
                                    static_cast<uint32_t>((y * 53) & 255) << 16 | 0x4000u |
                                    (y >= 20 && y < 28 ? 0x60u + static_cast<uint32_t>(x) : 0xFFu);
        return pixels;
    };
    const std::string inside = dir / "inside.png", edge = dir / "edge.png", bands = dir / "bands.png";
    ASSERT_TRUE(kivtest::WritePng(inside, 32, 24, sprite(false)));
    ASSERT_TRUE(kivtest::WritePng(edge, 32, 24, sprite(true)));
    ASSERT_TRUE(kivtest::WritePng(bands, 32, 48, banded()));
    struct Case {
        const char* name;
        const std::string& picture;
        FlipMode flip;
        float rotationZ, scale, x;
        float uvMin, uvMax;
        float alpha = 1.0f;
    };
    const Case cases[] = {
        {"as loaded", inside, FlipMode::kAsLoaded, 0.0f, 4.0f, 0.0f, 0.0f, 1.0f},
        {"mirrored in x", inside, FlipMode::kMirrorX, 0.0f, 4.0f, 0.0f, 0.0f, 1.0f},
        {"mirrored in y", inside, FlipMode::kMirrorY, 0.0f, 4.0f, 0.0f, 0.0f, 1.0f},
        {"mirrored both ways", inside, FlipMode::kMirrorBoth, 0.0f, 4.0f, 0.0f, 0.0f, 1.0f},
        {"turned and scaled off the pixel grid", inside, FlipMode::kAsLoaded, 33.0f, 3.7f, 0.35f, 0.0f, 1.0f},
        {"turned and scaled down", inside, FlipMode::kAsLoaded, 26.0f, 0.5f, 0.3f, 0.0f, 1.0f},
        {"turned and scaled down, mirrored", inside, FlipMode::kMirrorX, 26.0f, 0.7f, 0.6f, 0.0f, 1.0f},
        {"part of the picture", inside, FlipMode::kAsLoaded, 0.0f, 4.0f, 0.0f, 0.3f, 0.6f},
        {"mapped beyond its edges", edge, FlipMode::kMirrorX, 0.0f, 3.0f, 0.0f, -0.5f, 1.5f},
        {"past the window's edge", edge, FlipMode::kAsLoaded, 10.0f, 12.0f, 400.0f, 0.0f, 1.0f},
        {"opaque bands", bands, FlipMode::kAsLoaded, 0.0f, 5.3f, 0.4f, 0.0f, 1.0f},
        {"opaque bands mirrored in y", bands, FlipMode::kMirrorY, 0.0f, 5.3f, 0.4f, 0.0f, 1.0f},
        {"opaque bands, part of the picture", bands, FlipMode::kMirrorBoth, 0.0f, 7.1f, 0.0f, 0.15f, 0.8f},
        {"opaque bands turned", bands, FlipMode::kAsLoaded, 20.0f, 5.0f, 0.0f, 0.0f, 1.0f},
        {"opaque bands at half alpha", bands, FlipMode::kAsLoaded, 0.0f, 5.3f, 0.0f, 0.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivtest::TestScene scene;
        const PictureOverBackdrop added = AddPictureOverBackdrop(&scene, c.picture);
        CKivPlane* under = added.backdrop;
        CKivPlane* plane = added.picture;
        ASSERT_NE(plane, nullptr);
        plane->SetBlend(true);
        plane->SetAlpha(c.alpha);
        plane->SetFlipMode(c.flip);
        plane->SetRotationZ(c.rotationZ);
        plane->SetScale(c.scale, -c.scale);
        plane->SetPosition(c.x, 0.0f, 0.0f);
        plane->SetTexCoords(Vec2(c.uvMin, c.uvMin), Vec2(c.uvMax, c.uvMax));
        ASSERT_FALSE(scene.DepthTestMatters());

        kivtest::BeginFrame();
        under->Draw();
        plane->Draw();  // alone: with the depth test, the whole quad
        kivtest::EndFrame();
        const std::vector<unsigned char> whole = kivtest::ReadFrame();
        kivtest::BeginFrame();
        scene.Draw(nullptr);  // a pass without the depth test: kept to the visible part
        kivtest::EndFrame();
        ExpectAlmostTheSame(kivtest::ReadFrame(), whole);
        scene.ReleaseAll();
    }
}

// A sprite on a larger transparent canvas keeps only its visible box as a
// texture when clamped to its edges; drawn, it shows what the whole picture
// (kept whole by repeating) shows, to within a rounding of the coordinates.
TEST_F(DrawPass, ACutPictureShowsWhatTheWholeOneShows) {
    constexpr int w = 40, h = 30, kRepeat = 0x2901;
    std::vector<uint32_t> pixels(w * h, 0);
    for (int y = 6; y < 19; ++y)
        for (int x = 9; x < 27; ++x)
            pixels[y * w + x] = static_cast<uint32_t>((x * 37) & 255) << 24 |
                                static_cast<uint32_t>((y * 53) & 255) << 16 |
                                static_cast<uint32_t>((x * y) & 255) << 8 | static_cast<uint32_t>(30 + (x + y) * 6);
    const std::string cut = dir / "cut.png", whole = dir / "whole.png";
    ASSERT_TRUE(kivtest::WritePng(cut, w, h, pixels));
    ASSERT_TRUE(kivtest::WritePng(whole, w, h, pixels));
    struct Case {
        const char* name;
        FlipMode flip;
        float rotationZ, scale, x;
        float uvMin, uvMax;
        float alpha;
    };
    const Case cases[] = {
        {"as loaded", FlipMode::kAsLoaded, 0.0f, 4.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {"mirrored both ways", FlipMode::kMirrorBoth, 0.0f, 4.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {"turned and scaled off the pixel grid", FlipMode::kAsLoaded, 33.0f, 3.7f, 0.35f, 0.0f, 1.0f, 1.0f},
        {"part of the picture", FlipMode::kMirrorX, 0.0f, 6.0f, 0.0f, 0.3f, 0.6f, 1.0f},
        {"at half alpha", FlipMode::kAsLoaded, 0.0f, 5.0f, 0.0f, 0.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> frames[2];
        for (int i = 0; i < 2; ++i) {
            kivtest::TestScene scene;
            CKivPlane* plane =
                AddPictureOverBackdrop(&scene, i == 0 ? cut : whole, i == 0 ? KIV_GL_CLAMP : kRepeat).picture;
            ASSERT_NE(plane, nullptr);
            plane->SetBlend(true);
            plane->SetAlpha(c.alpha);
            plane->SetFlipMode(c.flip);
            plane->SetRotationZ(c.rotationZ);
            plane->SetScale(c.scale, -c.scale);
            plane->SetPosition(c.x, 0.0f, 0.0f);
            plane->SetTexCoords(Vec2(c.uvMin, c.uvMin), Vec2(c.uvMax, c.uvMax));
            const TextureLook& look = LookOfTexture(static_cast<unsigned>(plane->GetTextureName()));
            EXPECT_EQ(look.texScale[0] == 1.0f, i == 1) << "the clamped picture is cut, the repeating one whole";
            kivtest::BeginFrame();
            scene.Draw(nullptr);
            kivtest::EndFrame();
            frames[i] = kivtest::ReadFrame();
            scene.ReleaseAll();
        }
        ExpectAlmostTheSame(frames[0], frames[1]);
    }
}

// Pictures go through the engine's program where GL has programs; what they
// show is what the fixed-function pipeline shows, to within 2/255 at a few
// pixels where the two round a sample differently.
TEST_F(DrawPass, PictureProgramShowsWhatFixedFunctionShows) {
    ASSERT_NE(PictureShader::Program(), 0u) << "Mesa's GL has programs: the comparison would be of one pipeline";
    const kivtest::NoPages noPages;  // fixed-function drawing has no pages
    // Colour and alpha change from texel to texel.
    constexpr int w = 24, h = 20;
    std::vector<uint32_t> pixels(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * w + x] =
                static_cast<uint32_t>((x * 41 + y * 7) & 255) << 24 | static_cast<uint32_t>((y * 53) & 255) << 16 |
                static_cast<uint32_t>((x * 13 + 90) & 255) << 8 | static_cast<uint32_t>(x < 4 ? 0 : 60 + (x + y) * 7);
    const std::string picture = dir / "varied.png";
    ASSERT_TRUE(kivtest::WritePng(picture, w, h, pixels));
    struct Case {
        const char* name;
        float rotationZ, scale, x;
        float r, g, b, a;
        bool blend;
    };
    const Case cases[] = {
        {"upright, blended", 0.0f, 6.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, true},
        {"turned and scaled off the pixel grid", 27.0f, 7.3f, 0.35f, 1.0f, 1.0f, 1.0f, 1.0f, true},
        {"tinted at half alpha", 0.0f, 5.0f, 0.0f, 0.9f, 0.4f, 0.6f, 0.5f, true},
        {"opaque, not blended", 12.0f, 6.5f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivtest::TestScene scene;
        CKivPlane* plane = AddPictureOverBackdrop(&scene, picture).picture;
        ASSERT_NE(plane, nullptr);
        plane->SetBlend(c.blend);
        plane->SetColour(c.r, c.g, c.b, c.a);
        plane->SetRotationZ(c.rotationZ);
        plane->SetScale(c.scale, -c.scale);
        plane->SetPosition(c.x, 0.0f, 0.0f);
        std::vector<unsigned char> frames[2];
        for (int fixedFunction = 0; fixedFunction < 2; ++fixedFunction) {
            PictureShader::SetEnabled(fixedFunction == 0);
            kivtest::BeginFrame();
            scene.Draw(nullptr);
            kivtest::EndFrame();
            frames[fixedFunction] = kivtest::ReadFrame();
        }
        PictureShader::SetEnabled(true);
        GLint used = 0;  // what the plane left bound inside a pass
        kivtest::BeginFrame();
        GlState::BeginPass(false);
        plane->Draw();
        QuadBatch::Flush();
        glGetIntegerv(GL_CURRENT_PROGRAM, &used);
        GlState::EndPass();
        kivtest::EndFrame();
        EXPECT_EQ(static_cast<unsigned>(used), PictureShader::Program());
        ExpectAlmostTheSame(frames[0], frames[1]);
        scene.ReleaseAll();
    }
}

// Small pictures loaded together share a page, drawn in one run; what they
// show is what textures of their own show, to within a rounding of the
// coordinates, wherever the drawing samples them: inside the pictures,
// beyond their edges, without blending or with the depth test on.
TEST_F(DrawPass, PicturesInAPageShowWhatTexturesOfTheirOwnShow) {
    ASSERT_NE(PictureShader::Program(true), 0u) << "Mesa's GL has programs: pages would not be used";
    // A sprite on a transparent canvas (cut), one reaching the canvas's edges,
    // and an opaque one, each in colours that change from texel to texel.
    auto picture = [](int kind) {
        constexpr int w = 30, h = 22;
        std::vector<uint32_t> pixels(w * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = kind == 2 || (kind == 0 ? x >= 6 && x < 21 && y >= 4 && y < 15 : x >= 12 || y < 6);
                if (inside)
                    pixels[y * w + x] = static_cast<uint32_t>((x * 37 + kind * 80) & 255) << 24 |
                                        static_cast<uint32_t>((y * 53) & 255) << 16 |
                                        static_cast<uint32_t>((x * y + 40) & 255) << 8 |
                                        static_cast<uint32_t>(kind == 2 ? 255 : 70 + (x + y) * 5);
            }
        return pixels;
    };
    std::string files[3];
    for (int i = 0; i < 3; ++i) {
        files[i] = dir / ("paged" + std::to_string(i) + ".png");
        ASSERT_TRUE(kivtest::WritePng(files[i], 30, 22, picture(i)));
    }
    struct Case {
        const char* name;
        bool blend;
        float rotationX, rotationZ, scale;
        float uvMin, uvMax;
        float alpha;
    };
    const Case cases[] = {
        {"blended, upright", true, 0.0f, 0.0f, 3.0f, 0.0f, 1.0f, 1.0f},
        {"blended, turned off the pixel grid", true, 0.0f, 23.0f, 2.7f, 0.0f, 1.0f, 1.0f},
        {"blended at half alpha", true, 0.0f, 0.0f, 3.0f, 0.0f, 1.0f, 0.5f},
        {"mapped beyond their edges", true, 0.0f, 0.0f, 2.0f, -0.4f, 1.3f, 1.0f},
        {"not blended", false, 0.0f, 10.0f, 3.0f, 0.0f, 1.0f, 1.0f},
        {"tilted, with the depth test", true, 30.0f, 0.0f, 3.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> frames[2];
        for (int paged = 0; paged < 2; ++paged) {
            std::unique_ptr<kivtest::NoPages> noPages(paged ? nullptr : new kivtest::NoPages);
            kivtest::TestScene scene;
            CKivPlane* under = AddPlane(&scene, {10, "under", -10.0f});
            under->SetScale(40.0f, 40.0f);
            under->SetColour(0.2f, 0.5f, 0.7f, 1.0f);
            CKivPlane* planes[3];
            const char* names[3] = {"picture0", "picture1", "picture2"};
            for (int i = 0; i < 3; ++i) {
                planes[i] = AddPlane(&scene, {0, names[i], 0.0f, c.rotationX});
                ASSERT_TRUE(planes[i]->SetSceneTexture(&scene, files[i], KIV_GL_CLAMP, KIV_GL_LINEAR, false));
                planes[i]->SetBlend(c.blend);
                planes[i]->SetAlpha(c.alpha);
                planes[i]->SetRotationZ(c.rotationZ);
                planes[i]->SetScale(c.scale, -c.scale);
                planes[i]->SetPosition(-110.0f + 110.0f * static_cast<float>(i), 0.0f, 0.0f);
                planes[i]->SetTexCoords(Vec2(c.uvMin, c.uvMin), Vec2(c.uvMax, c.uvMax));
            }
            EXPECT_EQ(scene.DepthTestMatters(), c.rotationX != 0.0f);
            kivtest::BeginFrame();
            scene.Draw(nullptr);
            kivtest::EndFrame();
            frames[paged] = kivtest::ReadFrame();
            const unsigned page = LookOfTexture(static_cast<unsigned>(planes[0]->GetTextureName())).page;
            for (CKivPlane* plane : planes)
                EXPECT_EQ(LookOfTexture(static_cast<unsigned>(plane->GetTextureName())).page, page);
            EXPECT_EQ(page != 0, paged == 1) << "the three share one page, or none";
            scene.ReleaseAll();
            TextureRecycler::Instance().Clear();  // the next round decodes its pictures again
        }
        ExpectAlmostTheSame(frames[0], frames[1]);
    }
}

// Inside a pass a quad joins the latest run of its switches when it shares no
// pixel with the runs it passes; otherwise, or with the depth test on, the
// order of drawing stays as it is.
TEST_F(DrawPass, QuadsJoinAnEarlierRunOnlyPastRunsTheyDoNotTouch) {
    struct Case {
        const char* name;
        float secondX;  // the second red plane; the green one sits at x = 0
        bool tilted;    // a plane turned about x: the depth test is kept
        int runs;       // draws for the three planes
        int r, g, b;    // the pixel at x = 0
    };
    const Case cases[] = {
        {"apart: the two red planes go as one run", 200.0f, false, 2, 0, 255, 0},
        {"the second red plane over the green one", 0.0f, false, 3, 255, 0, 0},
        {"apart, but with the depth test", 200.0f, true, 3, 0, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kivtest::TestScene scene;
        auto add = [&](int layer, const char* name, float x, const Colour& colour, bool blend) {
            auto* plane = new CKivPlane(Vec2(x, 0.0f), Vec2(60.0f, 60.0f));
            plane->SetColour(colour);
            plane->SetBlend(blend);
            scene.AddObject(layer, name, plane);
            return plane;
        };
        add(3, "a", -200.0f, Colour(1, 0, 0, 1), false)->SetRotationX(c.tilted ? 10.0f : 0.0f);
        add(2, "b", 0.0f, Colour(0, 1, 0, 1), true);  // blended: switches of its own
        add(1, "c", c.secondX, Colour(1, 0, 0, 1), false);
        EXPECT_EQ(scene.DepthTestMatters(), c.tilted);
        kivtest::BeginFrame();
        const unsigned long long before = QuadBatch::RunsDrawn();
        scene.Draw(nullptr);
        EXPECT_EQ(QuadBatch::RunsDrawn() - before, static_cast<unsigned long long>(c.runs));
        kivtest::EndFrame();
        const kivtest::Rgba p = ReadPixel(kivtest::kWidth / 2, kivtest::kHeight / 2);
        EXPECT_TRUE(kivtest::Near(p, c.r, c.g, c.b, 2)) << kivtest::Describe(p);
        scene.ReleaseAll();
    }
}
