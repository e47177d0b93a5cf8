#pragma once
// Screenshots of the frame last presented, as PNG files.
#include <string>

// Reads the front buffer (the frame last swapped) and writes it to `path`.
bool SaveScreenshot(const std::string& path, int width, int height);
