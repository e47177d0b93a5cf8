/*
 * Gives the game one file layer over Windows, POSIX systems and the browser build: paths are
 * looked up case-insensitively, files are read whole or mapped, and files are replaced atomically.
 * ResolvePath tries the path as given, then with '/' separators, then walks it component by
 * component. Wherever a component is missing, it asks ListNames for a case-blind match. On Windows
 * each path is widened from UTF-8 to UTF-16 right at the system call. FileView holds either a
 * mapping or a private copy of a file. WriteFileAtomically writes a synced temporary beside the
 * target before moving it into place.
 */
#include "Files.h"

#ifdef _WIN32
// The build sets these for the GL headers; windows.h defines them itself.
#undef APIENTRY
#undef WINGDIAPI
#undef CALLBACK
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace Platform {

namespace {

#ifdef _WIN32

// The first call asks only for the UTF-16 length and the second fills a string of that length.
// Empty input or a failed conversion gives an empty string.
std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], n);
    return wide;
}

// The same two-pass scheme in the other direction, used for listed names and the APPDATA folder.
std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], n, nullptr, nullptr);
    return utf8;
}

// Names in a folder, "." and ".." left out; false when it cannot be listed.
bool ListNames(const std::string& dir, std::vector<std::string>* names) {
    WIN32_FIND_DATAW found;
    // An empty folder lists the working folder. FindExInfoBasic leaves out the short 8.3 names,
    // and the handle is closed only after a successful open.
    HANDLE h = FindFirstFileExW(Widen((dir.empty() ? std::string(".") : dir) + "\\*").c_str(), FindExInfoBasic, &found,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return false;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names->push_back(Narrow(name));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return true;
}

// Writes `contents` to a new file at `temp` and makes it durable.
bool WriteDurably(const std::wstring& temp, const std::string& contents) {
    // CREATE_ALWAYS truncates a temporary left behind by an earlier run.
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < contents.size()) {
        DWORD written = 0;
        // WriteFile takes a DWORD count, so the text goes out in chunks of at most 1 MiB. A call
        // that writes nothing counts as failure, which ends the loop instead of spinning.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size() - done, 1u << 20));
        ok = WriteFile(h, contents.data() + done, chunk, &written, nullptr) && written > 0;
        done += written;
    }
    ok = ok && FlushFileBuffers(h);
    // CloseHandle is evaluated first, so the handle is closed even after a failed write or flush.
    return CloseHandle(h) && ok;
}

#else

// Names in a folder, "." and ".." left out; false when it cannot be listed.
bool ListNames(const std::string& dir, std::vector<std::string>* names) {
    // Names come in readdir's order, which is unsorted; callers sort when they need to.
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names->push_back(name);
    }
    closedir(d);
    return true;
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" gives ".", so the rename's folder can be
// opened for fsync.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

#endif

bool Exists(const std::string& path) {
    FileInfo info;
    return GetFileInfo(path, &info);
}

// Only A-Z are folded, byte by byte, so bytes of multi-byte UTF-8 characters must match exactly:
// "Level2" equals "level2", but accented letters of different case do not.
bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Finds a directory entry equal to `name` ignoring ASCII case; "" if none.
std::string FindEntryIgnoringCase(const std::string& dir, const std::string& name) {
    std::vector<std::string> names;
    // A folder that cannot be listed yields no names and so no match. Among several case variants,
    // the first in listing order wins.
    ListNames(dir, &names);
    for (const std::string& candidate : names)
        if (EqualIgnoringAsciiCase(candidate, name)) return candidate;
    return "";
}

}  // namespace

// Example: "Data/Image/x.png" stored as "data/image/x.png" builds "data/", then "data/image/",
// then "data/image/x.png", each step checked with Exists. The first component with no match
// returns the original path unchanged.
std::string ResolvePath(const std::string& path) {
    if (path.empty() || Exists(path)) return path;
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    if (Exists(normal)) return normal;

    std::string resolved;
    size_t start = 0;
    // A leading slash keeps the result absolute; without it, the search starts in the working
    // folder.
    if (!normal.empty() && normal[0] == '/') {
        resolved = "/";
        start = 1;
    }
    // After a trailing slash, start equals normal.size() and gives one last empty part, which is
    // skipped before the loop ends.
    while (start <= normal.size()) {
        size_t slash = normal.find('/', start);
        std::string part = normal.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts from doubled slashes and "." parts are dropped, so a path that needs case
        // folding comes back without them.
        if (!part.empty() && part != ".") {
            std::string candidate = resolved + part;
            if (!Exists(candidate)) {
                std::string dir = resolved.empty() ? "." : resolved;
                std::string match = FindEntryIgnoringCase(dir, part);
                if (match.empty()) return path;
                candidate = resolved + match;
            }
            resolved = candidate;
            // A separator is appended only when another component follows, so "a/b/" keeps its
            // trailing slash and "a/b" gains none.
            if (slash != std::string::npos) resolved += "/";
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return resolved;
}

FILE* OpenDataFile(const std::string& path, const char* mode) { return OpenFile(ResolvePath(path), mode); }

// Each entry is checked with GetFileInfo, so a name that vanished meanwhile is listed as no
// directory. Sorting compares bytes, which puts uppercase names before lowercase ones.
std::vector<DirEntry> ListDirectory(const std::string& dir) {
    std::vector<DirEntry> entries;
    const std::string real = ResolvePath(dir);
    std::vector<std::string> names;
    ListNames(real, &names);
    for (const std::string& name : names) {
        FileInfo info;
        DirEntry entry;
        entry.name = name;
        entry.isDirectory = GetFileInfo(real + "/" + name, &info) && info.isDirectory;
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

bool IsRegularFile(const std::string& path) {
    FileInfo info;
    return GetFileInfo(ResolvePath(path), &info) && info.isRegular;
}

#ifdef _WIN32

bool GetFileInfo(const std::string& path, FileInfo* info) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    // Device entries are not counted as regular files. The size is joined from two 32-bit halves:
    // high 1 and low 0 give 4 GiB.
    if (path.empty() || !GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return false;
    const bool directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    info->isDirectory = directory;
    info->isRegular = !directory && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    info->size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    // FILETIME counts 100 ns steps from 1601-01-01.
    const uint64_t ticks =
        (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    info->modifiedNs = (static_cast<int64_t>(ticks) - 116444736000000000LL) * 100;
    return true;
}

FILE* OpenFile(const std::string& path, const char* mode) {
    if (path.empty() || !mode) return nullptr;
    // The mode is widened too, because _wfopen takes both arguments as UTF-16.
    return _wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    // A temporary beside the file, flushed to the disk, then moved over the
    // old one in one step (rename() refuses an existing target here). A
    // temporary left behind by a kill is overwritten by the next write.
    const std::wstring target = Widen(path);
    const std::wstring temp = Widen(path + ".tmp");
    // Checked before anything is created, so an empty path writes nothing.
    if (target.empty()) return false;
    if (!WriteDurably(temp, text) ||
        !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // On either failure the temporary is deleted, and false is returned.
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

bool IsFolderWritable(const std::string& dir) {
    // The process id in the probe name keeps running copies apart. CREATE_NEW refuses an existing
    // file, and delete-on-close removes the probe as the handle closes.
    const std::wstring probe =
        Widen((dir.empty() ? std::string(".") : dir) + "/.tarnwick-write-" + std::to_string(GetCurrentProcessId()));
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool EnterProgramFolder() {
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        // GetModuleFileNameW truncates silently, and a result that fills the buffer may be cut. So
        // the buffer doubles (260, 520, 1040, ...) until the name fits with room to spare.
        const DWORD n = GetModuleFileNameW(nullptr, &exe[0], static_cast<DWORD>(exe.size()));
        if (n == 0) return false;
        if (n < exe.size()) {
            exe.resize(n);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    const size_t slash = exe.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    // The folder keeps its trailing separator: "C:\Games\x.exe" gives "C:\Games\".
    return SetCurrentDirectoryW(exe.substr(0, slash + 1).c_str()) != 0;
}

std::string SettingsFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    // An unset or empty APPDATA gives "", which MakeFolders rejects, so UserDataFolder also
    // returns "".
    return appData && *appData ? Narrow(appData) + "\\Tarnwick" : "";
}

bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return false;
    FileInfo info;
    // An existing entry ends the recursion: true only for a folder, so a file in the way fails.
    if (GetFileInfo(folder, &info)) return info.isDirectory;
    const size_t slash = folder.find_last_of("/\\");
    // Stop at a drive ("C:") or the root; those exist or cannot be made.
    if (slash != std::string::npos && slash > 0 && folder[slash - 1] != ':' && !MakeFolders(folder.substr(0, slash)))
        return false;
    // Parents are made first. ERROR_ALREADY_EXISTS is accepted, so a folder that appeared
    // meanwhile still counts.
    return CreateDirectoryW(Widen(folder).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::string UserDataFolder() {
    const std::string folder = SettingsFolder();
    return !folder.empty() && MakeFolders(folder) ? folder : "";
}

#else

bool GetFileInfo(const std::string& path, FileInfo* info) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) return false;
    info->isDirectory = S_ISDIR(st.st_mode);
    info->isRegular = S_ISREG(st.st_mode);
    info->size = static_cast<int64_t>(st.st_size);
    info->modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    info->device = static_cast<uint64_t>(st.st_dev);
    info->inode = static_cast<uint64_t>(st.st_ino);
    return true;
}

FILE* OpenFile(const std::string& path, const char* mode) {
    if (path.empty() || !mode) return nullptr;
    return std::fopen(path.c_str(), mode);
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    // Never truncate the file in place: write a temporary file beside it, make
    // it durable, then rename it over the old one, which is atomic. A kill at
    // any point leaves either the old file or the new one; a temporary left
    // behind is overwritten by the next write.
    const std::string temp = path + ".tmp";
    // O_TRUNC reuses a temporary left by a kill, and O_NOFOLLOW makes open fail when that name is
    // a symbolic link. 0666 is narrowed by the umask unless fchmod copies an old regular file's
    // permission bits.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    struct stat old;
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);

    bool ok = true;
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried. Any other error, or a zero-byte write, ends
        // the loop as a failure.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    // close is called even after a failed write or fsync, and an error from close also fails the
    // write.
    ok = close(fd) == 0 && ok;
    // The rename comes only after the data is synced, so the target never names a half-written
    // file.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable. The new text is already in place,
    // so a folder that cannot be synced does not make the write a failure.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    // In the browser build this hands the files to persistent storage; elsewhere it does nothing.
    PersistPlayerFiles();
    return true;
}

bool IsFolderWritable(const std::string& dir) {
    std::string probe = (dir.empty() ? std::string(".") : dir) + "/.tarnwick-write-XXXXXX";
    // mkstemp replaces XXXXXX with a unique suffix and creates the file exclusively. The probe is
    // unlinked at once.
    const int fd = mkstemp(&probe[0]);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool EnterProgramFolder() { return true; }

std::string UserDataFolder() { return ""; }

std::string SettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty variable counts as unset, so the next choice is tried.
    if (config && *config) return std::string(config) + "/tarnwick";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/tarnwick";
    return "";
}

bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return false;
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t slash = folder.find_last_of('/');
    // slash > 0 stops at the root: "/a/b" recurses to "/a" and stops there, while a relative path
    // recurses down to its first component.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
    // EEXIST is accepted for a folder that appeared after the stat above.
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

#endif

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes) {
    bytes->clear();
    FILE* file = OpenFile(path, "rb");
    if (!file) return false;
    // Room for the whole file at once: grown chunk by chunk, a vector ends
    // up to twice the file's size, and fonts stay in memory as read. Only a
    // regular file has a size to go by (a folder opens, then fails to read).
    FileInfo info;
    // The reserve is capped at 1 << 28 bytes (256 MiB). Larger files still load, growing as they
    // are read, and a size of 0 reserves nothing.
    const int64_t kMaxReserve = int64_t{1} << 28;
    if (GetFileInfo(path, &info) && info.isRegular && info.size > 0 && info.size <= kMaxReserve)
        bytes->reserve(static_cast<size_t>(info.size));
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) bytes->clear();
    return ok;
}

// Delegates to move assignment. The members start empty, so the Close it calls releases nothing.
FileView::FileView(FileView&& other) noexcept { *this = std::move(other); }

FileView& FileView::operator=(FileView&& other) noexcept {
    if (this != &other) {
        Close();
        data = other.data;
        size = other.size;
        // Moving the vector moves its heap buffer, so data, which points into that buffer in the
        // copy case, stays valid for the new owner.
        copy = std::move(other.copy);
        // The source is emptied so that its destructor unmaps and frees nothing.
        other.data = nullptr;
        other.size = 0;
        other.copy.clear();
    }
    return *this;
}

#if defined(__EMSCRIPTEN__)

bool FileView::Open(const std::string& path) {
    Close();
    // There is no mapping here, so the file is read into copy. An empty file fails, as it does
    // where files are mapped.
    if (!ReadWholeFile(path, &copy) || copy.empty()) {
        copy.clear();
        return false;
    }
    data = copy.data();
    size = copy.size();
    return true;
}

void FileView::Close() {
    copy.clear();
    // shrink_to_fit asks to return the capacity, which clear alone keeps.
    copy.shrink_to_fit();
    data = nullptr;
    size = 0;
}

#elif defined(_WIN32)

bool FileView::Open(const std::string& path) {
    Close();
    HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER length;
    // Only a non-empty disk file is mapped. A zero-length file cannot be mapped, and the SIZE_MAX
    // check keeps the length within size_t.
    const bool sized = GetFileSizeEx(file, &length) && length.QuadPart > 0 &&
                       static_cast<uint64_t>(length.QuadPart) <= SIZE_MAX && GetFileType(file) == FILE_TYPE_DISK;
    HANDLE mapping = sized ? CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr) : nullptr;
    CloseHandle(file);
    if (!mapping) return false;
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    CloseHandle(mapping);  // the view keeps the mapping
    if (!view) return false;
    data = static_cast<const unsigned char*>(view);
    size = static_cast<size_t>(length.QuadPart);
    return true;
}

void FileView::Close() {
    if (data) UnmapViewOfFile(data);
    data = nullptr;
    size = 0;
}

#else

bool FileView::Open(const std::string& path) {
    Close();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool sized =
        fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && static_cast<uint64_t>(st.st_size) <= SIZE_MAX;
    // A failed size check skips mmap and reports MAP_FAILED, so both failures take one path.
    void* view = sized ? mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);  // the mapping keeps the file
    if (view == MAP_FAILED) return false;
    data = static_cast<const unsigned char*>(view);
    size = static_cast<size_t>(st.st_size);
    return true;
}

void FileView::Close() {
    // munmap is given the length that was mapped, which size still holds.
    if (data) munmap(const_cast<unsigned char*>(data), size);
    data = nullptr;
    size = 0;
}

#endif

void PersistPlayerFiles() {
#ifdef __EMSCRIPTEN__
    // FS.syncfs(false, ...) copies the in-memory file system to the browser's persistent storage.
    // It returns before the copy ends, and the callback logs the outcome.
    emscripten_run_script(
        "FS.syncfs(false, function (error) {"
        "  if (error) console.error('tarnwick: cannot store the player files: ' + error);"
        "  else console.log('tarnwick: player files stored');"
        "});");
#endif
}

}  // namespace Platform
