#pragma once
// The engine badge drawn in the bottom-right corner: 128 x 16 RGB pixels,
// black lettering on white, built into the program.
#include <vector>

constexpr int kBadgeWidth = 128;
constexpr int kBadgeHeight = 16;

// Rows from the bottom (as GL expects), 3 bytes a pixel.
std::vector<unsigned char> MakeBadgePixels();
