/*
 * Builds the badge image in memory: a white RGB buffer gets a black one-pixel frame, then the text
 * is stamped from a small table of 5 x 7 glyphs. A character missing from the table draws nothing
 * but still advances the pen.
 */
#include "core/Badge.h"

#include <cstring>

namespace {

// 5 x 7 glyphs, one string of '#'/'.' per row, top row first.
struct Glyph {
    char c;
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

std::vector<unsigned char> MakeBadgePixels() {
    std::vector<unsigned char> pixels(kBadgeWidth * kBadgeHeight * 3, 255);
    auto set_black = [&](int x, int yFromTop) {
        // Callers give y from the top, and the row is flipped because the buffer is stored bottom
        // row first: with a height of 16, yFromTop 0 writes row 15.
        int row = kBadgeHeight - 1 - yFromTop;
        unsigned char* p = &pixels[(row * kBadgeWidth + x) * 3];
        p[0] = p[1] = p[2] = 0;
    };
    // A one-pixel frame.
    for (int x = 0; x < kBadgeWidth; ++x) {
        set_black(x, 0);
        set_black(x, kBadgeHeight - 1);
    }
    for (int y = 0; y < kBadgeHeight; ++y) {
        set_black(0, y);
        set_black(kBadgeWidth - 1, y);
    }
    const char* text = "KIV ENGINE";
    // Each glyph is 5 wide plus a one-pixel gap, and the last gap is dropped: ten characters give
    // 10*6-1 = 59, so penX = (128-59)/2 = 34 and top = (16-7)/2 = 4.
    const int advance = 6, textWidth = static_cast<int>(std::strlen(text)) * advance - 1;
    int penX = (kBadgeWidth - textWidth) / 2;
    const int top = (kBadgeHeight - 7) / 2;
    for (const char* c = text; *c; ++c, penX += advance) {
        const Glyph* g = FindGlyph(*c);
        if (!g) continue;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (g->rows[y][x] == '#') set_black(penX + x, top + y);
    }
    return pixels;
}
