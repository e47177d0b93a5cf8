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
#include "draw/TexturePages.h"
#include "draw/TextureRecycler.h"
#include "draw/TextureUpload.h"
#include "platform/Files.h"

namespace {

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

FileStamp StampOf(const Platform::FileInfo& info) {
    FileStamp stamp;
    stamp.device = info.device;
    stamp.inode = info.inode;
    stamp.size = info.size;
    stamp.modifiedSeconds = static_cast<long long>(info.modifiedNs / 1000000000);
    stamp.modifiedNanoseconds = static_cast<long>(info.modifiedNs % 1000000000);
    return stamp;
}

}  // namespace

void InitImageLibrary() { g_imageLibraryReady = true; }

void ShutdownImageLibrary() {
    if (!g_imageLibraryReady) return;
    TextureRecycler::Instance().Clear();
    g_imageLibraryReady = false;
}

void DeleteTextureOf(const TextureEntry& entry) {
    if (entry.textureName == 0) return;
    TexturePages::Release(entry.textureName, entry.look);
    GLuint name = entry.textureName;
    glDeleteTextures(1, &name);
}

unsigned CreateTextureFromImage(const PngImage& image, int wrap, int filter) {
    return image.Empty() ? 0u : CreateTexture(image.Width(), image.Height(), image.Pixels(), wrap, filter);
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
    // Decoded ahead for a clamped texture; a repeating one needs every texel.
    const bool clamped = EdgeSafeWrap(wrap) == GL_CLAMP_TO_EDGE;
    TexturePicture picture;
    const bool decodedAhead =
        PicturePrefetch::Instance().Take(real, info.size, info.modifiedNs, &picture) && (clamped || picture.Whole());
    if (!decodedAhead && !picture.Load(real, clamped)) {
        // The file is there but is no picture we can use; say which and why.
        if (!quiet) std::fprintf(stderr, "picture not loaded: %s: %s\n", path.c_str(), picture.Error().c_str());
        return -1;
    }
    ++decodes;
    TextureEntry entry;
    entry.path = path;
    entry.file = real;
    entry.wrap = wrap;
    entry.filter = filter;
    entry.width = picture.Width();
    entry.height = picture.Height();
    entry.look = picture.Look();
    if (TexturePages::Takes(picture.Texels(), wrap, filter, entry.look)) {
        // Its texels go into a page at the next draw: its own name carries the look.
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        SetUpBoundTexture(wrap, filter);
        entry.textureName = name;
        TexturePages::Hold(name, picture.TakeTexels());
    } else {
        entry.textureName = CreateTextureFromImage(picture.Texels(), wrap, filter);
    }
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
    // The looks as drawn: pictures packed into pages since they were loaded.
    PackHeldPictures();
    for (auto& kv : entries)
        if (kv.second.textureName) kv.second.look = LookOfTexture(kv.second.textureName);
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
        ForgetLook(kv.second.textureName);
        DeleteTextureOf(kv.second);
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

void PackHeldPictures() {
    if (!TexturePages::HasHeld()) return;
    TexturePages::Pack([](unsigned name) -> TextureLook* { return name < g_looks.size() ? &g_looks[name] : nullptr; });
}

const TextureLook& LookOfTexture(unsigned name) {
    static const TextureLook none;
    return name < g_looks.size() ? g_looks[name] : none;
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
