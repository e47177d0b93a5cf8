#include "draw/PngImage.h"

#include <spng.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/Files.h"

namespace {

const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Ancillary chunks (text, colour profiles) are kept by the decoder while it
// reads; a forged file must not make it hold more than this.
constexpr size_t kChunkCacheBytes = size_t(8) << 20;

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

struct FileClose {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileClose>;

uint32_t ReadBigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// True when the chunks after the signature reach IEND inside the buffer: a
// file cut short is refused as a whole rather than decoded from what is left.
bool ChunksReachEnd(const unsigned char* data, size_t size) {
    size_t at = sizeof kSignature;
    while (size - at >= 12) {
        const uint64_t next = uint64_t(at) + 12 + ReadBigEndian32(data + at);
        if (next > size) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at = static_cast<size_t>(next);
    }
    return false;
}

// Rounds like the GL's own conversion of 16-bit channels, so that a 16-bit
// picture looks as it did when the GL reduced it.
inline unsigned char Reduce16(uint16_t v) { return static_cast<unsigned char>((uint32_t(v) * 255 + 32767) / 65535); }

}  // namespace

void PngImage::Clear() {
    std::vector<unsigned char>().swap(pixels);
    width = height = 0;
    error.clear();
}

bool PngImage::Crop(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x > width - w || y > height - h) return false;
    if (w == width && h == height) return true;
    std::vector<unsigned char> kept(static_cast<size_t>(w) * h * 4);
    const size_t from = static_cast<size_t>(width) * 4, to = static_cast<size_t>(w) * 4;
    for (int row = 0; row < h; ++row)
        std::memcpy(kept.data() + to * row, pixels.data() + from * (y + row) + static_cast<size_t>(x) * 4, to);
    pixels.swap(kept);
    width = w;
    height = h;
    return true;
}

bool PngImage::Fail(const char* why) {
    std::vector<unsigned char>().swap(pixels);
    width = height = 0;
    error = why;
    return false;
}

bool PngImage::LoadFile(const std::string& path) {
    Clear();
    File f(Platform::OpenFile(path, "rb"));
    if (!f) return Fail("cannot open the file");
    // Nothing larger than twice the pixel budget can be a picture we accept.
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return Fail("cannot read the file");
    const long size = std::ftell(f.get());
    if (size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0) return Fail("cannot read the file");
    if (static_cast<unsigned long>(size) > 2 * kMaxDecodedBytes) return Fail("file too large");
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        return Fail("cannot read the file");
    return LoadMemory(bytes.data(), bytes.size());
}

bool PngImage::LoadMemory(const void* data, size_t size) {
    Clear();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return Fail("not a PNG file");
    if (!ChunksReachEnd(bytes, size)) return Fail("truncated (no IEND inside the file)");

    Context ctx(spng_ctx_new(0));
    if (!ctx) return Fail("out of memory");
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    spng_set_chunk_limits(ctx.get(), size, kChunkCacheBytes);
    if (spng_set_png_buffer(ctx.get(), bytes, size) != SPNG_OK) return Fail("cannot read the file");
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != SPNG_OK) return Fail("bad or oversized header");
    const size_t w = ihdr.width, h = ihdr.height;
    if (w == 0 || h == 0 || w > size_t(kMaxSide) || h > size_t(kMaxSide)) return Fail("picture too large");

    const bool wide = ihdr.bit_depth == 16;
    const size_t bytesPerPixel = wide ? 8 : 4;
    if (w * h * bytesPerPixel > kMaxDecodedBytes) return Fail("picture too large");
    const size_t rowBytes = w * 4;

    if (!wide) {
        // Straight into the final rows, the picture's top row last; an
        // interlaced picture fills each row over several passes.
        pixels.resize(rowBytes * h);
        if (spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) !=
            SPNG_OK)
            return Fail("bad image data");
        for (;;) {
            spng_row_info row{};
            const int info = spng_get_row_info(ctx.get(), &row);
            if (info == SPNG_EOI) break;
            if (info != SPNG_OK || row.row_num >= h) return Fail("bad image data");
            const int ret = spng_decode_row(ctx.get(), pixels.data() + (h - 1 - row.row_num) * rowBytes, rowBytes);
            if (ret == SPNG_EOI) break;
            if (ret != SPNG_OK) return Fail("bad image data");
        }
    } else {
        std::vector<uint16_t> wideRows(w * h * 4);
        if (spng_decode_image(ctx.get(), wideRows.data(), wideRows.size() * 2, SPNG_FMT_RGBA16, SPNG_DECODE_TRNS) !=
            SPNG_OK)
            return Fail("bad image data");
        pixels.resize(rowBytes * h);
        for (size_t y = 0; y < h; ++y) {
            const uint16_t* from = wideRows.data() + y * w * 4;
            unsigned char* to = pixels.data() + (h - 1 - y) * rowBytes;
            for (size_t i = 0; i < w * 4; ++i) to[i] = Reduce16(from[i]);
        }
    }
    // The rest of the file up to IEND: the last image chunk's checksum is
    // only checked here.
    if (spng_decode_chunks(ctx.get()) != SPNG_OK) return Fail("bad chunk after the image data");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool PngImage::SaveRgbBottomUp(const std::string& path, int width, int height, const unsigned char* rgb) {
    if (!rgb || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return false;
    FILE* f = Platform::OpenFile(path, "wb");
    if (!f) return false;
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    const size_t rowBytes = size_t(width) * 3;
    bool ok = spng_set_png_file(ctx.get(), f) == SPNG_OK && spng_set_ihdr(ctx.get(), &ihdr) == SPNG_OK &&
              spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) ==
                  SPNG_OK;
    // The last row answers SPNG_EOI once IEND is written.
    for (int y = height - 1; ok && y >= 0; --y) {
        const int ret = spng_encode_row(ctx.get(), rgb + size_t(y) * rowBytes, rowBytes);
        ok = y > 0 ? ret == SPNG_OK : ret == SPNG_EOI;
    }
    ctx.reset();
    const bool written = std::fclose(f) == 0;
    return ok && written;
}
