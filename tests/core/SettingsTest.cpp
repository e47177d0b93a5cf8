// The player's settings file: written and read back, damaged files, folders
// that are missing or cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "core/Settings.h"
#include "platform/Files.h"

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own new temporary folder, so files from one test never reach another.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::MakeTempDir("tarnwick-settings"); }
    // Restores write permission first, so that rm -rf can remove anything a test left unwritable.
    // Errors from chmod are discarded.
    void TearDown() override { std::system(("chmod -R u+w " + dir + " 2>/dev/null; rm -rf " + dir).c_str()); }
    std::string dir;
};

TEST_F(SettingsFile, WhatIsSavedIsReadBack) {
    PlayerSettings changed;
    changed.fullscreen = true;
    changed.windowWidth = 1600;
    changed.windowHeight = 900;
    changed.muted = true;
    // One case with the defaults and one with every field changed, so a round trip cannot pass
    // just by leaving the defaults in place.
    const PlayerSettings cases[] = {PlayerSettings(), changed};
    for (const PlayerSettings& settings : cases) {
        // A folder that does not exist yet, two levels deep, is created.
        const Settings file(dir + "/new/tarnwick/settings.ini");
        ASSERT_TRUE(file.Save(settings));
        PlayerSettings read;
        // read starts with the opposite muted value, so the equality check proves Load overwrote
        // it from the file.
        read.muted = !settings.muted;
        EXPECT_TRUE(file.Load(&read));
        EXPECT_EQ(read, settings);
        // After a successful save, no file named after the path plus ".tmp" may remain beside it.
        EXPECT_FALSE(Platform::IsRegularFile(file.GetPath() + ".tmp")) << "no temporary file left behind";
    }
}

TEST_F(SettingsFile, MissingFileGivesTheDefaultsQuietly) {
    PlayerSettings read;
    // fullscreen is preset to true, so equality with the defaults shows that Load reset it even
    // though no file exists.
    read.fullscreen = true;
    EXPECT_TRUE(Settings(dir + "/none/settings.ini").Load(&read));
    EXPECT_EQ(read, PlayerSettings());
    // An empty path loads as a missing file does (success, defaults), but saving to it must return
    // false.
    EXPECT_TRUE(Settings("").Load(&read));
    EXPECT_FALSE(Settings("").Save(read)) << "no path: nothing is written";
}

// Every damaged file gives the defaults, as a whole: one bad value does not
// leave the others half applied.
TEST_F(SettingsFile, DamagedFilesGiveTheDefaults) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        PlayerSettings expected;
    };
    PlayerSettings muted;
    muted.muted = true;
    PlayerSettings small;
    small.windowWidth = 640;
    small.windowHeight = 480;
    // In "not a flag", a valid muted = 1 follows the bad line, so any partial apply would make
    // read differ from the defaults. The binary text is 21 bytes long: the 18-byte valid part,
    // then a NUL and two control bytes. The explicit length keeps the bytes after the NUL.
    const Case cases[] = {
        {"empty", "", true, PlayerSettings()},
        {"only some keys", "[sound]\nmuted = 1\n", true, muted},
        {"unknown keys and sections are ignored", "[sound]\nmuted=true\nvolume=7\n[extra]\nx=y\n", true, muted},
        {"comments", "; mine\n[window]\nwidth = 640 ; narrow\nheight = 480\n", true, small},
        {"not a flag", "[window]\nfullscreen = maybe\n[sound]\nmuted = 1\n", false, PlayerSettings()},
        {"not a number", "[window]\nwidth = wide\n", false, PlayerSettings()},
        {"number with a tail", "[window]\nwidth = 800px\n", false, PlayerSettings()},
        {"too small", "[window]\nwidth = 10\n", false, PlayerSettings()},
        {"too large", "[window]\nheight = 99999999999\n", false, PlayerSettings()},
        {"negative", "[window]\nheight = -768\n", false, PlayerSettings()},
        {"broken section line", "[window\nwidth = 800\n", false, PlayerSettings()},
        {"line without '='", "[window]\nfullscreen\n", false, PlayerSettings()},
        {"binary", std::string("[sound]\nmuted = 1\n\0\x01\x02", 21), false, PlayerSettings()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/settings.ini";
        // The temporary stream truncates, writes and closes within this statement, so the file is
        // complete before Load opens it.
        std::ofstream(path, std::ios::binary) << c.text;
        PlayerSettings read;
        // No case expects fullscreen true, so this preset shows that Load replaced every field, on
        // success and on failure alike.
        read.fullscreen = true;
        EXPECT_EQ(Settings(path).Load(&read), c.ok);
        EXPECT_EQ(read, c.expected);
    }
}

TEST_F(SettingsFile, FoldersThatCannotBeWrittenLoseOnlyTheSave) {
    struct Case {
        const char* name;
        std::string path;
    };
    // A regular file where the folder should be: no user, root included, can write there.
    std::ofstream(dir + "/blocker") << "x";
    const Case cases[] = {
        {"the folder is a file", dir + "/blocker/settings.ini"},
        {"a parent is a file", dir + "/blocker/tarnwick/settings.ini"},
        {"the file is a folder", dir + "/folder"},
    };
    // Makes a real folder at the path of the settings file itself, for the third case.
    mkdir((dir + "/folder").c_str(), 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings file(c.path);
        PlayerSettings settings;
        settings.muted = true;
        EXPECT_FALSE(file.Save(settings));
        PlayerSettings read;
        // Load's return value is not checked here; only that read ends up as the defaults after
        // the failed save.
        file.Load(&read);
        EXPECT_EQ(read, PlayerSettings());
    }
    // The failed saves must not have replaced or written into the file that blocks the folder
    // path.
    EXPECT_EQ(ReadText(dir + "/blocker"), "x") << "what was in the way is untouched";
}

TEST_F(SettingsFile, TheFolderFollowsTheEnvironment) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME first", "/x/config", "/h", "/x/config/tarnwick"},
        {"HOME's .config otherwise", nullptr, "/h", "/h/.config/tarnwick"},
        {"empty XDG_CONFIG_HOME counts as unset", "", "/h", "/h/.config/tarnwick"},
        {"neither", nullptr, nullptr, ""},
    };
    // setenv and unsetenv in the loop may invalidate these pointers, so their values are copied
    // into strings on the next line before anything changes.
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (c.home)
            setenv("HOME", c.home, 1);
        else
            unsetenv("HOME");
        // When both variables are unset the folder is empty, and ForPlayer's path is empty too,
        // which the MissingFile test shows means Save writes nothing.
        EXPECT_EQ(Platform::SettingsFolder(), c.folder);
        EXPECT_EQ(Settings::ForPlayer().GetPath(), c.folder.empty() ? "" : c.folder + "/settings.ini");
    }
    // Restores the variables as they were, so that later tests in the process see the real
    // environment.
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
