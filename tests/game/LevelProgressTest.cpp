// The progress file: what every content reads as, writes that fail without
// harm, the game's own path, and writes killed at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "LevelProgress.h"

namespace fs = std::filesystem;

// Each test gets its own new folder from mkdtemp, with path naming Level.txt inside it. TearDown
// gives the owner full rights before removing the folder, so remove_all can still delete its
// entries if a case left it read-only.
class LevelProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the trailing XXXXXX in place, so the pattern must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/tarnwick-progress-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/Level.txt";
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overloads report failures instead of throwing, so cleanup never ends the
        // test run.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }
    static void Write(const std::string& file, const std::string& bytes) {
        // The temporary ofstream is closed at the end of the full expression. The bytes are
        // therefore on disk before the next line reads them, and binary mode writes them
        // unchanged.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        // Reads the raw bytes, NULs included; a file that cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string dir, path;
};

// The expected values describe the parse. Leading white space and one sign are skipped, then
// digits are read up to the first non-digit. No digits, a value outside int, or a missing or
// unreadable file all give 0.
TEST_F(LevelProgressTest, ReadsTheLeadingIntegerOrZero) {
    struct Case {
        const char* name;
        const char* contents;  // null: no file
        // An explicit size is needed because strlen stops at the first NUL: "19\x00" "99" is 5
        // bytes but strlen gives 2.
        size_t size;           // for contents with NUL bytes; 0: up to the NUL
        int value;
    };
    // The literals are split after hex escapes so the following digit is not taken into the
    // escape: "\x80" "7" stays two bytes rather than one escape \x807.
    const Case cases[] = {
        {"missing", nullptr, 0, 0},
        {"empty", "", 0, 0},
        {"no number", "abc", 0, 0},
        {"negative", "-5", 0, -5},
        {"newline after", "7\n", 0, 7},
        {"spaces before, text after", "  12xyz", 0, 12},
        {"white space of every kind", "\t\r\n\v\f 3", 0, 3},
        {"plus sign", "+8", 0, 8},
        {"sign without digits", "- 5", 0, 0},
        {"leading zeros", "0000000000000000000042", 0, 42},
        {"largest int", "2147483647", 0, INT_MAX},
        {"smallest int", "-2147483648", 0, INT_MIN},
        {"just above int", "2147483648", 0, 0},
        {"just below int", "-2147483649", 0, 0},
        {"far out of range", "99999999999", 0, 0},
        {"binary junk",
         "\x00\xff\x13\x80"
         "7",
         5, 0},
        {"NUL after the number",
         "19\x00"
         "99",
         5, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file so that the "missing" row really has no file. Removing a
        // file that is not there just fails.
        std::remove(path.c_str());
        // With size 0 the length comes from strlen, so "empty" writes a zero-length file, which is
        // different from no file.
        if (c.contents) Write(path, std::string(c.contents, c.size ? c.size : strlen(c.contents)));
        EXPECT_EQ(ReadLevelProgressFile(path), c.value);
    }
    std::remove(path.c_str());
    // A folder named Level.txt cannot be read as a file; the read must still come out as 0.
    fs::create_directory(path);
    EXPECT_EQ(ReadLevelProgressFile(path), 0) << "a folder in its place";
}

// Every case starts from a file holding "3". The checks are that a failed write returns false and
// leaves "3", and that the path stays a regular file whatever happens.
TEST_F(LevelProgressTest, FailedWritesLeaveTheOldFile) {
    struct Case {
        const char* name;
        // A setup returning false skips the case, for example when running as root.
        std::function<bool()> setup;  // false: cannot be set up here
        std::function<void()> undo;
        int value;
        bool ok;
        const char* after;  // the file's text afterwards
    };
    const auto noUndo = [] {};
    const Case cases[] = {
        {"new file", [&] { return std::remove(path.c_str()) == 0; }, noUndo, 5, true, "5"},
        {"replaces", [] { return true; }, noUndo, 12, true, "12"},
        {"smallest int", [] { return true; }, noUndo, INT_MIN, true, "-2147483648"},
        {"temporary name taken by a folder", [&] { return fs::create_directory(path + ".tmp"); }, noUndo, 9, false,
         "3"},
        {"disk full",
         [] {
             // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of
             // killing the test process.
             signal(SIGXFSZ, SIG_IGN);
             struct rlimit limit;
             getrlimit(RLIMIT_FSIZE, &limit);
             // Only the soft limit is lowered to 0, so every write that grows a file fails. Undo
             // may raise the soft limit back up to the hard limit.
             limit.rlim_cur = 0;
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         [] {
             struct rlimit limit;
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
             signal(SIGXFSZ, SIG_DFL);
         },
         9, false, "3"},
        // Root writes into read-only folders, so this row needs another user.
        {"read-only folder", [&] { return geteuid() != 0 && chmod(dir.c_str(), 0555) == 0; }, [] {}, 9, false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // Removes the folder that the "temporary name taken by a folder" case leaves behind, so
        // later cases can create their temporary.
        fs::remove_all(path + ".tmp", ignored);
        // "3" is written before setup runs, so it still lands in the disk-full case.
        Write(path, "3");
        if (!c.setup()) {
            // Undo runs even when setup fails, because the disk-full setup changes the SIGXFSZ
            // handling before it tries setrlimit.
            c.undo();
            continue;
        }
        const bool ok = WriteLevelProgressFile(path, c.value);
        // Undo comes before the checks and the next case's Write. Otherwise the file-size limit
        // would also block the test's own writes.
        c.undo();
        // Gives the folder back its write rights after the read-only case; for the other cases
        // this changes nothing that matters.
        chmod(dir.c_str(), 0755);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(Read(path), c.after);
        EXPECT_TRUE(fs::is_regular_file(path));
        if (c.ok) {
            // Only a successful write must leave no temporary behind; in the folder case the
            // ".tmp" folder is there by design.
            EXPECT_FALSE(fs::exists(path + ".tmp"));
        }
    }
}

// Writes into places that cannot hold the file fail and leave whatever is already there.
TEST_F(LevelProgressTest, WritesThatCannotHappen) {
    // A folder in the file's place stays a folder.
    fs::create_directory(path);
    EXPECT_FALSE(WriteLevelProgressFile(path, 4));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // The folder itself missing, or a file where the folder should be.
    EXPECT_FALSE(WriteLevelProgressFile(dir + "/missing/Level.txt", 4));
    Write(dir + "/plain", "x");
    EXPECT_FALSE(WriteLevelProgressFile(dir + "/plain/Level.txt", 4));
    // The plain file standing where the parent folder should be is left unchanged.
    EXPECT_EQ(Read(dir + "/plain"), "x");
}

// After a replace the file keeps 0604 rather than getting the mode a newly created file would get.
TEST_F(LevelProgressTest, KeepsTheFilesPermissions) {
    Write(path, "1");
    chmod(path.c_str(), 0604);
    ASSERT_TRUE(WriteLevelProgressFile(path, 2));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Masking with 0777 drops the file-type bits from st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0604u);
}

// The game's calls on "Data/Text/Level.txt" in the working folder, whose
// names may differ in case on disk.
TEST_F(LevelProgressTest, GameCallsOnTheWorkingFolder) {
    // Changes the working folder for this test and restores it in the destructor, even when an
    // ASSERT returns early.
    struct WorkingFolder {
        fs::path previous = fs::current_path();
        explicit WorkingFolder(const std::string& dir) { fs::current_path(dir); }
        ~WorkingFolder() { fs::current_path(previous); }
    } workingFolder(dir);
    struct Case {
        const char* name;
        const char* stored;  // null: no file
        std::function<int()> call;
        int result;
        const char* after;  // null: still no file
    };
    // NormalizeLevelProgress returns the value it read (-5) and then stores 0. The reset row maps
    // WriteLevelProgress's bool to 0 or -1.
    const Case cases[] = {
        {"no file reads 0", nullptr, [] { return ReadLevelProgress(); }, 0, nullptr},
        {"level 1 creates the file", nullptr, [] { return RaiseLevelProgress(1); }, 1, "1"},
        {"level 3 leaves 7", "7", [] { return RaiseLevelProgress(3); }, 7, "7"},
        {"level 8 raises 7", "7", [] { return RaiseLevelProgress(8); }, 8, "8"},
        {"start button rewrites a negative value", "-5", [] { return NormalizeLevelProgress(); }, -5, "0"},
        {"start button leaves 4", "4", [] { return NormalizeLevelProgress(); }, 4, "4"},
        {"reset", "12", [] { return WriteLevelProgress(0) ? 0 : -1; }, 0, "0"},
    };
    // The stored file is spelt differently on disk and is replaced in place; a
    // new file takes the game's spelling inside the folder found.
    fs::create_directories("data/TEXT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty data/TEXT folder. Because its spelling differs from the
        // game's, the calls can only reach it by matching names without regard to case.
        fs::remove_all("data/TEXT");
        fs::create_directory("data/TEXT");
        if (c.stored) Write("data/TEXT/level.TXT", c.stored);
        EXPECT_EQ(c.call(), c.result);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("data/TEXT")) names.push_back(entry.path().filename().string());
        if (!c.after) {
            EXPECT_TRUE(names.empty());
            continue;
        }
        ASSERT_EQ(names.size(), 1u);
        // An existing file is replaced under its on-disk name; a new one is created as Level.txt.
        EXPECT_EQ(names[0], c.stored ? "level.TXT" : "Level.txt");
        EXPECT_EQ(Read("data/TEXT/" + names[0]), c.after);
    }
    EXPECT_FALSE(fs::exists("Data")) << "no second folder in the game's spelling";
}

// A writer killed at random moments: after every kill the file holds a whole
// value that was written, never an empty or partial one, and never goes back.
TEST_F(LevelProgressTest, KilledWritersLeaveAWholeValue) {
    // Starts from 0, so the first child writes 1, 2, 3 and so on.
    ASSERT_TRUE(WriteLevelProgressFile(path, 0));
    // A fixed seed makes the kill delays, between 0 and 3000 microseconds, the same on every run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int last = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each child reads the current value and then writes ever larger values until it is
            // killed. SIGKILL can land anywhere inside a write.
            for (int value = ReadLevelProgressFile(path) + 1;; ++value) WriteLevelProgressFile(path, value);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child makes sure it has stopped writing before the file is read. It also
        // keeps zombies from piling up over 200 rounds.
        waitpid(child, &status, 0);

        const std::string text = Read(path);
        SCOPED_TRACE("round " + std::to_string(round) + ", file \"" + text + "\"");
        const int value = ReadLevelProgressFile(path);
        // The text must be exactly the decimal form of the parsed value. An empty file parses as
        // 0, but its text "" fails this check.
        ASSERT_EQ(text, std::to_string(value));
        // Each child continues from the stored value plus one, so a whole write can only raise the
        // value. A truncated number such as "12" from "123" would show up here as a drop.
        ASSERT_GE(value, last);
        last = value;
    }
    // At least one round must have completed a write; otherwise the checks above prove nothing.
    EXPECT_GT(last, 0) << "the writers never got to write";
}
