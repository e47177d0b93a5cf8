#pragma once
// Textures left over from the last scene store released, for the next scene
// to take instead of decoding the same pictures again. Going from one level to
// the next keeps most pictures (the marks, hearts, explosions), so the switch
// costs no decode, no upload and no copy.
//
// When a scene store is released, whatever the previous release left and
// nobody took is deleted, and the store hands each of its textures over to be
// kept here under (path, wrap, filter) instead of deleting it; the scene's
// objects are gone by then, so nothing draws with the names meanwhile. A scene
// store that misses a path takes the kept texture (when the file on disk is
// still the one it was decoded from) and owns it from then on. At most one
// scene's pictures are kept at a time.
// Main thread only, with the GL context current.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "draw/TextureStore.h"

class TextureRecycler {
public:
    static TextureRecycler& Instance();

    // Takes the entry's texture over: true when it is kept (the caller must
    // not delete it then); false when there is none, or the next scene does
    // not load its file (see KeepOnly).
    bool Keep(const TextureEntry& entry, const FileStamp& stamp);
    // Hands the kept texture for the path over to the caller: true and
    // *entry filled (wrap, filter, name and sizes as first decoded) when one is
    // kept for these settings and the file is unchanged. A kept texture whose
    // file changed is deleted.
    bool Take(const std::string& path, int wrap, int filter, const FileStamp& stamp, TextureEntry* entry);
    // The files (resolved paths) the next scene loads, when its scene knows
    // them: the next Keep calls keep only textures decoded from these, so no
    // copy of a picture the next scene does not use waits through it.
    // KeepAll: every texture again (the default).
    void KeepOnly(const std::vector<std::string>& files);
    void KeepAll() { wanted.clear(); }
    void Clear();  // deletes every kept texture

    size_t Count() const { return kept.size(); }
    // The kept texture's name, 0 when none is kept for these settings.
    unsigned KeptName(const std::string& path, int wrap, int filter) const;

private:
    TextureRecycler() = default;

    using Key = std::tuple<std::string, int, int>;
    struct Kept {
        TextureEntry entry;
        FileStamp stamp;
    };
    std::map<Key, Kept> kept;
    std::set<std::string> wanted;  // empty: every texture is kept
};
