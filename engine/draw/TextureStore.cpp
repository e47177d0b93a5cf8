#include "draw/TextureStore.h"

#include <GL/gl.h>
#include <IL/il.h>
#include <IL/ilu.h>
#define ILUT_USE_OPENGL
#include <IL/ilut.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "draw/TextureRecycler.h"
#include "platform/Files.h"

namespace {

bool g_imageLibraryReady = false;  // no decoding without a started library and GL context

// GL_CLAMP blends the edge texels with the border colour under linear
// filtering, a dark seam at every sprite edge; clamp to the edge instead.
int EdgeSafeWrap(int wrap) { return wrap == GL_CLAMP ? GL_CLAMP_TO_EDGE : wrap; }

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = st.st_mtim.tv_nsec;
    return stamp;
}

// Sampling and unpacking for the texture bound to GL_TEXTURE_2D, as every
// picture is made; a recycled texture gets the same so the state after a load
// is the same either way.
void SetUpBoundTexture(int wrap, int filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, EdgeSafeWrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, EdgeSafeWrap(wrap));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, 0);
}

uint32_t ReadBigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

bool ReadPngSize(const std::string& path, int* width, int* height) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got < sizeof head || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    uint32_t w = ReadBigEndian32(head + 16), h = ReadBigEndian32(head + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool PngChunksComplete(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[8];
    bool complete = true;  // not a PNG: nothing to check here
    if (std::fread(head, 1, 8, f) == 8 && std::memcmp(head, signature, 8) == 0 && std::fseek(f, 0, SEEK_END) == 0) {
        const long long size = std::ftell(f);
        long long at = 8;
        complete = false;
        // Each chunk: length, type, data, CRC. Stop at IEND or at the first chunk
        // that claims more bytes than the file holds.
        while (std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 && std::fread(head, 1, 8, f) == 8) {
            const long long next = at + 12 + static_cast<long long>(ReadBigEndian32(head));
            if (next > size) break;
            if (std::memcmp(head + 4, "IEND", 4) == 0) {
                complete = true;
                break;
            }
            at = next;
        }
    }
    std::fclose(f);
    return complete;
}

void InitImageLibrary() {
    ilInit();
    iluInit();
    ilutInit();
    // Without this DevIL shrinks textures to powers of two no larger than 256.
    ilutRenderer(ILUT_OPENGL);
    glDisable(GL_TEXTURE_2D);
    ilEnable(IL_CONV_PAL);
    ilutEnable(ILUT_OPENGL_CONV);
    // Decoded rows start at the bottom, so v = 1 is the top of the picture.
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
    g_imageLibraryReady = true;
}

void ShutdownImageLibrary() {
    if (!g_imageLibraryReady) return;
    TextureRecycler::Instance().Reset();
    ilShutDown();
    g_imageLibraryReady = false;
}

unsigned CreateTextureFromBoundImage(int wrap, int filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetUpBoundTexture(wrap, filter);
    if (!ilutGLTexImage(0)) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

int TextureStore::Load(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet,
                       bool drainErrors) {
    auto hit = entries.find(path);
    if (hit != entries.end()) {
        *halfWidth = hit->second.halfWidth;
        *halfHeight = hit->second.halfHeight;
        return static_cast<int>(hit->second.textureName);
    }
    if (!g_imageLibraryReady) return -1;
    const std::string real = Platform::ResolvePath(path);
    struct stat st;
    if (stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return -1;
    const FileStamp stamp = StampOf(st);
    TextureEntry recycled;
    if (recycles && TextureRecycler::Instance().Take(path, wrap, filter, stamp, &recycled)) {
        // Decoded by an earlier scene from this very file: no decode, no upload.
        glBindTexture(GL_TEXTURE_2D, recycled.textureName);
        SetUpBoundTexture(wrap, filter);
        entries[path] = recycled;
        stamps[path] = stamp;
        *halfWidth = recycled.halfWidth;
        *halfHeight = recycled.halfHeight;
        return static_cast<int>(recycled.textureName);
    }
    // Refuse forged giant headers before the decoder allocates for them.
    int pngW = 0, pngH = 0;
    if (ReadPngSize(real, &pngW, &pngH) && (pngW > kMaxPictureSide || pngH > kMaxPictureSide)) return -1;
    if (!PngChunksComplete(real)) return -1;

    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ++decodes;
    if (!ilLoadImage(real.c_str())) {
        ilDeleteImages(1, &image);
        if (drainErrors && !quiet)
            while (ilGetError() != IL_NO_ERROR) {
            }
        return -1;
    }
    TextureEntry entry;
    entry.path = path;
    entry.wrap = wrap;
    entry.filter = filter;
    entry.width = ilGetInteger(IL_IMAGE_WIDTH);
    entry.height = ilGetInteger(IL_IMAGE_HEIGHT);
    entry.textureName = CreateTextureFromBoundImage(wrap, filter);
    ilDeleteImages(1, &image);
    if (drainErrors)
        while (ilGetError() != IL_NO_ERROR) {
        }
    entry.halfWidth = entry.width / 2;
    entry.halfHeight = entry.height / 2;
    entries[path] = entry;
    stamps[path] = stamp;
    *halfWidth = entry.halfWidth;
    *halfHeight = entry.halfHeight;
    return static_cast<int>(entry.textureName);
}

void TextureStore::ReleaseAll() {
    // What the previous scene left and nobody took goes now; this store's
    // pictures wait in its place for the next scene. An empty store (a scene
    // drawing only from the global store) leaves the recycler as it is.
    const bool recycle = recycles && g_imageLibraryReady && !entries.empty();
    GLint bound = 0;
    if (recycle) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        TextureRecycler& recycler = TextureRecycler::Instance();
        recycler.Clear();
        for (const auto& kv : entries) {
            auto stamp = stamps.find(kv.first);
            if (stamp != stamps.end()) recycler.Keep(kv.second, stamp->second);
        }
    }
    for (auto& kv : entries) {
        GLuint name = kv.second.textureName;
        if (name) glDeleteTextures(1, &name);
    }
    // Leave the binding as deleting alone would have left it.
    if (recycle) glBindTexture(GL_TEXTURE_2D, bound > 0 && glIsTexture(static_cast<GLuint>(bound)) ? bound : 0);
    entries.clear();
    stamps.clear();
}

const TextureEntry* TextureStore::Find(const std::string& path) const {
    auto it = entries.find(path);
    return it == entries.end() ? nullptr : &it->second;
}

TextureStore& GlobalTextureStore() {
    static TextureStore store(false);
    return store;
}

int LoadTexture(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet) {
    return GlobalTextureStore().Load(path, wrap, filter, halfWidth, halfHeight, quiet, true);
}

void ReleaseAllTextures() {
    GlobalTextureStore().ReleaseAll();
    TextureRecycler::Instance().Reset();
}
