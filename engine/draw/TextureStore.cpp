#include "draw/TextureStore.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_CLAMP_TO_EDGE (OpenGL 1.2; Windows headers stop at 1.1)

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "draw/PicturePrefetch.h"
#include "draw/PngImage.h"
#include "draw/TextureRecycler.h"
#include "platform/Files.h"
#include "platform/GlShim.h"

namespace {

const float kWholePicture[4] = {0.0f, 0.0f, 1.0f, 1.0f};
bool g_imageLibraryReady = false;
std::vector<TextureLook> g_looks;  // by GL texture name, while a store holds it

void RememberLook(const TextureEntry& entry) {
    if (entry.textureName == 0) return;
    if (g_looks.size() <= entry.textureName) g_looks.resize(entry.textureName + 1);
    g_looks[entry.textureName] = entry.look;
}

void ForgetLook(unsigned name) {
    if (name < g_looks.size()) g_looks[name] = TextureLook();
}  // no decoding without a started library and GL context

// GL_CLAMP blends the edge texels with the border colour under linear
// filtering, a dark seam at every sprite edge; clamp to the edge instead.
int EdgeSafeWrap(int wrap) { return wrap == GL_CLAMP ? GL_CLAMP_TO_EDGE : wrap; }

FileStamp StampOf(const Platform::FileInfo& info) {
    FileStamp stamp;
    stamp.device = info.device;
    stamp.inode = info.inode;
    stamp.size = info.size;
    stamp.modifiedSeconds = static_cast<long long>(info.modifiedNs / 1000000000);
    stamp.modifiedNanoseconds = static_cast<long>(info.modifiedNs % 1000000000);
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

}  // namespace

void InitImageLibrary() { g_imageLibraryReady = true; }

void ShutdownImageLibrary() {
    if (!g_imageLibraryReady) return;
    TextureRecycler::Instance().Clear();
    g_imageLibraryReady = false;
}

// A picture of one colour goes up as a single texel of it: sampled anywhere,
// with any filter and wrap, both give that colour (level 7's black overlay is
// 1104 x 828 texels, 3.6 MiB).
unsigned CreateTextureFromImage(const PngImage& image, int wrap, int filter, bool oneColour) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (image.Empty() || image.Width() > largest || image.Height() > largest) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetUpBoundTexture(wrap, filter);
    // The rows are bottom first, so v = 1 is the top of the picture.
    const int width = oneColour ? 1 : image.Width(), height = oneColour ? 1 : image.Height();
    glTexImage2D(GL_TEXTURE_2D, 0, GlShim::RgbaInternalFormat(), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels());
    // A refused upload (out of memory) leaves level 0 without a size.
    if (!GlShim::UploadKept(width)) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

int TextureStore::Load(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet) {
    auto hit = entries.find(path);
    if (hit != entries.end()) {
        *halfWidth = hit->second.halfWidth;
        *halfHeight = hit->second.halfHeight;
        return static_cast<int>(hit->second.textureName);
    }
    if (!g_imageLibraryReady) return -1;
    const std::string real = Platform::ResolvePath(path);
    Platform::FileInfo info;
    if (!Platform::GetFileInfo(real, &info) || !info.isRegular || info.size == 0) return -1;
    const FileStamp stamp = StampOf(info);
    TextureEntry recycled;
    if (recycles && TextureRecycler::Instance().Take(path, wrap, filter, stamp, &recycled)) {
        // Decoded by an earlier scene from this very file: no decode, no upload.
        glBindTexture(GL_TEXTURE_2D, recycled.textureName);
        SetUpBoundTexture(wrap, filter);
        entries[path] = recycled;
        stamps[path] = stamp;
        RememberLook(recycled);
        *halfWidth = recycled.halfWidth;
        *halfHeight = recycled.halfHeight;
        return static_cast<int>(recycled.textureName);
    }
    PngImage image;
    const bool decodedAhead = PicturePrefetch::Instance().Take(real, info.size, info.modifiedNs, &image);
    if (!decodedAhead && !image.LoadFile(real)) {
        // The file is there but is no picture we can use; say which and why.
        if (!quiet) std::fprintf(stderr, "picture not loaded: %s: %s\n", path.c_str(), image.Error().c_str());
        return -1;
    }
    ++decodes;
    TextureEntry entry;
    entry.path = path;
    entry.file = real;
    entry.wrap = wrap;
    entry.filter = filter;
    entry.width = image.Width();
    entry.height = image.Height();
    entry.look = FindTextureLook(image.Pixels(), entry.width, entry.height);
    entry.textureName = CreateTextureFromImage(image, wrap, filter, entry.look.pureColour);
    if (EdgeSafeWrap(wrap) != GL_CLAMP_TO_EDGE) std::copy(kWholePicture, kWholePicture + 4, entry.look.visible);
    RememberLook(entry);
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
    // textures wait in its place for the next scene. An empty store (a scene
    // drawing only from the global store) leaves the recycler as it is.
    if (recycles && g_imageLibraryReady && !entries.empty()) {
        // A kept texture left bound would stay bound; deleting it would not.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        TextureRecycler& recycler = TextureRecycler::Instance();
        recycler.Clear();
        for (auto& kv : entries) {
            auto stamp = stamps.find(kv.first);
            const GLuint name = kv.second.textureName;
            if (stamp == stamps.end() || !recycler.Keep(kv.second, stamp->second)) continue;
            ForgetLook(name);
            if (static_cast<GLint>(name) == bound) glBindTexture(GL_TEXTURE_2D, 0);
            kv.second.textureName = 0;  // the recycler's now
        }
    }
    for (auto& kv : entries) {
        GLuint name = kv.second.textureName;
        ForgetLook(name);
        if (name) glDeleteTextures(1, &name);
    }
    entries.clear();
    stamps.clear();
}

bool TextureStore::HoldsFile(const std::string& file) const {
    for (const auto& kv : entries)
        if (kv.second.file == file) return true;
    return false;
}

const TextureEntry* TextureStore::Find(const std::string& path) const {
    auto it = entries.find(path);
    return it == entries.end() ? nullptr : &it->second;
}

const TextureLook& LookOfTexture(unsigned name) {
    static const TextureLook none;
    return name < g_looks.size() ? g_looks[name] : none;
}

namespace {

bool RowClear(const unsigned char* row, int width) {
    for (int x = 0; x < width; ++x)
        if (row[x * 4 + 3] != 0) return false;
    return true;
}

// The texel box holding every alpha above 0, widened by one texel on each
// side: a linear sample mixes the two texels around its point, so a sample
// outside the widened box reaches only transparent ones.
void FindVisible(const unsigned char* rgba, int width, int height, float* visible) {
    const size_t stride = static_cast<size_t>(width) * 4;
    int bottom = 0, top = height;
    while (bottom < top && RowClear(rgba + stride * bottom, width)) ++bottom;
    while (top > bottom && RowClear(rgba + stride * (top - 1), width)) --top;
    if (bottom == top) {  // nothing visible at all
        std::fill(visible, visible + 4, 0.0f);
        return;
    }
    int left = width, right = 0;
    for (int y = bottom; y < top; ++y) {
        const unsigned char* row = rgba + stride * y;
        int x = 0;
        while (x < left && row[x * 4 + 3] == 0) ++x;
        left = x;
        x = width;
        while (x > right && row[(x - 1) * 4 + 3] == 0) --x;
        right = x;
    }
    visible[0] = static_cast<float>(std::max(left - 1, 0)) / static_cast<float>(width);
    visible[1] = static_cast<float>(std::max(bottom - 1, 0)) / static_cast<float>(height);
    visible[2] = static_cast<float>(std::min(right + 1, width)) / static_cast<float>(width);
    visible[3] = static_cast<float>(std::min(top + 1, height)) / static_cast<float>(height);
}

// The two longest runs of rows of alpha 255 alone, as the v range a linear
// sample stays inside them in: half a texel in from each end.
void FindOpaqueBands(const unsigned char* rgba, int width, int height, TextureLook* look) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<std::pair<int, int>> runs;  // [first, end) rows
    int start = -1;
    for (int y = 0; y <= height; ++y) {
        bool opaque = y < height;
        for (int x = 0; opaque && x < width; ++x) opaque = rgba[stride * y + x * 4 + 3] == 255;
        if (opaque && start < 0) start = y;
        if (!opaque && start >= 0) {
            if (y - start >= TextureLook::kMinOpaqueRows) runs.emplace_back(start, y);
            start = -1;
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.second - a.first > b.second - b.first;
    });
    if (runs.size() > 2) runs.resize(2);
    std::sort(runs.begin(), runs.end());
    look->opaqueBands = static_cast<int>(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        look->opaqueRows[i][0] = (static_cast<float>(runs[i].first) + 0.5f) / static_cast<float>(height);
        look->opaqueRows[i][1] = (static_cast<float>(runs[i].second) - 0.5f) / static_cast<float>(height);
    }
}

}  // namespace

TextureLook FindTextureLook(const unsigned char* rgba, int width, int height) {
    TextureLook look;
    if (!rgba || width <= 0 || height <= 0) return look;
    const size_t pixelCount = static_cast<size_t>(width) * height;
    look.opaque = true;
    look.pureColour = true;
    for (size_t i = 0; i < pixelCount * 4 && (look.opaque || look.pureColour); i += 4) {
        look.opaque = look.opaque && rgba[i + 3] == 255;
        look.pureColour = look.pureColour && std::memcmp(rgba + i, rgba, 4) == 0;
    }
    for (int c = 0; c < 4 && look.pureColour; ++c) {
        look.pureColour = rgba[c] == 0 || rgba[c] == 255;
        look.colour[c] = rgba[c] == 255 ? 1.0f : 0.0f;
    }
    if (!look.pureColour) std::fill(look.colour, look.colour + 4, 0.0f);
    if (!look.opaque) {
        FindVisible(rgba, width, height, look.visible);
        FindOpaqueBands(rgba, width, height, &look);
    }
    return look;
}

TextureStore& GlobalTextureStore() {
    static TextureStore store(false);
    return store;
}

int LoadTexture(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet) {
    return GlobalTextureStore().Load(path, wrap, filter, halfWidth, halfHeight, quiet);
}

void ReleaseAllTextures() {
    GlobalTextureStore().ReleaseAll();
    TextureRecycler::Instance().Clear();
}
