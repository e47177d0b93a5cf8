#include "Files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

namespace Platform {

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Finds a directory entry equal to `name` ignoring ASCII case; "" if none.
std::string FindEntryIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return "";
    std::string found;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

}  // namespace

std::string ResolvePath(const std::string& path) {
    if (path.empty() || Exists(path)) return path;
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    if (Exists(normal)) return normal;

    std::string resolved;
    size_t start = 0;
    if (!normal.empty() && normal[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= normal.size()) {
        size_t slash = normal.find('/', start);
        std::string part = normal.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            std::string candidate = resolved + part;
            if (!Exists(candidate)) {
                std::string dir = resolved.empty() ? "." : resolved;
                std::string match = FindEntryIgnoringCase(dir, part);
                if (match.empty()) return path;
                candidate = resolved + match;
            }
            resolved = candidate;
            if (slash != std::string::npos) resolved += "/";
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return resolved;
}

FILE* OpenDataFile(const std::string& path, const char* mode) { return std::fopen(ResolvePath(path).c_str(), mode); }

std::vector<DirEntry> ListDirectory(const std::string& dir) {
    std::vector<DirEntry> entries;
    std::string real = ResolvePath(dir);
    DIR* d = opendir(real.c_str());
    if (!d) return entries;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        DirEntry entry;
        entry.name = name;
        entry.isDirectory = stat((real + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back(entry);
    }
    closedir(d);
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace Platform
