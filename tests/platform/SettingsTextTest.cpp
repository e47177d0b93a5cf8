// The settings file's text reads the same in every build: Linux parses it with
// Debian's libinih, the Windows build with its own INI reader.
#include <gtest/gtest.h>

#include <string>

#include "core/Settings.h"

// Each row parses one text and checks both the result and three fields, also when parsing fails:
// after a failed parse the fields must still hold their defaults (windowed, width 1024, not
// muted), not half-read values.
TEST(SettingsText, EveryBuildReadsTheSameFile) {
    struct Case {
        const char* label;
        std::string text;
        bool ok;
        bool fullscreen;
        int width;
        bool muted;
    };
    // The first row reads back what Format itself writes; width 100 is refused as out of range,
    // and 1024 stays.
    const Case cases[] = {
        {"as written", Settings::Format({true, 800, 600, true}), true, true, 800, true},
        {"Windows line ends, byte order mark",
         "\xEF\xBB\xBF[window]\r\nfullscreen = 1\r\nwidth = 640\r\n[sound]\r\nmuted = 1\r\n", true, true, 640, true},
        {"comments, colons, spaces", "; a comment\n# another\n[window]\n  width:  900  ; inline\n", true, false, 900,
         false},
        {"unknown names and sections", "[other]\nx = 1\n[window]\nshade = 3\n", true, false, 1024, false},
        {"a line that is no pair", "[window]\nfullscreen\n", false, false, 1024, false},
        {"an unclosed section", "[window\nwidth = 700\n", false, false, 1024, false},
        {"a value out of range", "[window]\nwidth = 100\n", false, false, 1024, false},
        {"empty", "", true, false, 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh object for each row, so any default seen comes from PlayerSettings and not from
        // an earlier row.
        PlayerSettings read;
        EXPECT_EQ(Settings::Parse(c.text, &read), c.ok);
        EXPECT_EQ(read.fullscreen, c.fullscreen);
        EXPECT_EQ(read.windowWidth, c.width);
        EXPECT_EQ(read.muted, c.muted);
    }
}
