/*
 * Keeps each handed-over texture in a map under (path, wrap, filter) with its file's stamp. Keep
 * overwrites the slot after deleting whatever it held. Take removes the slot whether it hands the
 * texture over or deletes it as stale. KeepOnly narrows which files the following Keep calls
 * accept.
 */
#include "draw/TextureRecycler.h"

TextureRecycler& TextureRecycler::Instance() {
    // Never destroyed: scene stores may still be released during static destruction.
    static TextureRecycler* recycler = new TextureRecycler;
    return *recycler;
}

bool TextureRecycler::Keep(const TextureEntry& entry, const FileStamp& stamp) {
    if (entry.textureName == 0) return false;
    if (!wanted.empty() && wanted.count(entry.file) == 0) return false;
    // A new slot's default entry has name 0, so deleting it does nothing; an old slot's texture is
    // deleted before it is replaced.
    Kept& slot = kept[Key(entry.path, entry.wrap, entry.filter)];
    DeleteTextureOf(slot.entry);
    slot.entry = entry;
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
        DeleteTextureOf(it->second.entry);
    }
    kept.erase(it);
    return unchanged;
}

void TextureRecycler::KeepOnly(const std::vector<std::string>& files) {
    wanted = std::set<std::string>(files.begin(), files.end());
}

void TextureRecycler::Clear() {
    for (auto& kv : kept) DeleteTextureOf(kv.second.entry);
    kept.clear();
}

unsigned TextureRecycler::KeptName(const std::string& path, int wrap, int filter) const {
    auto it = kept.find(Key(path, wrap, filter));
    return it == kept.end() ? 0u : it->second.entry.textureName;
}
