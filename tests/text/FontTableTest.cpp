/*
 * Tests the font table: scanning Data/Font from a working directory, loading single files by path,
 * and what drawing and measuring do with an unknown font name. The fixture requires a GL context
 * and owns a temporary directory. Each test unloads the names it loaded, so they do not carry over
 * into later tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TextTestSupport.h"
#include "text/FontTable.h"

namespace fs = std::filesystem;

namespace {

class FontTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)"; }
    kivtest::TempDir dir;
};

// Runs the scan with `root` as the working directory, as the game does.
int ScanFontsIn(const std::string& root) {
    // The scan finds Data/Font relative to the working directory, so the test root is made current
    // only for the scan and the previous directory is put back.
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    const int loaded = LoadFontDirectory();
    fs::current_path(previous);
    return loaded;
}

}  // namespace

TEST_F(FontTableTest, DirectoryScanLoadsOnlyTheFourFontExtensions) {
    // Gothic and Bold copy the two font faces, Junk is a text file with a font extension, Dangling
    // is a symlink to a missing file, and Folder is a directory named like a font.
    enum Source { Gothic, Bold, Junk, Dangling, Folder };
    struct Case {
        const char* file;
        Source source;
        const char* name;  // the table entry expected, or null when skipped
        const char* path;  // the file the entry must come from
    };
    // Listed in enumeration (name) order: tkSame.ttf comes after tkSame.otf and replaces it.
    const Case cases[] = {
        {"tkColl.ttc", Gothic, nullptr, nullptr},
        {"tkDir.ttf", Folder, nullptr, nullptr},
        {"tkJunk.ttf", Junk, nullptr, nullptr},
        {"tkLower.otf", Gothic, "tkLower", "Data/Font/tkLower.otf"},
        {"tkMissing.ttf", Dangling, nullptr, nullptr},
        {"tkMixed.Ttf", Gothic, nullptr, nullptr},
        {"tkSame.otf", Bold, nullptr, nullptr},
        {"tkSame.ttf", Gothic, "tkSame", "Data/Font/tkSame.ttf"},
        {"tkUpper.TTF", Gothic, "tkUpper", "Data/Font/tkUpper.TTF"},
    };
    const fs::path fonts = fs::path(dir.path) / "Data" / "Font";
    fs::create_directories(fonts);
    for (const Case& c : cases) {
        const fs::path target = fonts / c.file;
        switch (c.source) {
            case Gothic:
                fs::copy_file(kivtest::kGothic, target);
                break;
            case Bold:
                fs::copy_file(kivtest::kGothicBold, target);
                break;
            case Junk:
                std::ofstream(target) << "not a font, only text\n";
                break;
            case Dangling:
                fs::create_symlink(fonts / "nowhere.ttf", target);
                break;
            case Folder:
                fs::create_directory(target);
                break;
        }
    }

    // Upper, Lower, and both Same files load; the second Same replaces the first.
    EXPECT_EQ(ScanFontsIn(dir.path), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // stem() drops only the extension, so tkSame.otf and tkSame.ttf share the base tkSame.
        // That base is left out of the negative check because the .ttf case expects it loaded.
        const std::string base = fs::path(c.file).stem().string();
        if (c.name) {
            EXPECT_TRUE(HasFont(c.name));
            EXPECT_EQ(GetFontPath(c.name), c.path);
        } else if (base != "tkSame") {
            EXPECT_FALSE(HasFont(base));
        }
    }
    // Every name the scan loaded must unload exactly once, which also clears the table for later
    // tests.
    for (const char* name : {"tkLower", "tkSame", "tkUpper"}) EXPECT_TRUE(UnloadFont(name));
}

TEST_F(FontTableTest, LoadFontRefusesWhatIsNotAFontAndUnloadsOnce) {
    const std::string junk = dir / "junk.ttf";
    std::ofstream(junk) << "plain text";
    struct Case {
        std::string path;
        bool loads;
    };
    // A missing path, a text file with a .ttf name and a directory must all fail; only the real
    // face loads.
    const Case cases[] = {{kivtest::kGothic, true}, {dir / "absent.ttf", false}, {junk, false}, {dir.path, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LoadFont(c.path, 24, "tkDirect"), c.loads);
        EXPECT_EQ(HasFont("tkDirect"), c.loads);
        EXPECT_EQ(UnloadFont("tkDirect"), c.loads);
        // A second unload of the same name must report false, whether or not the first one
        // succeeded.
        EXPECT_FALSE(UnloadFont("tkDirect"));
    }
}

TEST_F(FontTableTest, UnknownFontMeasuresZeroAndDrawsNothing) {
    kivtest::BeginFrame();
    const TextSize drawn = DrawTextLine(L"Tarnwick", "tkNoSuchFont", 10, 20, 1.0f, 1.0f, 0.0f);
    kivtest::EndFrame();
    EXPECT_EQ(drawn.width, 0.0f);
    EXPECT_EQ(drawn.height, 0.0f);
    EXPECT_TRUE(kivtest::FindInk(kivtest::ReadFrame()).Empty());
    const TextSize measured = MeasureTextLine("Tarnwick", "tkNoSuchFont");
    EXPECT_EQ(measured.width, 0.0f);
    EXPECT_EQ(measured.height, 0.0f);
}
