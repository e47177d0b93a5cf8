// Where the 1024 x 768 picture goes in windows of other sizes, and how window
// points map into it and back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Letterbox.h"

namespace {

TEST(Letterbox, PictureFillsTheLargestCentredRectangleOfItsAspect) {
    struct Case {
        const char* name;
        int windowW, windowH, drawableW, drawableH;
        ViewportRect viewport;
        bool identity;
    };
    const Case cases[] = {
        {"its own size", 1024, 768, 1024, 768, {0, 0, 1024, 768}, true},
        {"twice its size", 2048, 1536, 2048, 1536, {0, 0, 2048, 1536}, false},
        {"taller: bars above and below", 1280, 1024, 1280, 1024, {0, 32, 1280, 960}, false},
        {"wider: bars left and right", 1920, 1080, 1920, 1080, {240, 0, 1440, 1080}, false},
        {"smaller", 800, 600, 800, 600, {0, 0, 800, 600}, false},
        {"odd bar splits round down", 1025, 768, 1025, 768, {0, 0, 1024, 768}, false},
        {"high-DPI: drawable twice the window", 1024, 768, 2048, 1536, {0, 0, 2048, 1536}, false},
        {"high-DPI and taller", 640, 512, 1280, 1024, {0, 32, 1280, 960}, false},
        {"degenerate sizes count as 1", 0, -5, 0, 0, {0, 0, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh Letterbox for a 1024 x 768 picture, so no case depends on an
        // earlier Resize.
        Letterbox box(1024, 768);
        // The window size is given in points and the drawable size in pixels, and the viewport
        // comes out in drawable pixels. Example: 1024 x 768 points over 2048 x 1536 pixels gives
        // the full 2048 x 1536.
        box.Resize(c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_EQ(box.GetViewport().x, c.viewport.x);
        EXPECT_EQ(box.GetViewport().y, c.viewport.y);
        EXPECT_EQ(box.GetViewport().width, c.viewport.width);
        EXPECT_EQ(box.GetViewport().height, c.viewport.height);
        // A matching viewport is not enough for identity: 1025 x 768 gives {0, 0, 1024, 768} yet
        // is not identity.
        EXPECT_EQ(box.IsIdentity(), c.identity);
    }
}

TEST(Letterbox, WindowPointsMapIntoThePictureAndBarsLieOutside) {
    struct Case {
        const char* name;
        int windowW, windowH, drawableW, drawableH;
        int x, y;    // window point
        int px, py;  // picture point
        bool onPicture;
    };
    // Example: at 1280 x 1024 the scale is 1.25 and the picture starts at row 32. So window y 10
    // lies 22 rows above the picture, which is about 17.6 picture rows, reported as -18. In
    // high-DPI, window (320, 256) becomes pixels (640, 512), then ((640 - 0) / 1.25, (512 - 32) /
    // 1.25) = (512, 384).
    const Case cases[] = {
        {"identity: unchanged", 1024, 768, 1024, 768, 100, 200, 100, 200, true},
        {"identity: outside stays outside", 1024, 768, 1024, 768, -3, 800, -3, 800, false},
        {"scaled: top-left pixel", 2048, 1536, 2048, 1536, 0, 0, 0, 0, true},
        {"scaled: bottom-right pixel", 2048, 1536, 2048, 1536, 2047, 1535, 1023, 767, true},
        {"letterbox: centre", 1280, 1024, 1280, 1024, 640, 512, 512, 384, true},
        {"letterbox: first row of the picture", 1280, 1024, 1280, 1024, 0, 32, 0, 0, true},
        {"letterbox: top bar", 1280, 1024, 1280, 1024, 640, 10, 512, -18, false},
        {"letterbox: bottom bar", 1280, 1024, 1280, 1024, 640, 1000, 512, 774, false},
        {"pillarbox: left bar", 1920, 1080, 1920, 1080, 100, 540, -100, 384, false},
        {"pillarbox: right bar", 1920, 1080, 1920, 1080, 1800, 540, 1109, 384, false},
        {"pillarbox: picture's left edge", 1920, 1080, 1920, 1080, 240, 540, 0, 384, true},
        {"high-DPI: window points, drawable pixels", 640, 512, 1280, 1024, 320, 256, 512, 384, true},
        {"high-DPI: top bar", 640, 512, 1280, 1024, 320, 5, 512, -17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Letterbox box(1024, 768);
        box.Resize(c.windowW, c.windowH, c.drawableW, c.drawableH);
        int px = 0, py = 0;
        // The picture point is written even when the window point falls in a bar, which is why the
        // bar cases still expect coordinates.
        EXPECT_EQ(box.WindowToPicture(c.x, c.y, &px, &py), c.onPicture);
        EXPECT_EQ(px, c.px);
        EXPECT_EQ(py, c.py);
    }
}

// A picture point sent to the window comes back as the same picture point,
// whatever the window (the driver clicks objects this way).
TEST(Letterbox, PicturePointsRoundTripThroughTheWindow) {
    const int sizes[][4] = {{1024, 768, 1024, 768}, {1280, 1024, 1280, 1024}, {1920, 1080, 1920, 1080},
                            {800, 600, 800, 600},   {640, 512, 1280, 1024},   {333, 777, 333, 777}};
    const int points[][2] = {{0, 0}, {1023, 767}, {512, 384}, {17, 700}, {1000, 5}};
    for (const auto& size : sizes) {
        Letterbox box(1024, 768);
        box.Resize(size[0], size[1], size[2], size[3]);
        for (const auto& p : points) {
            SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]) + " at " + std::to_string(p[0]) + "," +
                         std::to_string(p[1]));
            int wx = 0, wy = 0, px = 0, py = 0;
            box.PictureToWindow(p[0], p[1], &wx, &wy);
            // Every chosen point lies within 0..1023 by 0..767. ASSERT ends the test at the first
            // one that does not come back on the picture.
            ASSERT_TRUE(box.WindowToPicture(wx, wy, &px, &py));
            // A window with fewer points than the picture has pixels loses
            // the difference: within one window point's worth of pixels.
            const double pointsPerPixel = static_cast<double>(box.GetViewport().width) * size[0] / size[2] / 1024.0;
            // Example: 640 x 512 points over 1280 x 1024 pixels has a 1280-wide viewport, giving
            // 1280 * 640 / 1280 / 1024 = 0.625 points per picture pixel and a slack of ceil(1.6) =
            // 2. At 1920 x 1080 the figure is 1.40625, so the round trip must be exact.
            const int slack = pointsPerPixel < 1.0 ? static_cast<int>(std::ceil(1.0 / pointsPerPixel)) : 0;
            EXPECT_NEAR(px, p[0], slack);
            EXPECT_NEAR(py, p[1], slack);
        }
    }
}

}  // namespace
