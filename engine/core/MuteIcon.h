#pragma once
// The icon shown while the sound is muted: a loudspeaker struck through by a
// red cross on a light rounded tile, kMuteIconSize pixels square, built into
// the program (smooth edges from 4 x 4 samples a pixel).
#include <vector>

constexpr int kMuteIconSize = 40;

// Rows from the bottom (as GL expects), 4 bytes a pixel (RGBA, straight alpha).
std::vector<unsigned char> MakeMuteIconPixels();
