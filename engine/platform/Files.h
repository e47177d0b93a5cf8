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

}  // namespace Platform
