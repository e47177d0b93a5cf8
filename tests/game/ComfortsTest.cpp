// The player's comforts through the driver: the picture scaled into windows
// of other sizes and fullscreen (clicks reach the spy, bars take none), levels
// pausing when the window loses focus or is minimised, and the mute key.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "XWindow.h"
#include "core/Letterbox.h"
#include "support/Command.h"
#include "support/DriverRun.h"
#include "support/ScriptedRun.h"

namespace {

using Dump = testsupport::DriverDump;
using testsupport::ScriptedRun;

// Frames of 1/20 s: these rows are about seconds of play, not single frames.
constexpr double kCoarse = 0.05;

bool Muted(const Dump& d) { return d.Flag("/muted"); }
int WindowSize(const Dump& d, int i) { return static_cast<int>(d.Number("/window/size/" + std::to_string(i))); }
double HeardVolume(const Dump& d, const std::string& key) { return d.Number("/sounds/" + key + "/volume"); }

// A PNG file's size from its header; false when it is not a PNG.
bool PngSize(const std::string& path, int* width, int* height) {
    const std::string bytes = testsupport::ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
    auto be32 = [&bytes](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    *width = be32(16);
    *height = be32(20);
    return true;
}

// The screen the driver's window goes fullscreen on.
bool ScreenSize(int* width, int* height) {
    Display* display = xwindow::OpenDisplay();
    if (!display) return false;
    *width = DisplayWidth(display, DefaultScreen(display));
    *height = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);
    return true;
}

// Level 10 prints every click that reaches it, which shows whether a click
// on a bar got through.
TEST(Comforts, ClicksReachTheSpyAtEveryWindowSizeAndBarsTakeNone) {
    REQUIRE_DISPLAY();
    int screenW = 0, screenH = 0;
    ASSERT_TRUE(ScreenSize(&screenW, &screenH));
    struct Case {
        const char* name;
        std::vector<std::string> setup;  // driver lines that size the window
        int width, height;               // the window's size then; 0: the screen's
    };
    const std::vector<Case> cases = {
        {"its own size", {}, 1024, 768},
        {"smaller", {"window 800 600"}, 800, 600},
        {"taller: bars above and below", {"window 1280 1024"}, 1280, 1024},
        {"wider: bars left and right", {"window 1200 600"}, 1200, 600},
        {"narrow", {"window 600 800"}, 600, 800},
        {"fullscreen command", {"fullscreen on"}, 0, 0},
        {"F11", {"key f11 down", "key f11 up", "frames 5"}, 0, 0},
        {"Alt+Enter", {"key alt down", "key enter down", "key enter up", "key alt up", "frames 5"}, 0, 0},
    };
    std::vector<std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    std::vector<std::string> shots;  // a folder per row for its screenshots
    for (const Case& c : cases) {
        const int w = c.width ? c.width : screenW, h = c.height ? c.height : screenH;
        shots.push_back(testsupport::MakeTempDir("tarnwick-shots"));
        Letterbox box(1024, 768);
        box.Resize(w, h, w, h);
        const ViewportRect& v = box.GetViewport();
        // The middle of the widest bar, in window coordinates (y down).
        int barX = -1, barY = -1;
        if (v.y > 0) {
            barX = w / 2;
            barY = v.y / 2;
        } else if (v.x > 0) {
            barX = v.x / 2;
            barY = h / 2;
        }
        runs.push_back(std::make_unique<ScriptedRun>(1.0 / 120.0));
        ScriptedRun& s = *runs.back();
        s << "scene Level10"
          << "until-scene Level10";
        for (const std::string& line : c.setup) s << line;
        s << "frames 2";
        s.Dump("before");
        s << "screenshot " + shots.back() + "/picture.png"
          << "screenshot " + shots.back() + "/window.png window";
        if (barX >= 0) s << "click " + std::to_string(barX) + " " + std::to_string(barY);
        s.Dump("bar");
        s << "click-object Wrong10";
        s.Dump("spy");
        all.push_back(&s);
    }
    testsupport::RunAll(all);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const ScriptedRun& s = *runs[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(s.DumpCount() == 3 && s[2].Scene() == "Level10") << s.Error();
        const Dump& before = s.At("before");
        EXPECT_EQ(WindowSize(before, 0), c.width ? c.width : screenW);
        EXPECT_EQ(WindowSize(before, 1), c.height ? c.height : screenH);
        EXPECT_EQ(before.Flag("/window/fullscreen"), c.width == 0);
        const Dump& bar = s.At("bar");
        EXPECT_TRUE(bar.Stdout().empty()) << "a click on a bar reaches nothing";
        EXPECT_EQ(bar.Lives(), before.Lives());
        EXPECT_FALSE(bar.Cleared());
        EXPECT_FALSE(bar.Paused());
        const Dump& spy = s.At("spy");
        EXPECT_TRUE(spy.Cleared()) << "the click on the spy's place in the window found it";
        EXPECT_EQ(spy.Stdout().size(), 1u);
        EXPECT_EQ(spy.Lives(), before.Lives());
        int pw = 0, ph = 0, ww = 0, wh = 0;
        EXPECT_TRUE(PngSize(shots[i] + "/picture.png", &pw, &ph));
        EXPECT_TRUE(PngSize(shots[i] + "/window.png", &ww, &wh));
        EXPECT_EQ(pw, 1024) << "screenshots keep the picture's size";
        EXPECT_EQ(ph, 768);
        EXPECT_EQ(ww, WindowSize(before, 0)) << "the whole window, bars included";
        EXPECT_EQ(wh, WindowSize(before, 1));
        std::filesystem::remove_all(shots[i]);
    }
}

// Leaving the window pauses a level as its pause button does; the player
// comes back to the pause overlay and continues with its button.
TEST(Comforts, LeavingTheWindowPausesLevelsAndStopsTheCountdown) {
    REQUIRE_DISPLAY();
    struct Case {
        const char* name;
        const char* leave;
        const char* comeBack;
        bool minimised;
    };
    const Case cases[] = {
        {"focus lost", "focus lost", "focus gained", false},
        {"minimised", "minimise", "restore", true},
    };
    std::vector<std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    for (const Case& c : cases) {
        runs.push_back(std::make_unique<ScriptedRun>(kCoarse));
        ScriptedRun& s = *runs.back();
        s << "scene Level1"
          << "until-scene Level1"
          << "frames 3";
        s.Dump("before");
        s << c.leave << "frames 1";
        s.Dump("moment");  // a focus that comes straight back does not count
        s << "frames 6";
        s.Dump("left");
        s << "frames 60";  // three seconds away
        s.Dump("away");
        s << c.comeBack << "frames 20";
        s.Dump("back");
        s << "click-object Gogame"
          << "frames 40";
        s.Dump("continued");
        all.push_back(&s);
    }
    testsupport::RunAll(all);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const ScriptedRun& s = *runs[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(s.DumpCount(), 6) << s.Error();
        const Dump& before = s.At("before");
        ASSERT_FALSE(before.Paused());
        ASSERT_TRUE(before.Shown("Pause"));
        EXPECT_EQ(s.At("moment").Paused(), c.minimised) << "minimising pauses at once";
        for (const char* step : {"left", "away", "back"}) {
            SCOPED_TRACE(step);
            const Dump& d = s.At(step);
            EXPECT_TRUE(d.Paused());
            EXPECT_TRUE(d.Shown("PauseBG")) << "the pause overlay is shown";
            EXPECT_TRUE(d.Shown("Gogame"));
            EXPECT_FALSE(d.Shown("Pause"));
            EXPECT_FALSE(d.Shown("Wrong")) << "the field is hidden under the pause set";
            EXPECT_EQ(d.SecondsLeft(), before.SecondsLeft()) << "the countdown stands";
            EXPECT_EQ(d.Lives(), before.Lives());
        }
        EXPECT_TRUE(s.At("away").Flag("/window/away"));
        EXPECT_EQ(s.At("away").Flag("/sound_suspended"), c.minimised) << "music holds while minimised";
        EXPECT_TRUE(s.At("away").SoundPlaying("Main"));
        EXPECT_FALSE(s.At("back").Flag("/sound_suspended"));
        EXPECT_FALSE(s.At("back").Flag("/window/away"));
        const Dump& continued = s.At("continued");
        EXPECT_FALSE(continued.Paused());
        EXPECT_TRUE(continued.Shown("Wrong"));
        EXPECT_LT(continued.SecondsLeft(), before.SecondsLeft()) << "the countdown runs again";
    }
}

// Switching fullscreen makes some window systems take the focus for a
// moment while they rebuild the window: that is no reason to pause.
TEST(Comforts, AFocusThatComesStraightBackDoesNotPause) {
    REQUIRE_DISPLAY();
    ScriptedRun s(kCoarse);
    s << "scene Level1"
      << "until-scene Level1"
      << "frames 3"
      << "focus lost"
      << "frames 1"
      << "focus gained"
      << "frames 20";
    s.Dump("after");
    ASSERT_TRUE(s.Run()) << s.Error();
    EXPECT_FALSE(s.At("after").Paused());
    EXPECT_TRUE(s.At("after").Shown("Pause"));
}

// Outside the levels the game does not care about the focus: the menu runs
// on exactly as in a run that kept it.
TEST(Comforts, FocusLostInTheMenuChangesNothing) {
    REQUIRE_DISPLAY();
    ScriptedRun kept(kCoarse), lost(kCoarse);
    for (ScriptedRun* s : {&kept, &lost}) {
        *s << "scene Menu"
           << "until-scene Menu"
           << "frames 5";
        if (s == &lost) *s << "focus lost";
        *s << "frames 40";
        s->Dump("after");
    }
    testsupport::RunAll({&kept, &lost});
    ASSERT_EQ(kept.DumpCount(), 1) << kept.Error();
    ASSERT_EQ(lost.DumpCount(), 1) << lost.Error();
    const Dump& a = kept.At("after");
    const Dump& b = lost.At("after");
    EXPECT_EQ(b.Scene(), "Menu");
    EXPECT_TRUE(b.Flag("/window/away"));
    EXPECT_FALSE(b.Paused());
    EXPECT_EQ(b.Value("/sounds"), a.Value("/sounds"));
    EXPECT_EQ(b.Value("/objects"), a.Value("/objects"));
    EXPECT_EQ(b.Value("/game"), a.Value("/game"));
}

// M silences every key's channel, those playing and those started while
// muted, shows the icon, and a second M gives every sound back.
TEST(Comforts, MMutesEveryKeysChannel) {
    REQUIRE_DISPLAY();
    ScriptedRun s(1.0 / 120.0);
    s << "scene Level1"
      << "until-scene Level1"
      << "frames 5";
    s.Dump("heard");
    s << "key m down"
      << "frames 1"
      << "key m up";
    s << "click-object Right-0";  // a look-alike: the "Wrong" sound starts while muted
    s << "frames 1";
    s.Dump("muted");
    s << "key m down"
      << "frames 1"
      << "key m up"
      << "frames 1";
    s.Dump("unmuted");
    ASSERT_TRUE(s.Run()) << s.Error();
    EXPECT_FALSE(Muted(s.At("heard")));
    EXPECT_DOUBLE_EQ(HeardVolume(s.At("heard"), "Main"), 1.0);
    const Dump& muted = s.At("muted");
    EXPECT_TRUE(Muted(muted));
    ASSERT_TRUE(muted.SoundPlaying("Wrong")) << "the look-alike click played its sound";
    int playing = 0;
    for (const auto& sound : muted.Value("/sounds").items()) {
        if (!sound.value().value("playing", false)) continue;
        ++playing;
        EXPECT_EQ(sound.value().value("volume", -1.0), 0.0) << sound.key();
    }
    EXPECT_GE(playing, 2);
    const Dump& unmuted = s.At("unmuted");
    EXPECT_FALSE(Muted(unmuted));
    EXPECT_DOUBLE_EQ(HeardVolume(unmuted, "Main"), 1.0);
    EXPECT_DOUBLE_EQ(HeardVolume(unmuted, "Wrong"), 1.0);
}

}  // namespace
