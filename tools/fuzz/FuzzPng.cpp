// The texture loader's decoder on any bytes: PngImage either refuses them and
// stays empty, or gives a picture whose size is the header's, within the
// limits, with every pixel readable (the address checks verify the reads).
// Each input is decoded twice: as it is, and with every chunk's CRC made
// right, so that mutated headers, palettes and image data get past the
// checksum and into the decoder itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "draw/PngImage.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t Crc32(const uint8_t* data, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The same bytes with the CRC of every whole chunk after the signature set
// to match its type and data.
std::vector<uint8_t> WithRightChunkCrcs(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out(data, data + size);
    size_t at = 8;
    while (size >= 12 && at <= size - 12) {
        const uint64_t length = ReadBigEndian32(&out[at]);
        if (length > size - 12 - at) break;
        const uint32_t crc = Crc32(&out[at + 4], static_cast<size_t>(length) + 4);
        const size_t end = at + 8 + static_cast<size_t>(length);
        for (int i = 0; i < 4; ++i) out[end + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at = end + 4;
    }
    return out;
}

void Check(const uint8_t* data, size_t size) {
    PngImage image;
    if (!image.LoadMemory(data, size)) {
        if (!image.Empty() || image.Width() != 0 || image.Height() != 0 || image.Pixels())
            Fail("a refused picture left pixels behind");
        if (image.Error().empty()) Fail("a refused picture without a reason");
        return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(data, size);
    const std::vector<uint8_t> mended = WithRightChunkCrcs(data, size);
    Check(mended.data(), mended.size());
    return 0;
}
