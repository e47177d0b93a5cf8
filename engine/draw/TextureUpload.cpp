/*
 * Sets the sampling and unpacking state on the bound texture and uploads RGBA8 texels.
 * CreateTexture binds a fresh name and calls SetUpBoundTexture before glTexImage2D, so the unpack
 * state applies to the upload. It deletes the name again when the upload is not kept.
 */
#include "draw/TextureUpload.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_CLAMP_TO_EDGE (OpenGL 1.2; Windows headers stop at 1.1)

#include "platform/GlShim.h"

int EdgeSafeWrap(int wrap) { return wrap == GL_CLAMP ? GL_CLAMP_TO_EDGE : wrap; }

void SetUpBoundTexture(int wrap, int filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, EdgeSafeWrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, EdgeSafeWrap(wrap));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    // Alignment 1, zero skips and row length 0 make GL read the rows tightly packed, width * 4
    // bytes each, from the pointer's start.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, 0);
}

unsigned CreateTexture(int width, int height, const unsigned char* rgba, int wrap, int filter) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A 0-sized picture, or one wider or taller than GL_MAX_TEXTURE_SIZE (say 5000 against a limit
    // of 4096), gets no name at all.
    if (width <= 0 || height <= 0 || width > largest || height > largest) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetUpBoundTexture(wrap, filter);
    glTexImage2D(GL_TEXTURE_2D, 0, GlShim::RgbaInternalFormat(), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // A refused upload (out of memory) leaves level 0 without a size.
    if (!GlShim::UploadKept(width)) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}
