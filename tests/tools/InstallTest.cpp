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
#include <string>
#include <thread>

#include "support/Command.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

TEST(Install, LauncherStartsTheInstalledGameFromAPlayerFolder) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    const std::string prefix = testsupport::MakeTempDir("tarnwick-prefix");
    const std::string home = testsupport::MakeTempDir("tarnwick-home");
    auto r = testsupport::RunCommand("cmake --install " + std::string(TARNWICK_BINARY_DIR) + " --prefix " + prefix);
    ASSERT_EQ(0, r.status) << r.err;
    for (const char* part :
         {"/lib/games/tarnwick/tarnwick", "/games/tarnwick", "/share/applications/tarnwick.desktop",
          "/share/games/tarnwick/Data/Image/Game/bg.png", "/share/games/tarnwick/Data/Sound/Main.mp3",
          "/share/metainfo/org.tarnwick.tarnwick.metainfo.xml", "/share/man/man6/tarnwick.6",
          "/share/doc/tarnwick/copyright", "/share/icons/hicolor/48x48/apps/tarnwick.png",
          "/share/icons/hicolor/256x256/apps/tarnwick.png", "/share/icons/hicolor/scalable/apps/tarnwick.svg"})
        EXPECT_TRUE(Exists(prefix + part)) << part;
    EXPECT_FALSE(Exists(prefix + "/share/games/tarnwick/Data/Text/Level.txt")) << "no progress is installed";
    EXPECT_FALSE(Exists(prefix + "/share/games/tarnwick/Data/Icon")) << "the icons are not game content";

    pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string launcher = prefix + "/games/tarnwick";
        execl(launcher.c_str(), launcher.c_str(), static_cast<char*>(nullptr));
        _exit(98);
    }
    // The first level entered would write progress; the logos only need to run.
    const std::string player = home + "/.local/share/tarnwick/Data";
    bool running = false;
    for (int i = 0; i < 60 && !running; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        running = Exists(player + "/Image/Game/bg.png") && waitpid(pid, nullptr, WNOHANG) == 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(0, waitpid(pid, nullptr, WNOHANG)) << "the game is still running";
    EXPECT_TRUE(running);
    EXPECT_TRUE(Exists(player + "/Text")) << "the player's progress folder";
    kill(pid, SIGTERM);  // SDL turns it into a quit request
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ends through its loop, not killed";
    std::filesystem::remove_all(prefix);
    std::filesystem::remove_all(home);
}

}  // namespace
