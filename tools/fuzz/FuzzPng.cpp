// The texture loader's decoder on any bytes: PngImage either refuses them and
// stays empty, or gives a picture whose size is the header's, within the
// limits, with every pixel readable (the address checks verify the reads).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/PngImage.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PngImage image;
    if (!image.LoadMemory(data, size)) {
        if (!image.Empty() || image.Width() != 0 || image.Height() != 0 || image.Pixels())
            Fail("a refused picture left pixels behind");
        if (image.Error().empty()) Fail("a refused picture without a reason");
        return 0;
    }
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) Fail("decoded without an IHDR chunk first");
    const int64_t width = ReadBigEndian32(data + 16), height = ReadBigEndian32(data + 20);
    if (image.Width() != width || image.Height() != height) Fail("decoded size differs from the header");
    if (width > PngImage::kMaxSide || height > PngImage::kMaxSide) Fail("a side above the limit was decoded");
    const int64_t need = width * height * 4;
    if (need > static_cast<int64_t>(PngImage::kMaxDecodedBytes)) Fail("a picture above the budget was decoded");
    const volatile unsigned char* pixels = image.Pixels();
    if (!pixels || !image.Error().empty()) Fail("a decoded picture without pixels");
    unsigned sum = 0;
    for (int64_t i = 0; i < need; ++i) sum += pixels[i];
    (void)sum;
    return 0;
}
