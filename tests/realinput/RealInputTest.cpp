// The real program under X, driven with real input events (xdotool): from the
// logos through the menu and the lobby into the tutorial, looking at the
// window after each step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "XWindow.h"
#include "support/Command.h"
#include "support/FixtureFolder.h"

namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class RealInput : public ::testing::Test {
protected:
    void SetUp() override {
        display = xwindow::OpenDisplay();
        if (!display) GTEST_SKIP() << "no X display";
        if (testsupport::RunCommand("command -v xdotool").status != 0) GTEST_SKIP() << "xdotool missing";
        folder = std::make_unique<testsupport::FixtureFolder>("tarnwick-realinput");
        folder->LinkContent();
        root = folder->Root();
        const xwindow::StartedGame game = xwindow::StartGame(display, root);
        pid = game.pid;
        window = game.window;
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (display) XCloseDisplay(display);
        folder.reset();
    }
    void Xdotool(const std::string& args) { ASSERT_EQ(0, testsupport::RunCommand("xdotool " + args).status) << args; }
    void PressSpace() {
        Xdotool("windowfocus --sync " + std::to_string(window));
        Xdotool("keydown space");
        Wait(150);  // held across several polled frames
        Xdotool("keyup space");
    }
    void ClickAt(int x, int y) {
        Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y));
        Wait(100);
        Xdotool("click 1");
    }
    // Mean colour of the window now; kept as a PPM when TARNWICK_KEEP_SHOTS names a folder.
    void Look(const char* step, double* r, double* g, double* b) {
        xwindow::Capture c = xwindow::CaptureWindow(display, window);
        ASSERT_EQ(1024, c.width);
        ASSERT_EQ(768, c.height);
        c.Mean(r, g, b);
        if (const char* keep = std::getenv("TARNWICK_KEEP_SHOTS")) {
            if (FILE* f = std::fopen((std::string(keep) + "/" + step + ".ppm").c_str(), "wb")) {
                std::fprintf(f, "P6\n%d %d\n255\n", c.width, c.height);
                std::fwrite(c.rgb.data(), 1, c.rgb.size(), f);
                std::fclose(f);
            }
        }
    }
    Display* display = nullptr;
    Window window = 0;
    pid_t pid = -1;
    std::unique_ptr<testsupport::FixtureFolder> folder;
    std::string root;
};

TEST_F(RealInput, SpaceSkipsTheLogosAndClicksLeadThroughMenuAndLobbyToTheTutorial) {
    ASSERT_NE(0u, window);
    double r, g, b;
    Wait(700);
    Look("1-logo", &r, &g, &b);
    EXPECT_GT(r + g + b, 3 * 200.0) << "the first logo stands on white";

    PressSpace();  // to the second logo
    Wait(1500);
    PressSpace();  // to the menu
    Wait(1500);
    double mr, mg, mb;
    Look("2-menu", &mr, &mg, &mb);
    EXPECT_LT(mr + mg + mb, 3 * 200.0) << "the menu picture covers the white";

    // The start row stands at world (200, 0) under the menu camera: window (768, 384).
    ClickAt(768, 384);
    Wait(800);
    double lr, lg, lb;
    Look("3-lobby", &lr, &lg, &lb);
    EXPECT_GT(std::abs(lr - mr) + std::abs(lg - mg) + std::abs(lb - mb), 6.0) << "the lobby replaced the menu";

    // Icon 0 (the tutorial) stands at world (50, 150): window (578, 184).
    ClickAt(578, 184);
    Wait(2000);  // fade out and in
    double tr, tg, tb;
    Look("4-tutorial", &tr, &tg, &tb);
    EXPECT_GT(std::abs(tr - lr) + std::abs(tg - lg) + std::abs(tb - lb), 6.0) << "the tutorial replaced the lobby";

    const std::string progress = root + "/Data/Text/Level.txt";
    EXPECT_NE(0, access(progress.c_str(), F_OK)) << "the tutorial writes no progress";
}

}  // namespace
