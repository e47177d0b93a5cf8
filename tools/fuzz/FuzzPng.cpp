// The decoding half of the texture loader: the PNG header check that refuses
// giant pictures, then DevIL's decode of the file, set up as the engine sets it
// up (palettes converted, origin at the lower left). The GL upload is left out;
// it reads width x height x bytes per pixel from the decoded image, so every
// decoded image is read in full here, which the address checks verify.
#include <IL/il.h>
#include <IL/ilu.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw/TextureStore.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

const std::string& PicturePath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/tarnwick-fuzz-pngXXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        ilInit();
        iluInit();
        ilEnable(IL_CONV_PAL);
        ilEnable(IL_ORIGIN_SET);
        ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
        return std::string(made) + "/picture.png";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = PicturePath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Fail("cannot write the picture");
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    // The loader's checks before decoding.
    if (size == 0) return 0;
    int headerWidth = 0, headerHeight = 0;
    const bool hasHeader = ReadPngSize(path, &headerWidth, &headerHeight);
    if (hasHeader && (headerWidth > kMaxPictureSide || headerHeight > kMaxPictureSide)) return 0;
    if (!PngChunksComplete(path)) return 0;

    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    if (ilLoadImage(path.c_str())) {
        const int width = ilGetInteger(IL_IMAGE_WIDTH), height = ilGetInteger(IL_IMAGE_HEIGHT);
        const int bytesPerPixel = ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL);
        const int bytesPerChannel = ilGetInteger(IL_IMAGE_BPC);
        if (width <= 0 || height <= 0 || bytesPerPixel <= 0) Fail("a decoded image without a size");
        if (hasHeader && (width != headerWidth || height != headerHeight)) Fail("decoded size differs from the header");
        const int64_t need = static_cast<int64_t>(width) * height * bytesPerPixel;
        if (ilGetInteger(IL_IMAGE_SIZE_OF_DATA) < need || bytesPerChannel <= 0) Fail("decoded data too small");
        const volatile ILubyte* pixels = ilGetData();
        if (!pixels) Fail("no decoded data");
        unsigned sum = 0;
        for (int64_t i = 0; i < need; ++i) sum += pixels[i];
        (void)sum;
    }
    ilDeleteImages(1, &image);
    while (ilGetError() != IL_NO_ERROR) {
    }
    return 0;
}
