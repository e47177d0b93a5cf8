#pragma once
// Fonts for the text tests: Debian's Nanum faces, loaded under test names.
#include <string>
#include <vector>

#include "../draw/GlTestSupport.h"

namespace kivtest {

inline const std::string kGothic = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
inline const std::string kGothicBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

// Where a frame (from ReadFrame) has ink brighter than `threshold`.
struct InkBox {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    long count = 0;
    bool Empty() const { return count == 0; }
};

inline InkBox FindInk(const std::vector<unsigned char>& frame, int threshold = 128) {
    InkBox box;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = &frame[(static_cast<size_t>(y) * kWidth + x) * 3];
            if (p[0] < threshold && p[1] < threshold && p[2] < threshold) continue;
            ++box.count;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

}  // namespace kivtest
