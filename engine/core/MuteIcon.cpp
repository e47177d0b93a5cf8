#include "core/MuteIcon.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgba {
    float r, g, b, a;
};

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool InRoundedSquare(float x, float y, float min, float max, float radius) {
    const float cx = std::clamp(x, min + radius, max - radius);
    const float cy = std::clamp(y, min + radius, max - radius);
    return std::hypot(x - cx, y - cy) <= radius;
}

// The speaker: a box and a cone opening to the right, in a 40-unit square
// with y going down.
bool InSpeaker(float x, float y) {
    if (x >= 8.0f && x <= 14.0f && y >= 15.0f && y <= 25.0f) return true;
    if (x < 14.0f || x > 22.0f) return false;
    const float spread = 5.0f + (x - 14.0f) * (6.0f / 8.0f);  // half height grows from 5 to 11
    return std::fabs(y - 20.0f) <= spread;
}

// What covers one sample point, topmost first.
Rgba Sample(float x, float y) {
    const Rgba cross{0.86f, 0.16f, 0.22f, 1.0f};
    const Rgba ink{0.23f, 0.18f, 0.36f, 1.0f};
    const Rgba tile{1.0f, 0.98f, 0.94f, 0.92f};
    const float d1 = SegmentDistance(x, y, 25.0f, 14.0f, 34.0f, 26.0f);
    const float d2 = SegmentDistance(x, y, 25.0f, 26.0f, 34.0f, 14.0f);
    if (std::min(d1, d2) <= 1.9f) return cross;
    if (InSpeaker(x, y)) return ink;
    if (InRoundedSquare(x, y, 1.0f, 39.0f, 8.0f)) {
        if (!InRoundedSquare(x, y, 2.5f, 37.5f, 6.5f)) return ink;  // the tile's outline
        return tile;
    }
    return Rgba{0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace

std::vector<unsigned char> MakeMuteIconPixels() {
    constexpr int kSamples = 4;
    std::vector<unsigned char> pixels(kMuteIconSize * kMuteIconSize * 4, 0);
    for (int py = 0; py < kMuteIconSize; ++py) {
        for (int px = 0; px < kMuteIconSize; ++px) {
            // Average with alpha weighting so that edges do not darken.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c = Sample(px + (sx + 0.5f) / kSamples, py + (sy + 0.5f) / kSamples);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const int row = kMuteIconSize - 1 - py;
            unsigned char* p = &pixels[(row * kMuteIconSize + px) * 4];
            if (a > 0.0f) {
                p[0] = static_cast<unsigned char>(std::lround(255.0f * r / a));
                p[1] = static_cast<unsigned char>(std::lround(255.0f * g / a));
                p[2] = static_cast<unsigned char>(std::lround(255.0f * b / a));
            }
            p[3] = static_cast<unsigned char>(std::lround(255.0f * a / (kSamples * kSamples)));
        }
    }
    return pixels;
}
