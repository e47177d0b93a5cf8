#pragma once
// Screenshots of the frame last presented, as PNG files.
#include <string>

// Reads the frame last drawn (still in the back buffer) and writes it to `path`.
bool SaveScreenshot(const std::string& path, int width, int height);
