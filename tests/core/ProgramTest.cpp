// The real program: its window under X, closing it, and starting without a display.
// gtest first: the X headers define macros (None, Bool) that clash with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "TestSupport.h"
#include "XWindow.h"

namespace {

const std::string kProgram = std::string(TARNWICK_BINARY_DIR) + "/tarnwick";

// Waits for the child to exit; its exit status, or -1 on timeout (then killed).
int WaitForExit(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Kills the started program if the test ends before it was waited for.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

// Closes the window as a window manager's close button does.
void AskToClose(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

TEST(Program, OpensItsWindowAndEndsCleanlyWhenItIsClosed) {
    Display* display = xwindow::OpenDisplay();
    if (!display) GTEST_SKIP() << "no X display";
    const std::string dir = testsupport::MakeTempDir("tarnwick-program");
    const xwindow::StartedGame game = xwindow::StartGame(display, dir, nullptr, dir + "/err");
    ChildGuard child{game.pid};
    const Window window = game.window;
    ASSERT_NE(0u, window) << "no window titled Tarnwick appeared";
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    EXPECT_EQ(1024, attributes.width);
    EXPECT_EQ(768, attributes.height);
    XSizeHints hints;
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize) && (hints.flags & PMaxSize)) {
        EXPECT_EQ(hints.min_width, hints.max_width) << "not resizable";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let the paced loop run

    AskToClose(display, window);
    EXPECT_EQ(1, WaitForExit(child.pid, 10)) << "the program returns 1 after its loop ends";
    child.pid = -1;
    XCloseDisplay(display);
    std::filesystem::remove_all(dir);
}

TEST(Program, WithoutADisplayItReportsTheWindowFailureAndEnds) {
    const std::string dir = testsupport::MakeTempDir("tarnwick-nodisplay");
    testsupport::CommandResult r = testsupport::RunCommand("cd " + dir +
                                                           " && env -u DISPLAY -u WAYLAND_DISPLAY "
                                                           "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                                                           kProgram);
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find("Failed To Register The Window Class.")) << r.err;
    std::filesystem::remove_all(dir);
}

TEST(Program, CommandLine) {
    struct Case {
        const char* args;
        int status;
        const char* out;  // expected in standard output
        const char* err;  // expected in standard error
    };
    const Case cases[] = {
        {"--help", 0, "Usage: tarnwick [--fullscreen | --windowed]", ""},
        {"--version", 0, "Tarnwick ", ""},
        {"--bogus", 2, "", "Usage: tarnwick"},
        {"-f", 2, "", "unknown argument '-f'"},
        {"--fullscreen extra", 2, "", "Usage: tarnwick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // No display: an option that tried to open the window would fail otherwise.
        testsupport::CommandResult r =
            testsupport::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + kProgram + " " + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// The window opens as the remembered settings and the options say.
TEST(Program, OpensTheWindowAsTheSettingsAndOptionsSay) {
    Display* display = xwindow::OpenDisplay();
    if (!display) GTEST_SKIP() << "no X display";
    const int screenW = DisplayWidth(display, DefaultScreen(display));
    const int screenH = DisplayHeight(display, DefaultScreen(display));
    struct Case {
        const char* name;
        const char* settings;  // settings.ini's text; null: no file
        const char* option;    // null: none
        int width, height;     // 0: the screen's
        const char* err;       // expected in standard error
    };
    const Case cases[] = {
        {"no file", nullptr, nullptr, 1024, 768, ""},
        {"remembered size", "[window]\nwidth = 800\nheight = 600\n", nullptr, 800, 600, ""},
        {"remembered fullscreen", "[window]\nfullscreen = 1\n", nullptr, 0, 0, ""},
        {"--windowed over remembered fullscreen", "[window]\nfullscreen = 1\nwidth = 900\nheight = 700\n", "--windowed",
         900, 700, ""},
        {"--fullscreen", nullptr, "--fullscreen", 0, 0, ""},
        {"damaged file", "[window]\nwidth = 800\nheight = huge\n", nullptr, 1024, 768, "using the default settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = testsupport::MakeTempDir("tarnwick-settings-run");
        if (c.settings) {
            ASSERT_TRUE(testsupport::WriteFile(dir + "/config/tarnwick/settings.ini", c.settings));
        }
        const xwindow::StartedGame game = xwindow::StartGame(display, dir, c.option, dir + "/err");
        ChildGuard child{game.pid};
        const Window window = game.window;
        ASSERT_NE(0u, window) << "no window titled Tarnwick appeared";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the window system applies the size
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        EXPECT_EQ(attributes.width, c.width ? c.width : screenW);
        EXPECT_EQ(attributes.height, c.height ? c.height : screenH);
        const std::string err = testsupport::ReadFile(dir + "/err");
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(dir + "/config/tarnwick/settings.ini.tmp"));
        std::filesystem::remove_all(dir);
    }
    XCloseDisplay(display);
}

// A window the player resized is remembered when the game ends; where the
// settings cannot be written, the game says so once and ends as usual.
TEST(Program, RemembersTheWindowSizeOnClosingWhereItCan) {
    Display* display = xwindow::OpenDisplay();
    if (!display) GTEST_SKIP() << "no X display";
    if (testsupport::RunCommand("command -v xdotool").status != 0) GTEST_SKIP() << "xdotool missing";
    struct Case {
        const char* name;
        bool writable;
    };
    const Case cases[] = {{"writable folder", true}, {"the folder is a file", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = testsupport::MakeTempDir("tarnwick-remember");
        // A regular file where the settings folder should be: nobody can write there.
        if (!c.writable) {
            ASSERT_TRUE(testsupport::WriteFile(dir + "/config", "not a folder"));
        }
        const xwindow::StartedGame game = xwindow::StartGame(display, dir, nullptr, dir + "/err");
        ChildGuard child{game.pid};
        const Window window = game.window;
        ASSERT_NE(0u, window) << "no window titled Tarnwick appeared";
        ASSERT_EQ(0,
                  testsupport::RunCommand("xdotool windowsize --sync " + std::to_string(window) + " 900 700").status);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a few frames at the new size

        AskToClose(display, window);
        EXPECT_EQ(1, WaitForExit(child.pid, 10)) << "the program ends as usual";
        child.pid = -1;
        const std::string settings = testsupport::ReadFile(dir + "/config/tarnwick/settings.ini");
        const std::string err = testsupport::ReadFile(dir + "/err");
        if (c.writable) {
            EXPECT_NE(settings.find("width = 900"), std::string::npos) << settings;
            EXPECT_NE(settings.find("height = 700"), std::string::npos) << settings;
            EXPECT_EQ(err.find("cannot write"), std::string::npos) << err;
        } else {
            EXPECT_NE(err.find("settings are kept for this run only"), std::string::npos) << err;
            EXPECT_EQ(testsupport::ReadFile(dir + "/config"), "not a folder");
        }
        std::filesystem::remove_all(dir);
    }
    XCloseDisplay(display);
}

}  // namespace
