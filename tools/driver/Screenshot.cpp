/*
 * Saves the frame last drawn as a PNG. SaveScreenshot reads either the whole drawable area or only
 * the letterbox viewport through ReadPixels. A viewport that differs from the picture size is
 * scaled back to it by Resample. The rows, still bottom-up, go to WritePng.
 */
#include "Screenshot.h"

#include <algorithm>
#include <vector>

#include "core/Letterbox.h"
#include "draw/PngImage.h"
#include "platform/GlShim.h"

namespace {

// RGB rows from the bottom, `width` x `height`.
std::vector<unsigned char> ReadPixels(int x, int y, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    GlShim::ReadFrameRgb(x, y, width, height, pixels.data());
    return pixels;
}

// Resizes an RGB image: each target pixel averages the source pixels its
// area covers (at least the nearest one), so a larger window shrinks back
// without losing thin lines and a smaller one grows without gaps.
std::vector<unsigned char> Resample(const std::vector<unsigned char>& source, int sw, int sh, int tw, int th) {
    std::vector<unsigned char> target(static_cast<size_t>(tw) * th * 3);
    for (int ty = 0; ty < th; ++ty) {
        // Target row ty covers source rows [y0, y1). For example, shrinking 3 rows to 2 maps row 0
        // to row 0 and row 1 to rows 1 and 2. Growing 2 rows to 4 gives each target row one source
        // row, because y1 is at least y0 + 1.
        const int y0 = std::min(sh - 1, ty * sh / th);
        const int y1 = std::max(y0 + 1, std::min(sh, (ty + 1) * sh / th));
        for (int tx = 0; tx < tw; ++tx) {
            const int x0 = std::min(sw - 1, tx * sw / tw);
            const int x1 = std::max(x0 + 1, std::min(sw, (tx + 1) * sw / tw));
            unsigned sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c) sum[c] += source[(static_cast<size_t>(y) * sw + x) * 3 + c];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 3; ++c)
                target[(static_cast<size_t>(ty) * tw + tx) * 3 + c] =
                    static_cast<unsigned char>((sum[c] + count / 2) / count);
        }
    }
    return target;
}

bool WritePng(const std::string& path, const std::vector<unsigned char>& pixels, int width, int height) {
    // Rejects empty sizes and buffers too short for width x height RGB pixels.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height * 3) return false;
    return PngImage::SaveRgbBottomUp(path, width, height, pixels.data());
}

}  // namespace

bool SaveScreenshot(const std::string& path, const Letterbox& letterbox, int pictureWidth, int pictureHeight,
                    ScreenshotArea area) {
    if (area == ScreenshotArea::kWindow) {
        const int w = letterbox.GetDrawableWidth(), h = letterbox.GetDrawableHeight();
        std::vector<unsigned char> pixels = ReadPixels(0, 0, w, h);
        return WritePng(path, pixels, w, h);
    }
    const ViewportRect& v = letterbox.GetViewport();
    std::vector<unsigned char> pixels = ReadPixels(v.x, v.y, v.width, v.height);
    // Resampling happens only when the viewport size differs from the picture size.
    if (v.width != pictureWidth || v.height != pictureHeight)
        pixels = Resample(pixels, v.width, v.height, pictureWidth, pictureHeight);
    return WritePng(path, pixels, pictureWidth, pictureHeight);
}
