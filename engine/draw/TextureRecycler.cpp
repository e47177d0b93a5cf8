#include "draw/TextureRecycler.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

}  // namespace

TextureRecycler& TextureRecycler::Instance() {
    // Never destroyed: scene stores may still be released during static destruction.
    static TextureRecycler* recycler = new TextureRecycler;
    return *recycler;
}

bool TextureRecycler::CanCopy() {
    if (probe == Probe::Unknown) {
        int major = 0, minor = 0;
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        bool supported =
            version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 4 || (major == 4 && minor >= 3));
        if (!supported)
            supported = HasExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_ARB_copy_image");
        copyImage = supported ? SDL_GL_GetProcAddress("glCopyImageSubData") : nullptr;
        probe = copyImage ? Probe::Yes : Probe::No;
    }
    return probe == Probe::Yes;
}

bool TextureRecycler::Keep(const TextureEntry& entry, const FileStamp& stamp) {
    if (entry.textureName == 0 || !CanCopy()) return false;
    if (!wanted.empty() && wanted.count(entry.file) == 0) return false;
    const GLuint source = entry.textureName;
    GLint format = 0, width = 0, height = 0, wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;
    glBindTexture(GL_TEXTURE_2D, source);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    if (width <= 0 || height <= 0) return false;

    // Same storage and sampling as the original; only level 0 exists.
    GLuint copy = 0;
    glGenTextures(1, &copy);
    glBindTexture(GL_TEXTURE_2D, copy);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    reinterpret_cast<PFNGLCOPYIMAGESUBDATAPROC>(copyImage)(source, GL_TEXTURE_2D, 0, 0, 0, 0, copy, GL_TEXTURE_2D, 0, 0,
                                                           0, 0, width, height, 1);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &copy);
        return false;
    }

    Kept& slot = kept[Key(entry.path, entry.wrap, entry.filter)];
    if (slot.entry.textureName) {
        GLuint old = slot.entry.textureName;
        glDeleteTextures(1, &old);
    }
    slot.entry = entry;
    slot.entry.textureName = copy;
    slot.stamp = stamp;
    return true;
}

bool TextureRecycler::Take(const std::string& path, int wrap, int filter, const FileStamp& stamp, TextureEntry* entry) {
    auto it = kept.find(Key(path, wrap, filter));
    if (it == kept.end()) return false;
    const bool unchanged = it->second.stamp == stamp;
    if (unchanged) {
        *entry = it->second.entry;
    } else {
        GLuint name = it->second.entry.textureName;
        glDeleteTextures(1, &name);
    }
    kept.erase(it);
    return unchanged;
}

void TextureRecycler::KeepOnly(const std::vector<std::string>& files) {
    wanted = std::set<std::string>(files.begin(), files.end());
}

void TextureRecycler::Clear() {
    for (auto& kv : kept) {
        GLuint name = kv.second.entry.textureName;
        glDeleteTextures(1, &name);
    }
    kept.clear();
}

void TextureRecycler::Reset() {
    Clear();
    probe = Probe::Unknown;
    copyImage = nullptr;
}

unsigned TextureRecycler::KeptName(const std::string& path, int wrap, int filter) const {
    auto it = kept.find(Key(path, wrap, filter));
    return it == kept.end() ? 0u : it->second.entry.textureName;
}
