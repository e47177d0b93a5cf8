#pragma once
// Pictures as OpenGL textures, kept in stores keyed by the requested path.
// One global store (owned by the engine, emptied at shutdown) and one store
// per scene (emptied when the scene releases its objects). A store owns its GL
// textures; planes only copy the names. Main thread only, with a current GL context.
// A scene store hands its textures over to the TextureRecycler when it is
// released and takes from it on a miss, so the next scene does not decode
// the pictures the two share; the global store does neither.
#include <cstdint>
#include <map>
#include <string>

#include "draw/TexturePicture.h"

struct TextureEntry {
    std::string path;
    std::string file;  // the path resolved to the file it was decoded from
    int wrap = 0;
    int filter = 0;
    unsigned textureName = 0;  // 0 when the upload failed
    int width = 0;             // pixels, as decoded
    int height = 0;
    int halfWidth = 0;  // width / 2, integer division
    int halfHeight = 0;
    TextureLook look;  // what the drawing may take for granted about the pixels
};

// The file a texture was decoded from, as stat reports it: a recycled texture
// is only used while the file is still the same.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modifiedSeconds == o.modifiedSeconds &&
               modifiedNanoseconds == o.modifiedNanoseconds;
    }
};

class TextureStore {
public:
    // A scene store recycles its textures; the global store is made with false.
    explicit TextureStore(bool recycle = true) : recycles(recycle) {}
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // GL texture name (0 when the upload failed), or -1 when the file cannot be
    // loaded (no entry is made, the out sizes are left untouched). A file that
    // exists but does not decode (not a PNG, corrupt, too large: see PngImage)
    // gets one line on stderr unless `quiet`; a missing file gets none.
    // A hit returns the stored entry whatever wrap and filter are asked.
    int Load(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet);
    // Deletes every GL texture and empties the store (a scene store first
    // hands the recycler the textures it keeps).
    void ReleaseAll();
    const TextureEntry* Find(const std::string& path) const;
    // Whether an entry was decoded from this resolved file path.
    bool HoldsFile(const std::string& file) const;
    size_t Count() const { return entries.size(); }
    int DecodeCount() const { return decodes; }  // files decoded so far (recycled textures are not)

private:
    std::map<std::string, TextureEntry> entries;
    std::map<std::string, FileStamp> stamps;  // the file behind each entry, for the recycler
    int decodes = 0;
    bool recycles = true;
};

void InitImageLibrary();  // once, with the GL context current
void ShutdownImageLibrary();
// Uploads a decoded picture as a new RGBA8 texture, left bound, with the
// store's wrap and filter; 0 when the image is empty or the GL refuses it.
unsigned CreateTextureFromImage(const PngImage& image, int wrap, int filter);
// Deletes the entry's GL texture, and its picture's place in a page.
void DeleteTextureOf(const TextureEntry& entry);

// The look of the texture of that GL name while a store holds it (a default
// look for any other name).
const TextureLook& LookOfTexture(unsigned name);
// Packs the pictures loaded since the last call into pages (TexturePages);
// drawing calls it first. Leaves another texture bound.
void PackHeldPictures();

TextureStore& GlobalTextureStore();
int LoadTexture(const std::string& path, int wrap, int filter, int* halfWidth, int* halfHeight, bool quiet);
void ReleaseAllTextures();
