#include "LevelProgress.h"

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

// Where the game keeps the progress: "Data/Text/Level.txt" (found ignoring
// case), unless the platform has a per-user folder and the game's Data/Text
// cannot be written (Windows, unpacked under Program Files): then Level.txt in
// that user folder.
std::string FindProgressPath() {
    const std::string path = kLevelProgressPath;
    const size_t slash = path.find_last_of('/');
    const std::string folder = Platform::ResolvePath(path.substr(0, slash));
    const std::string user = Platform::UserDataFolder();
    if (!user.empty() && !Platform::IsFolderWritable(folder)) return user + path.substr(slash);
    // The existing file found ignoring case, else "Level.txt" in the folder found ignoring case.
    const std::string resolved = Platform::ResolvePath(path);
    Platform::FileInfo info;
    if (Platform::GetFileInfo(resolved, &info)) return resolved;
    return folder + path.substr(slash);
}

}  // namespace

int ParseLevelProgress(const std::string& text) {
    size_t i = 0;
    return ParseLeadingInt([&]() -> int { return i < text.size() ? static_cast<unsigned char>(text[i++]) : EOF; });
}

int ReadLevelProgressFile(const std::string& path) {
    FILE* file = Platform::OpenFile(path, "r");
    if (!file) return 0;
    // A folder opens but reads nothing, so it counts as an empty file.
    const int value = ParseLeadingInt([file] { return std::fgetc(file); });
    std::fclose(file);
    return value;
}

bool WriteLevelProgressFile(const std::string& path, int value) {
    return Platform::WriteFileAtomically(path, std::to_string(value));
}

std::string LevelProgressPath() { return FindProgressPath(); }

int ReadLevelProgress() { return ReadLevelProgressFile(FindProgressPath()); }

bool WriteLevelProgress(int value) {
    if (!WriteLevelProgressFile(FindProgressPath(), value)) return false;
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
