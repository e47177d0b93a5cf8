/*
 * Reads and writes the player's settings file. Load reads at most 64 KiB, hands the text to Parse,
 * and falls back to the defaults on any failure. Parse runs inih over the text, and OnEntry stores
 * each known key into a fresh PlayerSettings. Save writes the text from Format, first creating the
 * file's folder.
 */
#include "core/Settings.h"

#include <ini.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Files.h"

namespace {

// Only "0", "false", "1" and "true" are accepted; "yes" or "TRUE" returns 0 to inih, so the whole
// file counts as damaged.
bool ParseFlag(const char* value, bool* out) {
    if (std::strcmp(value, "0") == 0 || std::strcmp(value, "false") == 0) {
        *out = false;
        return true;
    }
    if (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0) {
        *out = true;
        return true;
    }
    return false;
}

bool ParseSize(const char* value, int* out) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(value, &end, 10);
    // end == value refuses an empty value, *end != '\0' refuses trailing text such as "800px", and
    // errno catches overflow of long.
    if (end == value || *end != '\0' || errno != 0) return false;
    if (n < Settings::kMinWindowSize || n > Settings::kMaxWindowSize) return false;
    *out = static_cast<int>(n);
    return true;
}

// inih's handler: nonzero to go on, zero to report the line as an error.
int OnEntry(void* user, const char* section, const char* name, const char* value) {
    auto* s = static_cast<PlayerSettings*>(user);
    if (std::strcmp(section, "window") == 0) {
        if (std::strcmp(name, "fullscreen") == 0) return ParseFlag(value, &s->fullscreen);
        if (std::strcmp(name, "width") == 0) return ParseSize(value, &s->windowWidth);
        if (std::strcmp(name, "height") == 0) return ParseSize(value, &s->windowHeight);
    } else if (std::strcmp(section, "sound") == 0) {
        if (std::strcmp(name, "muted") == 0) return ParseFlag(value, &s->muted);
    }
    // Unknown keys and sections return 1, so inih skips them and goes on.
    return 1;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A path without a slash, such as "settings.ini", gets "." as its folder.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

bool PlayerSettings::operator==(const PlayerSettings& o) const {
    return fullscreen == o.fullscreen && windowWidth == o.windowWidth && windowHeight == o.windowHeight &&
           muted == o.muted;
}

Settings::Settings(std::string filePath) : path(std::move(filePath)) {}

Settings Settings::ForPlayer() {
    const std::string folder = Platform::SettingsFolder();
    // An empty folder gives an empty path, so Load returns defaults and Save writes nothing.
    return Settings(folder.empty() ? "" : folder + "/settings.ini");
}

std::string Settings::Format(const PlayerSettings& s) {
    return "[window]\nfullscreen = " + std::to_string(s.fullscreen ? 1 : 0) +
           "\nwidth = " + std::to_string(s.windowWidth) + "\nheight = " + std::to_string(s.windowHeight) +
           "\n\n[sound]\nmuted = " + std::to_string(s.muted ? 1 : 0) + "\n";
}

bool Settings::Parse(const std::string& text, PlayerSettings* out) {
    PlayerSettings parsed;
    // The text parses into a local, so a file that fails halfway leaves no partial values in out.
    if (ini_parse_string(text.c_str(), &OnEntry, &parsed) != 0) {
        *out = PlayerSettings();
        return false;
    }
    *out = parsed;
    return true;
}

bool Settings::Load(PlayerSettings* out) const {
    *out = PlayerSettings();
    if (path.empty()) return true;
    FILE* file = Platform::OpenFile(path, "rb");
    if (!file) {
        // A missing file is the normal first run, not an error.
        if (errno == ENOENT) return true;
        std::fprintf(stderr, "Tarnwick: cannot read %s (%s); using the default settings\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < 65536) text.append(buffer, n);
    const bool readError = std::ferror(file) != 0;  // a folder opens but does not read
    std::fclose(file);
    // ini_parse_string reads a C string, so an embedded NUL would silently cut the text short.
    if (readError || text.size() >= 65536 || text.find('\0') != std::string::npos) {
        std::fprintf(stderr, "Tarnwick: cannot read %s; using the default settings\n", path.c_str());
        return false;
    }
    if (!Parse(text, out)) {
        std::fprintf(stderr, "Tarnwick: %s is damaged; using the default settings\n", path.c_str());
        return false;
    }
    return true;
}

bool Settings::Save(const PlayerSettings& settings) const {
    if (path.empty()) return false;
    if (!Platform::MakeFolders(FolderOf(path))) return false;
    return Platform::WriteFileAtomically(path, Format(settings));
}
