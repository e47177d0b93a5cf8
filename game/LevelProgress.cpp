#include "LevelProgress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>

#include "platform/Files.h"

const char* const kLevelProgressPath = "Data/Text/Level.txt";

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The leading integer of a character source, as "%d" would read it, but with
// a number out of range (where "%d" is undefined) giving 0. `next` returns the
// next character or EOF; reading stops at the first character after the number.
template <class Next>
int ParseLeadingInt(Next next) {
    int c = next();
    while (IsSpace(c)) c = next();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = next();
    }
    if (c < '0' || c > '9') return 0;
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t magnitude = 0;
    for (; c >= '0' && c <= '9'; c = next()) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return 0;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Where the game's progress file is written: the existing file found ignoring
// case, else "Level.txt" in the folder found ignoring case.
std::string ProgressPathForWrite() {
    const std::string resolved = Platform::ResolvePath(kLevelProgressPath);
    struct stat st;
    if (stat(resolved.c_str(), &st) == 0) return resolved;
    const std::string path = kLevelProgressPath;
    const size_t slash = path.find_last_of('/');
    return Platform::ResolvePath(path.substr(0, slash)) + path.substr(slash);
}

}  // namespace

int ParseLevelProgress(const std::string& text) {
    size_t i = 0;
    return ParseLeadingInt([&]() -> int { return i < text.size() ? static_cast<unsigned char>(text[i++]) : EOF; });
}

int ReadLevelProgressFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return 0;
    // A folder opens but reads nothing, so it counts as an empty file.
    const int value = ParseLeadingInt([file] { return std::fgetc(file); });
    std::fclose(file);
    return value;
}

bool WriteLevelProgressFile(const std::string& path, int value) {
    // Never truncate the file in place: write a temporary file beside it, make
    // it durable, then rename it over the old one, which is atomic. A kill at
    // any point leaves either the old file or the new one; a temporary left
    // behind is overwritten by the next write.
    const std::string temp = path + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    struct stat old;
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);

    FILE* file = fdopen(fd, "w");
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    bool ok = std::fprintf(file, "%d", value) > 0;
    ok = std::fflush(file) == 0 && ok;
    ok = ok && fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable. The new value is already in place, so a
    // folder that cannot be synced does not make the write a failure.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

int ReadLevelProgress() { return ReadLevelProgressFile(Platform::ResolvePath(kLevelProgressPath)); }

bool WriteLevelProgress(int value) {
    if (!WriteLevelProgressFile(ProgressPathForWrite(), value)) return false;
    Platform::PersistPlayerFiles();
    return true;
}

int RaiseLevelProgress(int level) {
    const int stored = ReadLevelProgress();
    if (stored >= level) return stored;
    WriteLevelProgress(level);  // a failed write is not reported; the value is simply not stored
    return level;
}

int NormalizeLevelProgress() {
    const int stored = ReadLevelProgress();
    if (stored < 0) WriteLevelProgress(0);
    return stored;
}
