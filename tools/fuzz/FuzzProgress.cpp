// The progress file reader: any bytes must read as the leading integer that
// "%d" would find, or 0 when there is none or it does not fit an int; the file
// reader must agree with the text parser, and a written value must read back.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LevelProgress.h"

namespace {

// The expected value, from the C library's own conversion.
int Expected(const std::string& text) {
    const std::string upToNul = text.c_str();  // the parser stops at a NUL like any non-digit
    size_t i = 0;
    while (i < upToNul.size() && std::string(" \t\n\v\f\r").find(upToNul[i]) != std::string::npos) ++i;
    size_t j = i;
    if (j < upToNul.size() && (upToNul[j] == '+' || upToNul[j] == '-')) ++j;
    if (j >= upToNul.size() || upToNul[j] < '0' || upToNul[j] > '9') return 0;
    errno = 0;
    const long long v = std::strtoll(upToNul.c_str() + i, nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}

const std::string& WorkFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/tarnwick-fuzz-progressXXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        return std::string(made);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int parsed = ParseLevelProgress(text);
    if (parsed != Expected(text)) {
        std::fprintf(stderr, "ParseLevelProgress gave %d, expected %d\n", parsed, Expected(text));
        std::abort();
    }

    const std::string path = WorkFolder() + "/Level.txt";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    if (ReadLevelProgressFile(path) != parsed) {
        std::fprintf(stderr, "ReadLevelProgressFile disagrees with ParseLevelProgress (%d)\n", parsed);
        std::abort();
    }
    // Every value the game can hold survives a write and a read.
    if (size % 16 == 0) {
        if (!WriteLevelProgressFile(path, parsed) || ReadLevelProgressFile(path) != parsed) std::abort();
    }
    return 0;
}
