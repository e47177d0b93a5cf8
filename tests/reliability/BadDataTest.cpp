// The whole game on broken content: each row builds a Data/ folder with one
// kind of damage, plays a round through the logos, the menu, the lobby, the
// tutorial and level 1 (with clicks and a space press) back to the menu, and
// checks that the game ran to the end, read the progress it should and left
// the progress file as it should.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "ReliabilitySupport.h"

namespace {

using WorkFolder = testsupport::FixtureFolder;
namespace fs = std::filesystem;

// A PNG whose second chunk claims 11 MB in a 61-byte file: a reader that
// ignores the end of the file would wait for bytes that never come.
const unsigned char kChunkOverrunPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                          0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0x01, 0x00,
                                          0x00, 0x00, 0x00, 0x5b, 0x01, 0x47, 0x59, 0x00, 0xae, 0x42, 0x60, 0x67, 0x41,
                                          0x4d, 0x41, 0x00, 0x01, 0x86, 0xa0, 0x31, 0xe8, 0x96, 0x5f, 0x00, 0x00, 0x00,
                                          0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The corrupt pictures to hand out: the PNG suite's x*.png files and the one above.
std::vector<std::string> CorruptPictures() {
    std::vector<std::string> pictures{
        std::string(reinterpret_cast<const char*>(kChunkOverrunPng), sizeof kChunkOverrunPng)};
    const fs::path suite = fs::path(TARNWICK_SOURCE_DIR) / "tests" / "testdata" / "pngsuite";
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(suite, missing)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name[0] == 'x' && name.substr(name.size() - 4) == ".png")
            pictures.push_back(testsupport::ReadFile(entry.path().string()));
    }
    return pictures;
}

// --- Ways to build Data/ ---

void AllContent(const WorkFolder& w) {
    for (const char* folder : {"Image", "Sound", "Font"}) w.LinkFolder(folder);
}
void NoContent(const WorkFolder&) {}
void NoPictures(const WorkFolder& w) {
    w.LinkFolder("Sound");
    w.LinkFolder("Font");
}
void NoSounds(const WorkFolder& w) {
    w.LinkFolder("Image");
    w.LinkFolder("Font");
}
void NoFonts(const WorkFolder& w) {
    w.LinkFolder("Image");
    w.LinkFolder("Sound");
}
void CorruptPicturesEverywhere(const WorkFolder& w) {
    NoPictures(w);
    const std::vector<std::string> corrupt = CorruptPictures();
    size_t next = 0;
    w.MirrorFolder("Image", [&](const fs::path&, const std::string&) { return corrupt[next++ % corrupt.size()]; });
}
void TruncatedSounds(const WorkFolder& w) {
    NoSounds(w);
    size_t next = 0;
    // Cut inside the header, just after it, and halfway through the samples.
    w.MirrorFolder("Sound", [&](const fs::path&, const std::string& bytes) {
        const size_t cuts[] = {10, 60, bytes.size() / 2};
        return bytes.substr(0, std::min(bytes.size(), cuts[next++ % 3]));
    });
}
void FontsThatAreNotFonts(const WorkFolder& w) {
    NoFonts(w);
    w.MirrorFolder("Font", [](const fs::path& path, const std::string&) {
        return "This is not a font, whatever " + path.filename().string() + " says.\n";
    });
}

// --- What to put at Data/Text/Level.txt before the round ---

struct Progress {
    enum Kind { kMissing, kFile, kFolder, kTextIsAFile, kReadOnlyText, kWriteBlocked } kind;
    std::string bytes;  // the file's content (kFile, kReadOnlyText, kWriteBlocked)
};

struct BadDataCase {
    const char* name;
    void (*build)(const WorkFolder&);
    Progress before;
    int lobbyOpenIcons;         // icons the lobby opens: the progress read, plus the tutorial
    const char* progressAfter;  // Level.txt's bytes after the round; nullptr when it must not exist as a file
    bool silent;                // no sound may play
};

std::ostream& operator<<(std::ostream& out, const BadDataCase& c) { return out << c.name; }

const std::string kJunk("\x89\x00\xff\x01 9\r\n", 7);

const BadDataCase kCases[] = {
    // Content.
    {"NoDataFolder", NoContent, {Progress::kMissing, ""}, 1, nullptr, true},
    {"NoPictures", NoPictures, {Progress::kMissing, ""}, 1, "1", false},
    {"NoSounds", NoSounds, {Progress::kMissing, ""}, 1, "1", true},
    {"NoFonts", NoFonts, {Progress::kMissing, ""}, 1, "1", false},
    {"CorruptPictures", CorruptPicturesEverywhere, {Progress::kMissing, ""}, 1, "1", false},
    {"TruncatedSounds", TruncatedSounds, {Progress::kMissing, ""}, 1, "1", false},
    {"FontsThatAreNotFonts", FontsThatAreNotFonts, {Progress::kMissing, ""}, 1, "1", false},
    // The progress file: unreadable values read as 0, entering level 1 repairs them.
    {"ProgressEmpty", AllContent, {Progress::kFile, ""}, 1, "1", false},
    {"ProgressNotANumber", AllContent, {Progress::kFile, "abc"}, 1, "1", false},
    {"ProgressNegative", AllContent, {Progress::kFile, "-5"}, 1, "1", false},
    {"ProgressWithNewline", AllContent, {Progress::kFile, "7\n"}, 8, "7\n", false},
    {"ProgressWithTrailingText", AllContent, {Progress::kFile, "  12xyz"}, 13, "  12xyz", false},
    {"ProgressOutOfRange", AllContent, {Progress::kFile, "99999999999"}, 1, "1", false},
    {"ProgressBinaryJunk", AllContent, {Progress::kFile, kJunk}, 1, "1", false},
    {"ProgressIsAFolder", AllContent, {Progress::kFolder, ""}, 1, nullptr, false},
    // Writes that fail must leave what was there.
    {"TextFolderIsAFile", AllContent, {Progress::kTextIsAFile, ""}, 1, nullptr, false},
    {"TextFolderReadOnly", AllContent, {Progress::kReadOnlyText, "0"}, 1, "0", false},
    {"ProgressWriteBlocked", AllContent, {Progress::kWriteBlocked, "0"}, 1, "0", false},
};

// Logos, menu, lobby (dumped), tutorial, level 1 with a wrong click, a right
// click, a space press and the pause menu back to the main menu (dumped).
std::string RoundScript(const std::string& lobbyDump, const std::string& endDump) {
    return "until-scene Logo 1000\n"
           "until-scene Menu 1000\n"
           "click-object Start\n"
           "until-scene Lobby 600\n"
           "dump " +
           lobbyDump +
           "\n"
           "click-object LobbyOpen0\n"
           "until-scene Level0 600\n"
           "click 512 384\n"
           "key space down\nframes 2\nkey space up\n"
           "scene Level1\n"
           "until-scene Level1 600\n"
           "click 40 700\n"
           "click 512 384 right\n"
           "key space down\nframes 2\nkey space up\n"
           "frames 30\n"
           "click-object Pause\n"
           "frames 10\n"
           "click-object Gomenu\n"
           "until-scene Menu 600\n"
           "dump " +
           endDump + "\n";
}

class BadData : public ::testing::TestWithParam<BadDataCase> {};

TEST_P(BadData, TheGamePlaysARoundAndKeepsTheProgressFile) {
    const BadDataCase& c = GetParam();
    WorkFolder w;
    c.build(w);
    const std::string text = w.Data("Text"), level = w.Data("Text/Level.txt");
    if (c.build != NoContent) fs::create_directories(text);
    std::string launcher, driver = testsupport::DriverPath();
    switch (c.before.kind) {
        case Progress::kMissing:
            break;
        case Progress::kFile:
            testsupport::WriteFile(level, c.before.bytes);
            break;
        case Progress::kFolder:
            fs::create_directories(level);
            break;
        case Progress::kTextIsAFile:
            fs::remove(text);
            testsupport::WriteFile(text, "not a folder");
            break;
        case Progress::kReadOnlyText:
            testsupport::WriteFile(level, c.before.bytes);
            launcher = reliability::HandToUnprivilegedUser(w.Root(), driver);
            ASSERT_EQ(0, chmod(text.c_str(), 0555));
            break;
        case Progress::kWriteBlocked:
            // As root nothing is read-only; a folder where the new file would be
            // prepared makes every write fail instead.
            testsupport::WriteFile(level, c.before.bytes);
            fs::create_directories(level + ".tmp");
            break;
    }

    const std::string lobbyDump = w.Root() + "/lobby.json", endDump = w.Root() + "/end.json";
    const auto r = testsupport::RunDriver(w.Root(), RoundScript(lobbyDump, endDump), "--dt 0.05", "", launcher, driver);
    ASSERT_EQ(0, r.status) << r.err;

    const testsupport::DriverDump lobby = testsupport::ReadDumpFile(lobbyDump),
                                  end = testsupport::ReadDumpFile(endDump);
    EXPECT_EQ("Lobby", lobby.Scene());
    EXPECT_EQ(c.lobbyOpenIcons, lobby.CountShown("LobbyOpen")) << "progress read wrongly";
    EXPECT_EQ("Menu", end.Scene());
    if (c.silent) {
        EXPECT_FALSE(lobby.AnySoundPlaying() || end.AnySoundPlaying());
    }

    if (c.progressAfter) {
        EXPECT_TRUE(fs::is_regular_file(level));
        EXPECT_EQ(c.progressAfter, testsupport::ReadFile(level));
    } else {
        EXPECT_FALSE(fs::is_regular_file(level));
    }
    switch (c.before.kind) {
        case Progress::kFolder:
            EXPECT_TRUE(fs::is_directory(level)) << "the folder in the file's place was replaced";
            break;
        case Progress::kTextIsAFile:
            EXPECT_EQ("not a folder", testsupport::ReadFile(text));
            break;
        default:
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadData, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadDataCase>& row) { return std::string(row.param.name); });

}  // namespace
