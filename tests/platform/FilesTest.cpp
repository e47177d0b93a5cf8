// The platform's file calls with the names the game really uses (Korean font
// names, spaces in sound names), the atomic replacement of the progress file
// and where that file lives. Needs no display; runs natively and, in the
// Windows build, under Wine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelProgress.h"
#include "platform/Files.h"
#include "sound/KivSound.h"
#include "text/FontTable.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path =
            fs::temp_directory_path() / ("tarnwick-files-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // The UTF-8 name of a file inside, as the game spells paths.
    std::string Utf8(const std::string& name) const { return ToUtf8(path / fs::u8path(name)); }
    static std::string ToUtf8(const fs::path& p) {
        const auto text = p.u8string();
        return std::string(text.begin(), text.end());
    }

    fs::path path;
};

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs with `dir` as the working folder, as the game runs in its own folder.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& dir) : previous(fs::current_path()) { fs::current_path(dir); }
    ~WorkingFolder() { fs::current_path(previous); }

private:
    fs::path previous;
};

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* variable, const std::string& value) : name(variable) {
        if (const char* old = std::getenv(variable)) {
            previous = old;
            hadValue = true;
        }
        Set(value.c_str());
    }
    ~ScopedVariable() { Set(hadValue ? previous.c_str() : nullptr); }

private:
    void Set(const char* value) {
#ifdef _WIN32
        _putenv_s(name, value ? value : "");
#else
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
#endif
    }
    const char* name;
    std::string previous;
    bool hadValue = false;
};

const std::string kDataDir = std::string(TARNWICK_SOURCE_DIR) + "/Data";

}  // namespace

TEST(PlatformFiles, NamesOutsideAsciiAndWithSpacesOpenListAndResolve) {
    struct Case {
        const char* name;
        const char* otherCase;  // the same name as a script might spell it
    };
    const Case cases[] = {
        {"Click.wav", "CLICK.WAV"},
        {"Where am i.mp3", "where AM I.mp3"},
        {"으뜸체.ttf", "으뜸체.TTF"},
        {"365키스키스.ttf", "365키스키스.Ttf"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = std::string("bytes of ") + c.name;
        WriteBytes(dir.path / fs::u8path(c.name), bytes);
        const std::string path = dir.Utf8(c.name);

        Platform::FileInfo info;
        ASSERT_TRUE(Platform::GetFileInfo(path, &info));
        EXPECT_TRUE(info.isRegular);
        EXPECT_FALSE(info.isDirectory);
        EXPECT_EQ(info.size, static_cast<int64_t>(bytes.size()));
        EXPECT_TRUE(Platform::IsRegularFile(path));

        std::vector<unsigned char> read;
        ASSERT_TRUE(Platform::ReadWholeFile(path, &read));
        EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
        Platform::FileView view;
        ASSERT_TRUE(view.Open(path));
        Platform::FileView moved = std::move(view);  // a font keeps its view in a table
        EXPECT_EQ(view.Data(), nullptr);
        EXPECT_EQ(std::string(moved.Data(), moved.Data() + moved.Size()), bytes);

        FILE* file = Platform::OpenDataFile(dir.Utf8(c.otherCase), "rb");
        ASSERT_NE(file, nullptr) << "not found under another case";
        std::fclose(file);
        EXPECT_TRUE(Platform::IsRegularFile(dir.Utf8(c.otherCase)));
    }
    std::vector<std::string> listed;
    for (const Platform::DirEntry& e : Platform::ListDirectory(TempFolder::ToUtf8(dir.path))) {
        EXPECT_FALSE(e.isDirectory) << e.name;
        listed.push_back(e.name);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"365키스키스.ttf", "Click.wav", "Where am i.mp3", "으뜸체.ttf"}));

    Platform::FileInfo missing;
    EXPECT_FALSE(Platform::GetFileInfo(dir.Utf8("없음.ttf"), &missing));
    EXPECT_EQ(Platform::OpenFile(dir.Utf8("없음.ttf"), "rb"), nullptr);
    std::vector<unsigned char> none{1, 2, 3};
    EXPECT_FALSE(Platform::ReadWholeFile(dir.Utf8("없음.ttf"), &none));
    EXPECT_TRUE(none.empty());
    fs::create_directory(dir.path / fs::u8path("폴더.ttf"));
    EXPECT_FALSE(Platform::ReadWholeFile(dir.Utf8("폴더.ttf"), &none)) << "a folder is no file to read";
    EXPECT_TRUE(none.empty());
    WriteBytes(dir.path / fs::u8path("빈.ttf"), "");
    for (const char* name : {"없음.ttf", "폴더.ttf", "빈.ttf"}) {
        Platform::FileView view;
        EXPECT_FALSE(view.Open(dir.Utf8(name))) << name << ": missing, a folder, empty";
        EXPECT_EQ(view.Size(), 0u);
    }
}

TEST(PlatformFiles, WriteFileAtomicallyReplacesOrLeavesTheOldFile) {
    enum class Before { Nothing, OldFile, Folder, NoParent };
    struct Case {
        const char* label;
        Before before;
        bool ok;
        const char* after;  // the target's contents afterwards, or null when it is no file
    };
    const Case cases[] = {
        {"new file", Before::Nothing, true, "7"},
        {"existing file replaced", Before::OldFile, true, "7"},
        {"a folder in the way", Before::Folder, false, nullptr},
        {"missing parent folder", Before::NoParent, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder dir;
        fs::path target = dir.path / fs::u8path("진행 Level.txt");
        if (c.before == Before::OldFile) WriteBytes(target, "12345678");
        if (c.before == Before::Folder) fs::create_directory(target);
        if (c.before == Before::NoParent) target = dir.path / "absent" / "Level.txt";

        EXPECT_EQ(Platform::WriteFileAtomically(TempFolder::ToUtf8(target), "7"), c.ok);
        if (c.after) {
            EXPECT_EQ(ReadBytes(target), c.after);
        } else {
            EXPECT_FALSE(fs::is_regular_file(target));
        }
        if (c.before == Before::Folder) {
            EXPECT_TRUE(fs::is_directory(target));
        }
        // Success or failure, no temporary is left beside the target.
        size_t entries = 0;
        for (const auto& e : fs::directory_iterator(dir.path)) entries += e.path() != target ? 1 : 0;
        EXPECT_EQ(entries, 0u);
    }
}

TEST(PlatformFiles, FolderWritableIsTriedNotGuessed) {
    TempFolder dir;
    EXPECT_TRUE(Platform::IsFolderWritable(TempFolder::ToUtf8(dir.path)));
    EXPECT_FALSE(Platform::IsFolderWritable(dir.Utf8("absent")));
    EXPECT_TRUE(fs::is_empty(dir.path)) << "the probe file stays behind";
}

// The progress file in the game's own folder: an existing file is replaced
// again and again, and reads back each time.
TEST(PlatformFiles, ProgressRoundTripReplacesTheExistingFile) {
    TempFolder root;
    fs::create_directories(root.path / "Data" / "Text");
    WriteBytes(root.path / "Data" / "Text" / "Level.txt", "3");
    WorkingFolder inRoot(root.path);
    EXPECT_EQ(ReadLevelProgress(), 3);
    for (int value : {5, 12, 0, -1, 2147483647, 2}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(WriteLevelProgress(value));
        EXPECT_EQ(ReadLevelProgress(), value);
        EXPECT_EQ(ReadBytes(root.path / "Data" / "Text" / "Level.txt"), std::to_string(value));
    }
    EXPECT_EQ(RaiseLevelProgress(19), 19);
    EXPECT_EQ(RaiseLevelProgress(4), 19);
    EXPECT_EQ(ReadBytes(root.path / "Data" / "Text" / "Level.txt"), "19");
}

// When the game's Data/Text cannot be written, Windows keeps the progress in
// the player's own folder; elsewhere the write fails and nothing is created.
TEST(PlatformFiles, ProgressGoesToTheUserFolderWhenDataTextCannotBeWritten) {
    TempFolder root, appData;
    fs::create_directories(root.path / "Data");  // no Text folder to write in
    ScopedVariable variable("APPDATA", TempFolder::ToUtf8(appData.path));
    WorkingFolder inRoot(root.path);
    const std::string user = Platform::UserDataFolder();
#ifdef _WIN32
    ASSERT_EQ(user, TempFolder::ToUtf8(appData.path / "Tarnwick"));
    EXPECT_EQ(ReadLevelProgress(), 0);
    ASSERT_TRUE(WriteLevelProgress(6));
    EXPECT_EQ(ReadBytes(appData.path / "Tarnwick" / "Level.txt"), "6");
    EXPECT_EQ(ReadLevelProgress(), 6);
    ASSERT_TRUE(WriteLevelProgress(8));  // the user's file is replaced in turn
    EXPECT_EQ(ReadLevelProgress(), 8);
#else
    EXPECT_EQ(user, "");
    EXPECT_FALSE(WriteLevelProgress(6));
    EXPECT_EQ(ReadLevelProgress(), 0);
#endif
    EXPECT_FALSE(fs::exists(root.path / "Data" / "Text"));
}

TEST(PlatformFiles, EnterProgramFolderFindsDataBesideTheProgram) {
    TempFolder elsewhere;
    WorkingFolder inElsewhere(elsewhere.path);
    ASSERT_TRUE(Platform::EnterProgramFolder());
#ifdef _WIN32
    // The test program is built in tests/ under the build folder.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), fs::path(TARNWICK_BINARY_DIR) / "tests"));
#else
    EXPECT_TRUE(fs::equivalent(fs::current_path(), elsewhere.path)) << "the launcher's folder is kept";
#endif
}

// The game's own fonts and its spaced MP3, also from a folder with a Korean name.
TEST(PlatformFiles, KoreanNamedFontsAndTheSpacedMp3Load) {
    TempFolder dir;
    const fs::path korean = dir.path / fs::u8path("한글 폴더");
    fs::create_directories(korean);
    for (const char* font : {"으뜸체.ttf", "365키스키스.ttf"}) {
        SCOPED_TRACE(font);
        const std::string original = kDataDir + "/Font/" + font;
        ASSERT_TRUE(Platform::IsRegularFile(original)) << "generate Data/ first";
        fs::copy_file(fs::u8path(original), korean / fs::u8path(font));
        for (const std::string& path : {original, TempFolder::ToUtf8(korean / fs::u8path(font))}) {
            EXPECT_TRUE(LoadFont(path, 24, "probe")) << path;
            EXPECT_TRUE(UnloadFont("probe"));
        }
    }
    EXPECT_FALSE(LoadFont(TempFolder::ToUtf8(korean / "absent.ttf"), 24, "probe"));

    const std::string mp3 = kDataDir + "/Sound/Where am i.mp3";
    fs::copy_file(fs::u8path(mp3), korean / "Where am i.mp3");
    CKivSound sound(CSoundSystem::Output::Virtual);
    ASSERT_TRUE(sound.System().IsInitialised());
    for (const std::string& path : {mp3, TempFolder::ToUtf8(korean / "Where am i.mp3")}) {
        SCOPED_TRACE(path);
        SoundHandle handle = sound.CreateSound(path, true);
        ASSERT_TRUE(handle);
        double length = 0.0;
        sound.System().GetLength(handle, &length);
        EXPECT_GT(length, 1000.0);
    }
}
