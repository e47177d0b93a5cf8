#pragma once
// Data files: the game's paths mix cases as a Windows file system allows
// ("data/image/Mouse/...", "Data/Image/Game/level2/1.png"). Every data file is
// resolved case-insensitively, component by component, when the exact path
// does not exist (on Windows the file system itself ignores case, so the
// exact path is found at once).
//
// Paths are UTF-8 everywhere in the game; on Windows they become UTF-16 at the
// system calls, never the ANSI code page. '/' and '\' both separate folders.
#include <cstdint>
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

// --- Paths taken as they are (no case resolution) ---------------------------

struct FileInfo {
    bool isDirectory = false;
    bool isRegular = false;
    int64_t size = 0;        // bytes
    int64_t modifiedNs = 0;  // last write, nanoseconds since the Unix epoch
    uint64_t device = 0;     // with `inode`, which file this is (0 on Windows)
    uint64_t inode = 0;
};
// False when nothing exists at `path`.
bool GetFileInfo(const std::string& path, FileInfo* info);
FILE* OpenFile(const std::string& path, const char* mode);
// The whole file into `bytes`; false (and `bytes` empty) when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes);

// A whole file seen in memory, read-only, without reading it in: the system
// maps it, so only the pages that are read take memory, and being the file's
// own pages they can be dropped again. For a large file read here and there
// for as long as the program runs (a font). Where files cannot be mapped (the
// browser) the file is read whole. The file must not shrink while it is seen.
class FileView {
public:
    FileView() = default;
    ~FileView() { Close(); }
    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    // False (and nothing seen) when `path` is no regular file, is empty or
    // cannot be read.
    bool Open(const std::string& path);
    void Close();
    const unsigned char* Data() const { return data; }
    size_t Size() const { return size; }

private:
    const unsigned char* data = nullptr;
    size_t size = 0;
    std::vector<unsigned char> copy;  // the bytes, where the file is read instead
};

// Replaces `path` with `text` so that a crash, a kill or a full disk leaves
// the old file or the new one, never a mix: a temporary file beside it,
// flushed to disk, moved over it in one step (rename, or MoveFileExW on
// Windows, where rename refuses an existing target). The new file keeps the
// old one's permissions. False (the old file untouched) when any step fails.
bool WriteFileAtomically(const std::string& path, const std::string& text);
// Makes the player's files (settings, progress) outlive the program after a
// write. In the browser they live in memory until handed to the browser's
// storage, which finishes later ("tarnwick: player files stored" on the
// console); on the desktop the writes are durable already and this does nothing.
void PersistPlayerFiles();

// True when a new file can be created in `dir` (tried, not guessed).
bool IsFolderWritable(const std::string& dir);

// --- Where the program and the player's files live --------------------------

// Windows: makes the folder holding the executable the working folder, so that
// Data/ beside the program is found whatever folder it was started from (a
// shortcut, a command prompt elsewhere). Elsewhere the working folder is kept:
// the Linux launcher chooses it. False when the folder cannot be entered.
bool EnterProgramFolder();

// Windows: the settings folder (%APPDATA%\Tarnwick), created when missing,
// for the player's progress when the game's own Data/Text cannot be written
// (unpacked under Program Files). "" elsewhere and when there is no such
// folder: the working folder's Data/ is the player's (the Linux launcher
// gives each player one).
std::string UserDataFolder();

// The per-user folder for the game's settings: $XDG_CONFIG_HOME/tarnwick,
// else $HOME/.config/tarnwick (%APPDATA%\Tarnwick on Windows); "" when none
// of those variables is set. The folder may not exist yet.
std::string SettingsFolder();
// Creates a folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);

}  // namespace Platform
