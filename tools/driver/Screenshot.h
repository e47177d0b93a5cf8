#pragma once
// Screenshots of the frame last presented, as PNG files.
#include <string>

class Letterbox;

// What a screenshot shows: the game's picture at its own size (scaled back
// from the window when the window is larger or smaller), or the whole window
// in its drawable pixels, bars included.
enum class ScreenshotArea { kPicture, kWindow };

// Reads the frame last drawn (still in the back buffer) and writes it to
// `path`. `pictureWidth` x `pictureHeight` is the game's picture size.
bool SaveScreenshot(const std::string& path, const Letterbox& letterbox, int pictureWidth, int pictureHeight,
                    ScreenshotArea area);
