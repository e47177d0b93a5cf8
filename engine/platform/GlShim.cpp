#include "GlShim.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

namespace GlShim {

#ifdef __EMSCRIPTEN__

int RgbaInternalFormat() { return GL_RGBA; }

bool UploadKept(int width) {
    bool kept = width > 0;
    // Errors of earlier calls may be pending too (the emulation reports
    // desktop-only settings it ignores); only running out of memory refuses
    // the upload. Every pending error is read so none is left over.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        if (error == GL_OUT_OF_MEMORY) kept = false;
    return kept;
}

void ReadFrameRgb(int x, int y, int width, int height, unsigned char* rgb) {
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<unsigned char> rgba(count * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
}

#else

int RgbaInternalFormat() { return GL_RGBA8; }

bool UploadKept(int width) {
    GLint madeWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &madeWidth);
    return madeWidth == width;
}

void ReadFrameRgb(int x, int y, int width, int height, unsigned char* rgb) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The software rasteriser presents by copying the back buffer, which keeps
    // the frame last drawn until the next frame clears it.
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

#endif

}  // namespace GlShim
