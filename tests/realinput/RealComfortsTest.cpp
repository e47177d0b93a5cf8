// The real program under X with real keys and clicks (xdotool): Alt+Enter in
// a level fills the screen with the letterboxed picture, and a real click on
// the spy's place on the screen clears the level.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "XWindow.h"
#include "support/Command.h"
#include "support/FixtureFolder.h"

namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Mean brightness (0..255, all three channels) of rows [top, bottom) of a capture.
double RowsMean(const xwindow::Capture& c, int top, int bottom) {
    double sum = 0.0;
    long count = 0;
    for (int y = std::max(0, top); y < std::min(c.height, bottom); ++y) {
        for (int x = 0; x < c.width; ++x, ++count) {
            const unsigned char* p = &c.rgb[(static_cast<size_t>(y) * c.width + x) * 3];
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    }
    return count ? sum / count : -1.0;
}

class RealComforts : public ::testing::Test {
protected:
    void SetUp() override {
        display = xwindow::OpenDisplay();
        if (!display) GTEST_SKIP() << "no X display";
        if (testsupport::RunCommand("command -v xdotool").status != 0) GTEST_SKIP() << "xdotool missing";
        folder = std::make_unique<testsupport::FixtureFolder>("tarnwick-realcomforts");
        folder->LinkContent();
        folder->WriteProgress("1");  // level 1 open in the lobby
        const xwindow::StartedGame game = xwindow::StartGame(display, folder->Root());
        pid = game.pid;
        window = game.window;
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (display) XCloseDisplay(display);
    }
    void Xdotool(const std::string& args) { ASSERT_EQ(0, testsupport::RunCommand("xdotool " + args).status) << args; }
    void Focus() { Xdotool("windowfocus --sync " + std::to_string(window)); }
    void PressSpace() {
        Focus();
        Xdotool("keydown space");
        Wait(150);  // held across several polled frames
        Xdotool("keyup space");
    }
    void ClickAt(int x, int y) {
        Xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y));
        Wait(100);
        Xdotool("click 1");
    }

    Display* display = nullptr;
    Window window = 0;
    pid_t pid = -1;
    std::unique_ptr<testsupport::FixtureFolder> folder;
};

TEST_F(RealComforts, AltEnterInALevelFillsTheScreenAndARealClickFindsTheSpy) {
    ASSERT_NE(0u, window);
    Wait(700);
    PressSpace();  // to the second logo
    Wait(1500);
    PressSpace();  // to the menu
    Wait(1500);
    ClickAt(768, 384);  // the start row: to the lobby
    Wait(800);
    ClickAt(685, 184);  // level 1's icon
    Wait(2000);         // fade out and in

    Focus();
    Xdotool("key alt+Return");
    Wait(1000);

    const int screenW = DisplayWidth(display, DefaultScreen(display));
    const int screenH = DisplayHeight(display, DefaultScreen(display));
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, screenW) << "the window covers the screen";
    EXPECT_EQ(attributes.height, screenH);

    // The whole screen read back: black bars where the picture's aspect
    // leaves room, the picture between them (the largest 4:3 rectangle).
    const double scale = std::min(screenW / 1024.0, screenH / 768.0);
    const int pictureW = static_cast<int>(1024 * scale), pictureH = static_cast<int>(768 * scale);
    const int left = (screenW - pictureW) / 2, top = (screenH - pictureH) / 2;
    const xwindow::Capture screen = xwindow::CaptureWindow(display, DefaultRootWindow(display));
    ASSERT_EQ(screen.width, screenW);
    ASSERT_EQ(screen.height, screenH);
    if (top > 0) {
        EXPECT_LT(RowsMean(screen, 0, top), 2.0) << "the bar above is black";
        EXPECT_LT(RowsMean(screen, top + pictureH, screenH), 2.0) << "the bar below is black";
    }
    EXPECT_GT(RowsMean(screen, top, top + 8), 100.0) << "the picture starts right under the bar";
    EXPECT_GT(RowsMean(screen, top + pictureH - 8, top + pictureH), 100.0) << "the picture reaches down to the bar";
    EXPECT_GT(RowsMean(screen, top, top + pictureH), 100.0) << "the picture fills the space between the bars";

    // Level 1's spy stands at picture point (379, 424).
    ClickAt(left + static_cast<int>(379.5 * scale), top + static_cast<int>(424.5 * scale));
    // The found spy, then the fade into level 2, which raises the progress:
    // about 3 s, longer on a loaded machine or in the sanitizer build.
    for (int i = 0; i < 200 && folder->ReadProgress() != "2"; ++i) Wait(100);
    EXPECT_EQ(folder->ReadProgress(), "2") << "the click cleared level 1";
    EXPECT_NE(ReadText(folder->Path("config/tarnwick/settings.ini")).find("fullscreen = 1"), std::string::npos)
        << "fullscreen is remembered";
}

}  // namespace
