#pragma once
// A PNG picture decoded to 8-bit RGBA, stored bottom row first: row 0 in
// memory is the picture's last row, as glTexImage2D wants it for a texture
// whose v = 1 is the top of the picture. Rows are tightly packed (width * 4
// bytes each).
//
// Every colour type, bit depth, palette, transparency chunk and interlacing
// gives the same RGBA8: grey and palettes are expanded, tRNS becomes alpha
// (255 where there is none), 16-bit channels are reduced to 8 bits with
// rounding, v8 = (v16 * 255 + 32767) / 65535, and gamma chunks are ignored.
//
// Refused (Load returns false, the image is left empty, nothing is kept): a
// file that cannot be read, is not a PNG, stops before IEND, fails a chunk or
// zlib checksum or holds bad data; a picture with a side above kMaxSide or a
// decoded size above kMaxDecodedBytes, both checked on the header before any
// pixel memory is allocated.
// The encoder writes 8-bit RGB pictures (the driver's screenshots).
#include <cstddef>
#include <string>
#include <vector>

class PngImage {
public:
    static constexpr int kMaxSide = 16384;                        // pixels
    static constexpr size_t kMaxDecodedBytes = size_t(64) << 20;  // RGBA8 bytes: a 4096 x 4096 picture

    // Decoding. On failure Error() says why in a few words.
    bool LoadFile(const std::string& path);
    bool LoadMemory(const void* data, size_t size);
    void Clear();
    // Keeps only the box of `w` x `h` pixels whose bottom-left pixel is (x, y),
    // counted in stored rows (from the bottom); the rest of the memory goes.
    // False, leaving the picture as it was, when the box is empty or does not
    // lie inside the picture.
    bool Crop(int x, int y, int w, int h);

    bool Empty() const { return pixels.empty(); }
    int Width() const { return width; }
    int Height() const { return height; }
    const unsigned char* Pixels() const { return pixels.empty() ? nullptr : pixels.data(); }  // width * height * 4
    const std::string& Error() const { return error; }  // empty after a successful load

    // Encoding: `rgb` holds width * height * 3 bytes, bottom row first (as
    // glReadPixels returns them); the file shows the top row first. False when
    // the sizes are out of range or the file cannot be written.
    static bool SaveRgbBottomUp(const std::string& path, int width, int height, const unsigned char* rgb);

private:
    bool Fail(const char* why);

    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    std::string error;
};
