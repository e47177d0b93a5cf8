// Installing into a prefix: the program, the content, the desktop entry, and
// a launcher that starts the game from a per-user folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/Command.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Needs an X display because the launcher starts the real game. The test installs the build tree
// into a fresh prefix, checks the installed files, then runs the launcher with a throwaway HOME.
TEST(Install, LauncherStartsTheInstalledGameFromAPlayerFolder) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    const std::string prefix = testsupport::MakeTempDir("tarnwick-prefix");
    const std::string home = testsupport::MakeTempDir("tarnwick-home");
    // cmake --install runs the build tree's install rules into the temporary prefix. A non-zero
    // status stops the test and prints the command's standard error.
    auto r = testsupport::RunCommand("cmake --install " + std::string(TARNWICK_BINARY_DIR) + " --prefix " + prefix);
    ASSERT_EQ(0, r.status) << r.err;
    for (const char* part :
         {"/lib/games/tarnwick/tarnwick", "/games/tarnwick", "/share/applications/tarnwick.desktop",
          "/share/games/tarnwick/Data/Image/Game/bg.png", "/share/games/tarnwick/Data/Sound/Main.mp3",
          "/share/metainfo/org.tarnwick.tarnwick.metainfo.xml", "/share/man/man6/tarnwick.6",
          "/share/doc/tarnwick/copyright", "/share/icons/hicolor/48x48/apps/tarnwick.png",
          "/share/icons/hicolor/256x256/apps/tarnwick.png", "/share/icons/hicolor/scalable/apps/tarnwick.svg"})
        EXPECT_TRUE(Exists(prefix + part)) << part;
    // Progress must not come from the install, because the launcher gives each player their own
    // Text folder.
    EXPECT_FALSE(Exists(prefix + "/share/games/tarnwick/Data/Text/Level.txt")) << "no progress is installed";
    EXPECT_FALSE(Exists(prefix + "/share/games/tarnwick/Data/Icon")) << "the icons are not game content";

    // The child replaces itself with the installed launcher. _exit(98) is reached only when execl
    // fails, so the child never runs on as a second copy of the test runner.
    pid_t pid = fork();
    if (pid == 0) {
        // HOME points at the temporary home and XDG_DATA_HOME is removed, so the player folder
        // lands in HOME/.local/share. The dummy audio driver means no sound device is needed.
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string launcher = prefix + "/games/tarnwick";
        execl(launcher.c_str(), launcher.c_str(), static_cast<char*>(nullptr));
        _exit(98);
    }
    // The first level entered would write progress; the logos only need to run.
    const std::string player = home + "/.local/share/tarnwick/Data";
    // Polls up to 60 times at 100 ms, about 6 s in all. waitpid with WNOHANG returns 0 only while
    // the child is still alive, so running becomes true once the installed picture is reachable
    // through the player folder and the game has not exited.
    bool running = false;
    for (int i = 0; i < 60 && !running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        running = Exists(player + "/Image/Game/bg.png") && waitpid(pid, nullptr, WNOHANG) == 0;
    }
    // One more second lets a crash that comes just after the folder appears still show up as an
    // exited child.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(0, waitpid(pid, nullptr, WNOHANG)) << "the game is still running";
    EXPECT_TRUE(running);
    EXPECT_TRUE(Exists(player + "/Text")) << "the player's progress folder";
    kill(pid, SIGTERM);  // SDL turns it into a quit request
    int status = 0;
    // The blocking waitpid reaps the child. WIFEXITED is true only for a normal exit, not for
    // death by the signal.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ends through its loop, not killed";
    // Cleanup is skipped when an ASSERT above has already ended the test.
    std::filesystem::remove_all(prefix);
    std::filesystem::remove_all(home);
}

// The launcher alone, in a made-up installed tree whose "program" reports its
// working folder and arguments, so the player's folder can be checked without
// starting the game.
struct LauncherCase {
    // Shown through SCOPED_TRACE so a failing check names its case.
    const char* name;
    const char* env;      // variables for the launcher; @H@ is the player's home
    const char* prepare;  // shell run in the home before the launcher, or ""
    // Appended after the launcher path on the shell command line. The fake program echoes them
    // back as its second output line.
    const char* args;
    // Expected exit status of the whole shell command.
    int status;
    const char* folder;  // the program's working folder under the home, "" when it must not run
    const char* err;     // text standard error must contain, or ""
};

// Each case gets a fresh home, so no case sees another's folders. For example, "relative
// XDG_DATA_HOME is ignored" sets XDG_DATA_HOME=xdg and still expects .local/share/tarnwick.
const LauncherCase kLauncherCases[] = {
    {"home folder", "HOME=@H@", "", "", 0, ".local/share/tarnwick", ""},
    {"absolute XDG_DATA_HOME", "HOME=@H@ XDG_DATA_HOME=@H@/xdg", "", "", 0, "xdg/tarnwick", ""},
    {"relative XDG_DATA_HOME is ignored", "HOME=@H@ XDG_DATA_HOME=xdg", "", "", 0, ".local/share/tarnwick", ""},
    {"options reach the program", "HOME=@H@", "", "--windowed", 0, ".local/share/tarnwick", ""},
    {"neither HOME nor XDG_DATA_HOME", "", "", "", 1, "", "nowhere to keep progress"},
    {"player folder not writable", "HOME=@H@", "mkdir -p .local/share && touch .local/share/tarnwick", "", 1, "",
     "cannot write progress"},
    {"a stale link from a removed install is repointed", "HOME=@H@",
     "mkdir -p .local/share/tarnwick/Data && ln -s /nonexistent/Image .local/share/tarnwick/Data/Image", "", 0,
     ".local/share/tarnwick", ""},
    {"a real folder of the player's stays", "HOME=@H@",
     "mkdir -p .local/share/tarnwick/Data/Sound && echo mine > .local/share/tarnwick/Data/Sound/own.txt", "", 0,
     ".local/share/tarnwick", ""},
};

// Replaces every occurrence. The search resumes after the inserted text, so a replacement
// containing `from` is not scanned again. For example, "HOME=@H@ XDG_DATA_HOME=@H@/xdg" with @H@ →
// /tmp/h gives "HOME=/tmp/h XDG_DATA_HOME=/tmp/h/xdg".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(Install, LauncherKeepsEachPlayerInTheirOwnFolder) {
    const std::string prefix = testsupport::MakeTempDir("tarnwick-launcher");
    // The install-layout macros are string literals, so they join with the adjacent literals at
    // compile time.
    const std::string data = prefix + "/" TARNWICK_INSTALL_GAMEDATADIR "/Data";
    const std::string program = prefix + "/" TARNWICK_INSTALL_LIBEXECDIR "/tarnwick";
    const std::string launcher = prefix + "/" TARNWICK_INSTALL_GAMESDIR "/tarnwick";
    // Builds a made-up installed tree: Image and Sound each hold a marker file named installed,
    // Font is empty, and the real launcher script is copied from the build folder.
    auto r =
        testsupport::RunCommand("mkdir -p " + data + "/Image " + data + "/Sound " + data + "/Font $(dirname " +
                                program + ") $(dirname " + launcher + ") && touch " + data + "/Image/installed " +
                                data + "/Sound/installed && cp " + TARNWICK_BINARY_DIR "/install/tarnwick " + launcher);
    ASSERT_EQ(0, r.status) << r.err;
    {
        // The fake program prints its working folder, then its arguments, one per line. The inner
        // scope closes the stream before chmod and before the launcher runs it.
        std::ofstream fake(program);
        fake << "#!/bin/sh\necho \"$PWD\"\necho \"$*\"\n";
    }
    ASSERT_EQ(0, chmod(program.c_str(), 0755));

    for (const LauncherCase& c : kLauncherCases) {
        SCOPED_TRACE(c.name);
        const std::string home = testsupport::MakeTempDir("tarnwick-player");
        if (*c.prepare) {
            ASSERT_EQ(0, testsupport::RunCommand("cd " + home + " && " + c.prepare).status);
        }
        // env -i clears the environment, so only PATH and the case's variables reach the launcher.
        // The case with an empty env therefore has neither HOME nor XDG_DATA_HOME.
        r = testsupport::RunCommand("env -i PATH=/usr/bin:/bin " + Replace(c.env, "@H@", home) + " " + launcher + " " +
                                    c.args);
        EXPECT_EQ(c.status, r.status) << r.err;
        // With an empty err, find returns 0, so only cases with a non-empty text constrain
        // standard error.
        EXPECT_NE(std::string::npos, r.err.find(c.err)) << r.err;
        if (*c.folder) {
            const std::string folder = home + "/" + c.folder;
            // Exactly the two lines the fake program prints: the folder it was run in and the
            // arguments passed through.
            EXPECT_EQ(folder + "\n" + c.args + "\n", r.out);
            EXPECT_TRUE(Exists(folder + "/Data/Text")) << "the player's progress folder";
            EXPECT_TRUE(Exists(folder + "/Data/Image/installed")) << "pictures reach the installed ones";
            EXPECT_TRUE(Exists(folder + "/Data/Font")) << "fonts reach the installed ones";
        } else {
            EXPECT_EQ("", r.out) << "the program did not start";
        }
        // Only the own.txt case prepares a real Sound folder. That folder must survive with the
        // player's file, and the installed marker must not appear in it.
        if (std::string(c.prepare).find("own.txt") != std::string::npos) {
            EXPECT_TRUE(Exists(home + "/" + c.folder + "/Data/Sound/own.txt")) << "the player's own folder is kept";
            EXPECT_FALSE(Exists(home + "/" + c.folder + "/Data/Sound/installed"));
        } else if (*c.folder) {
            EXPECT_TRUE(Exists(home + "/" + c.folder + "/Data/Sound/installed"));
        }
        std::filesystem::remove_all(home);
    }

    // Questions about the program make no player folder.
    const std::string home = testsupport::MakeTempDir("tarnwick-player");
    // The fake program still runs for --version and echoes it as its second line after the working
    // folder. The launcher must not create .local for it.
    r = testsupport::RunCommand("env -i PATH=/usr/bin:/bin HOME=" + home + " " + launcher + " --version");
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("\n--version\n")) << r.out;
    EXPECT_FALSE(Exists(home + "/.local")) << "no player folder for --version";
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(prefix);
}

}  // namespace
