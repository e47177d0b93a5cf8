#pragma once
// Pictures as OpenGL textures, kept in stores keyed by the requested path.
// One global store (owned by the engine, emptied at shutdown) and one store
// per scene (emptied when the scene releases its objects). A store owns its GL
// textures; planes only copy the names. Main thread only, with a current GL context.
#include <map>
#include <string>

struct TextureEntry {
    std::string path;
    int wrap = 0;
    int filter = 0;
    unsigned textureName = 0;  // 0 when the upload failed
    int width = 0;             // pixels, as decoded
    int height = 0;
    int halfWidth = 0;         // width / 2, integer division
    int halfHeight = 0;
};

class TextureStore {
public:
    // GL texture name (0 when the upload failed), or -1 when the file cannot be
    // loaded (no entry is made, the out sizes are left untouched).
    // A hit returns the stored entry whatever wrap and filter are asked.
    int Load(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet,
             bool drainErrors);
    void ReleaseAll();  // deletes every GL texture and empties the store
    const TextureEntry* Find(const std::string& path) const;
    size_t Count() const { return entries.size(); }
    int DecodeCount() const { return decodes; }  // files decoded so far

private:
    std::map<std::string, TextureEntry> entries;
    int decodes = 0;
};

// Largest picture side accepted before decoding; bigger headers are refused.
constexpr int kMaxPictureSide = 16384;

void InitImageLibrary();  // once, with the GL context current
void ShutdownImageLibrary();
// Uploads the bound decoded image; 0 on failure.
unsigned CreateTextureFromBoundImage(int wrap, int filter);

TextureStore& GlobalTextureStore();
int LoadTexture(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet);
void ReleaseAllTextures();

// Reads the picture's size from a PNG header without decoding; false when the
// file is not a PNG with a sane header.
bool ReadPngSize(const std::string& path, int* width, int* height);
// False when a PNG's chunks run past the end of the file or stop before IEND:
// DevIL's reader ignores the end of the file, so libpng would read stale data
// forever. True for a file that is not a PNG at all.
bool PngChunksComplete(const std::string& path);
