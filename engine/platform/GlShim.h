#pragma once
// The few GL calls that differ between desktop GL and the browser's WebGL
// (reached through emscripten's fixed-function emulation). Everything else in
// the engine is one GL code path on every platform.

namespace GlShim {

// The internal format for a picture uploaded as 8-bit RGBA. WebGL 1 takes
// only the unsized format that matches the data.
int RgbaInternalFormat();

// After glTexImage2D on the bound 2D texture: true when level 0 was made with
// the given width, false when the upload was refused (out of memory). WebGL
// cannot query a level's size, so there GL_OUT_OF_MEMORY answers.
bool UploadKept(int width);

// Reads the frame last drawn (the back buffer) as RGB rows from the bottom,
// packed without padding: width * height * 3 bytes into `rgb`. WebGL reads
// RGBA only and has no read-buffer choice (the frame is the one buffer).
void ReadFrameRgb(int x, int y, int width, int height, unsigned char* rgb);

}  // namespace GlShim
