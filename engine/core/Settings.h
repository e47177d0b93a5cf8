#pragma once
// Settings: the player's remembered choices (fullscreen, the window's size,
// muted) in a small text file, settings.ini in the per-user settings folder:
//
//   [window]
//   fullscreen = 0
//   width = 1024
//   height = 768
//   [sound]
//   muted = 0
//
// Keys may come in any order and be missing (then they keep their defaults);
// unknown keys and sections are ignored, so a newer file reads in an older game.
#include <string>

struct PlayerSettings {
    bool fullscreen = false;
    int windowWidth = 1024;  // the windowed client size, window coordinates
    int windowHeight = 768;
    bool muted = false;

    bool operator==(const PlayerSettings& other) const;
    bool operator!=(const PlayerSettings& other) const { return !(*this == other); }
};

class Settings {
public:
    // Window sizes outside these bounds are refused as damage.
    static constexpr int kMinWindowSize = 320;
    static constexpr int kMaxWindowSize = 16384;

    // A file at `path`; an empty path reads defaults and writes nothing.
    explicit Settings(std::string path);
    // The file in Platform::SettingsFolder(), or an empty path when there is none.
    static Settings ForPlayer();

    const std::string& GetPath() const { return path; }

    // Fills `out`. A missing file gives the defaults and true. A file that
    // cannot be read or does not parse (bad syntax, a value that is not a
    // 0/1 flag or a size in bounds) gives the defaults, one line on standard
    // error, and false.
    bool Load(PlayerSettings* out) const;
    // Writes every setting, creating the folder when it is missing, by an
    // atomic replace. False when the folder or file cannot be written (the
    // old file, if any, is untouched).
    bool Save(const PlayerSettings& settings) const;

    // The file's text for `settings`, and the parse of a text (false on damage).
    static std::string Format(const PlayerSettings& settings);
    static bool Parse(const std::string& text, PlayerSettings* out);

private:
    std::string path;
};
