#include "draw/TexturePicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

bool RowClear(const unsigned char* row, int width) {
    for (int x = 0; x < width; ++x)
        if (row[x * 4 + 3] != 0) return false;
    return true;
}

// The texel box holding every alpha above 0, widened by one texel on each
// side: a linear sample mixes the two texels around its point, so a sample
// outside the widened box reaches only transparent ones.
void FindVisible(const unsigned char* rgba, int width, int height, float* visible) {
    const size_t stride = static_cast<size_t>(width) * 4;
    int bottom = 0, top = height;
    while (bottom < top && RowClear(rgba + stride * bottom, width)) ++bottom;
    while (top > bottom && RowClear(rgba + stride * (top - 1), width)) --top;
    if (bottom == top) {  // nothing visible at all
        std::fill(visible, visible + 4, 0.0f);
        return;
    }
    int left = width, right = 0;
    for (int y = bottom; y < top; ++y) {
        const unsigned char* row = rgba + stride * y;
        int x = 0;
        while (x < left && row[x * 4 + 3] == 0) ++x;
        left = x;
        x = width;
        while (x > right && row[(x - 1) * 4 + 3] == 0) --x;
        right = x;
    }
    visible[0] = static_cast<float>(std::max(left - 1, 0)) / static_cast<float>(width);
    visible[1] = static_cast<float>(std::max(bottom - 1, 0)) / static_cast<float>(height);
    visible[2] = static_cast<float>(std::min(right + 1, width)) / static_cast<float>(width);
    visible[3] = static_cast<float>(std::min(top + 1, height)) / static_cast<float>(height);
}

// The two longest runs of rows of alpha 255 alone, as the v range a linear
// sample stays inside them in: half a texel in from each end.
void FindOpaqueBands(const unsigned char* rgba, int width, int height, TextureLook* look) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<std::pair<int, int>> runs;  // [first, end) rows
    int start = -1;
    for (int y = 0; y <= height; ++y) {
        bool opaque = y < height;
        for (int x = 0; opaque && x < width; ++x) opaque = rgba[stride * y + x * 4 + 3] == 255;
        if (opaque && start < 0) start = y;
        if (!opaque && start >= 0) {
            if (y - start >= TextureLook::kMinOpaqueRows) runs.emplace_back(start, y);
            start = -1;
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.second - a.first > b.second - b.first;
    });
    if (runs.size() > 2) runs.resize(2);
    std::sort(runs.begin(), runs.end());
    look->opaqueBands = static_cast<int>(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        look->opaqueRows[i][0] = (static_cast<float>(runs[i].first) + 0.5f) / static_cast<float>(height);
        look->opaqueRows[i][1] = (static_cast<float>(runs[i].second) - 0.5f) / static_cast<float>(height);
    }
}

}  // namespace

TextureLook FindTextureLook(const unsigned char* rgba, int width, int height) {
    TextureLook look;
    if (!rgba || width <= 0 || height <= 0) return look;
    const size_t pixelCount = static_cast<size_t>(width) * height;
    look.opaque = true;
    look.pureColour = true;
    for (size_t i = 0; i < pixelCount * 4 && (look.opaque || look.pureColour); i += 4) {
        look.opaque = look.opaque && rgba[i + 3] == 255;
        look.pureColour = look.pureColour && std::memcmp(rgba + i, rgba, 4) == 0;
    }
    for (int c = 0; c < 4 && look.pureColour; ++c) {
        look.pureColour = rgba[c] == 0 || rgba[c] == 255;
        look.colour[c] = rgba[c] == 255 ? 1.0f : 0.0f;
    }
    if (!look.pureColour) std::fill(look.colour, look.colour + 4, 0.0f);
    if (!look.opaque) {
        FindVisible(rgba, width, height, look.visible);
        FindOpaqueBands(rgba, width, height, &look);
    }
    return look;
}

bool TexturePicture::Load(const std::string& file, bool clampedToEdges) {
    PngImage decoded;
    if (!decoded.LoadFile(file)) {
        texels = std::move(decoded);  // empty, with the reason
        width = height = 0;
        look = TextureLook();
        return false;
    }
    Take(std::move(decoded), clampedToEdges);
    return true;
}

void TexturePicture::Take(PngImage&& decoded, bool clampedToEdges) {
    texels = std::move(decoded);
    width = texels.Width();
    height = texels.Height();
    look = FindTextureLook(texels.Pixels(), width, height);
    if (!clampedToEdges) {
        std::fill(look.visible, look.visible + 4, 0.0f);
        look.visible[2] = look.visible[3] = 1.0f;
    }
    if (look.pureColour) {
        texels.Crop(0, 0, 1, 1);  // sampled anywhere, with any wrap, it is that colour
        return;
    }
    if (!clampedToEdges) return;
    // The visible box holds whole texels: back to texel numbers.
    const int x0 = static_cast<int>(std::lround(look.visible[0] * static_cast<float>(width)));
    const int y0 = static_cast<int>(std::lround(look.visible[1] * static_cast<float>(height)));
    const int x1 = static_cast<int>(std::lround(look.visible[2] * static_cast<float>(width)));
    const int y1 = static_cast<int>(std::lround(look.visible[3] * static_cast<float>(height)));
    if (x1 <= x0 || y1 <= y0) {
        texels.Crop(0, 0, 1, 1);  // nothing visible: one transparent texel
        return;
    }
    if (!texels.Crop(x0, y0, x1 - x0, y1 - y0) || Whole()) return;
    // Texel x of the picture is texel x - x0 of the texture.
    const int kept[2] = {x1 - x0, y1 - y0}, from[2] = {x0, y0}, size[2] = {width, height};
    for (int i = 0; i < 2; ++i) {
        look.texScale[i] = static_cast<float>(size[i]) / static_cast<float>(kept[i]);
        look.texOffset[i] = -static_cast<float>(from[i]) / static_cast<float>(kept[i]);
    }
}
