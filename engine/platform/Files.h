#pragma once
// Data files: the game's paths mix cases as a Windows file system allows
// ("data/image/Mouse/...", "Data/Image/Game/level2/1.png"). Every data file is
// resolved case-insensitively, component by component, when the exact path
// does not exist.
#include <cstdio>
#include <string>
#include <vector>

namespace Platform {

// The existing path that matches `path` ignoring case, or `path` itself when
// none matches (so that callers fail on the path they asked for).
std::string ResolvePath(const std::string& path);
FILE* OpenDataFile(const std::string& path, const char* mode);

struct DirEntry {
    std::string name;
    bool isDirectory = false;
};
// Entries of a folder (resolved case-insensitively), sorted by name; empty when absent.
std::vector<DirEntry> ListDirectory(const std::string& dir);

bool IsRegularFile(const std::string& path);

// The per-user folder for the game's settings: $XDG_CONFIG_HOME/tarnwick,
// else $HOME/.config/tarnwick (%APPDATA%\Tarnwick on Windows); "" when none
// of those variables is set. The folder may not exist yet.
std::string SettingsFolder();
// Creates a folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);
// Replaces `path` with `text` so that a crash leaves the old file or the new
// one, never a mix: a temporary file beside it, flushed to disk, renamed over
// it. False (the old file untouched) when any step fails.
bool WriteFileAtomically(const std::string& path, const std::string& text);
// Makes the player's files (settings, progress) outlive the program after a
// write. In the browser they live in memory until handed to the browser's
// storage, which finishes later ("tarnwick: player files stored" on the
// console); on the desktop the writes are durable already and this does nothing.
void PersistPlayerFiles();

}  // namespace Platform
