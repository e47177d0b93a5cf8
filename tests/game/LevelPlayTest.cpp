// Every level played through the driver: finding the spy, pausing, wrong
// clicks, running out of time, hints, and losing the last life.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/ScriptedRun.h"

namespace {

using Dump = testsupport::DriverDump;
using testsupport::ScriptedRun;

// Which characters the pause overlay hides.
enum class Hides { kCrowdAndSpy, kEverything, kAllButSpyShadow };

struct Level {
    int number;
    const char* spy;
    const char* lookAlike;      // clicked for a wrong answer; clear of the pause menu
    const char* lastLookAlike;  // clicked for the last life; clear of the cross in the middle
    const char* shadow;         // clicked besides the look-alike's shadow; no character passes over it
    int timeLimit;
    int wrongClickTime;  // -1: a wrong click leaves the countdown running
    int resetFactor;
    const char* next;
    Hides hides;
    bool spyUnderPauseMenu;  // a click on the spy while paused lands on "Gogame"
};

const Level kLevels[] = {
    {1, "Wrong", "Right-0", "Right-1", "WrongCopy", 5, 5, 1, "Level2", Hides::kEverything, false},
    {2, "Wrong2", "Right2-3", "Right2-3", "WrongCopy2", 10, 10, 2, "Level3", Hides::kCrowdAndSpy, false},
    {3, "Wrong3", "Right3-0", "Right3-6", "WrongCopy3", 15, 15, 3, "Level4", Hides::kCrowdAndSpy, false},
    {4, "Wrong4", "Right4-0", "Right4-3", "WrongCopy4", 20, 20, 4, "Level5", Hides::kCrowdAndSpy, false},
    {5, "Wrong5", "Right5-5", "Right5-6", "WrongCopy5", 25, 25, 5, "Level6", Hides::kCrowdAndSpy, false},
    {6, "Wrong6", "Right6-3", "Right6-4", "WrongCopy6", 30, 30, 6, "Level7", Hides::kCrowdAndSpy, false},
    {7, "Wrong7", "Right7-5", "Right7-3", "WrongCopy7", 35, 35, 7, "Level8", Hides::kCrowdAndSpy, false},
    {8, "Wrong8", "Right8-3", "Right8-4", "WrongCopy8", 40, 40, 8, "Level9", Hides::kCrowdAndSpy, true},
    {9, "Wrong9", "Right9-5", "Right9-0", "WrongCopy9", 40, 40, 8, "Level10", Hides::kCrowdAndSpy, false},
    {10, "Wrong10", "Right10-1", "Right10-1", "WrongCopy10", 40, 40, 8, "Level11", Hides::kCrowdAndSpy, false},
    {11, "Wrong11", "Right11-6", "Right11-0", "WrongCopy11", 40, 40, 8, "Level12", Hides::kCrowdAndSpy, false},
    {12, "Wrong12", "Right12-5", "Right12-0", "WrongCopy12", 40, 40, 8, "Level13", Hides::kCrowdAndSpy, false},
    {13, "Wrong13", "Right13-4", "Right13-8", "RightCopy13-0", 40, 40, 8, "Level14", Hides::kCrowdAndSpy, false},
    {14, "Wrong14", "Right214-0", "Right314-2", "WrongCopy14", 40, 40, 8, "Level15", Hides::kCrowdAndSpy, false},
    {15, "Wrong15", "Right15-2", "Right15-7", "WrongCopy15", 40, 40, 8, "Level16", Hides::kCrowdAndSpy, false},
    {16, "Wrong16", "Right16-0", "Right16-1", "WrongCopy16", 40, -1, 8, "Level17", Hides::kAllButSpyShadow, true},
    {17, "Wrong17", "Right17-5", "Right17-0", "WrongCopy17", 40, 35, 8, "Level18", Hides::kCrowdAndSpy, false},
    {18, "Wrong18", "Right18-0", "Right18-0", "WrongCopy18", 40, -1, 8, "Level19", Hides::kAllButSpyShadow, false},
    {19, "Wrong19", "Right19-4", "Right19-13", "WrongCopy19", 40, 40, 8, "Menu", Hides::kEverything, false},
};

std::string Key(const Level& level) { return "Level" + std::to_string(level.number); }

// "Right2-3" -> "RightCopy2-3", "Wrong" -> "WrongCopy".
std::string ShadowOf(const std::string& name) {
    const size_t cut = 5;  // "Right" and "Wrong" are both five letters
    return name.substr(0, cut) + "Copy" + name.substr(cut);
}

bool IsLookAlike(const std::string& name) { return std::regex_match(name, std::regex("Right[0-9]*-[0-9]+")); }
bool IsCrowdShadow(const std::string& name) { return std::regex_match(name, std::regex("RightCopy[0-9]*-[0-9]+")); }

int ProgressValue(const Dump& d) { return std::atoi(d.Progress().c_str()); }

// The world point a click printed, when the level prints them.
bool PrintedPoint(const Dump& d, double* x, double* y) {
    for (const std::string& line : d.Stdout())
        if (std::sscanf(line.c_str(), "%lf, %lf", x, y) == 2) return true;
    return false;
}

// Checks that a click at the centre of `name` reaches it: no character in
// front of it there.
void ExpectUncovered(const Dump& d, const std::string& name) {
    const std::vector<double> b = d.Bounds(name);
    const double cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
    for (const std::string& other :
         d.Names([](const std::string& n) { return n.rfind("Right", 0) == 0 || n.rfind("Wrong", 0) == 0; })) {
        if (other == name || !d.Shown(other)) continue;
        if (d.ObjectNumber(other, "layer") < d.ObjectNumber(name, "layer")) {
            EXPECT_FALSE(d.Contains(other, cx, cy)) << other << " covers " << name << "; pick another shadow";
        }
    }
}

// One life lost: hearts stay, the burst goes over the lost heart, the cross
// plays, and so does "Wrong".
void ExpectLifeLostFeedback(const Dump& d, int livesLeft) {
    EXPECT_EQ(livesLeft, d.Lives());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(d.Shown("Life" + std::to_string(i))) << "heart " << i;
    const std::string lost = "Life" + std::to_string(livesLeft);
    EXPECT_TRUE(d.Shown("AniBoom"));
    EXPECT_DOUBLE_EQ(d.X(lost), d.X("AniBoom"));
    EXPECT_DOUBLE_EQ(d.Y(lost), d.Y("AniBoom"));
    EXPECT_TRUE(d.Shown("AniWrong"));
    EXPECT_TRUE(d.SoundPlaying("Wrong"));
}

// One driver run per level, a few at a time; `plan` writes each script.
template <typename Plan>
std::vector<std::unique_ptr<ScriptedRun>> PlayEveryLevel(double dt, const char* progress, Plan plan) {
    std::vector<std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    for (const Level& level : kLevels) {
        runs.push_back(std::make_unique<ScriptedRun>(dt, progress));
        plan(level, *runs.back());
        all.push_back(runs.back().get());
    }
    testsupport::RunAll(all);
    return runs;
}

// Pause, clicks while paused, resume, then the spy, clicks after the spy,
// and the switch to the next level. Starts without a progress file.
TEST(LevelPlay, PauseThenFindTheSpy) {
    REQUIRE_DISPLAY();
    auto runs = PlayEveryLevel(0.1, nullptr, [](const Level& level, ScriptedRun& s) {
        s << "scene " + Key(level) << "frames 2";
        s.Dump("start");
        s << "click-object Pause";
        s.Dump("paused");
        s << "frames 12";
        s.Dump("pausedLater");
        s << "click-object " + std::string(level.lookAlike);
        if (!level.spyUnderPauseMenu) s << "click-object " + std::string(level.spy);
        s.Dump("pausedClicks");
        s << "click-object Gogame";
        s.Dump("resumed");
        s << "click-object " + std::string(level.spy);
        s.Dump("found");
        s << "click-object " + std::string(level.lookAlike) << "click-object HintButton";
        s.Dump("afterFound");
        s.DumpEachFrame(16, "leaving");
        s << "until-scene " + std::string(level.next) + " 300"
          << "frames 1";
        s.Dump("next");
    });
    for (size_t row = 0; row < runs.size(); ++row) {
        const Level& level = kLevels[row];
        const ScriptedRun& s = *runs[row];
        SCOPED_TRACE(Key(level));
        ASSERT_EQ(s.DumpCount(), static_cast<int>(s.Dumps().size()));
        ASSERT_TRUE(s.Error().empty()) << s.Error();

        const Dump& d0 = s.At("start");
        EXPECT_EQ(level.number, ProgressValue(d0)) << d0.Progress();
        EXPECT_EQ(level.timeLimit, d0.SecondsLeft());
        EXPECT_EQ(level.timeLimit, d0.ObjectNumber("숫자", "value"));
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(d0.Shown("Life" + std::to_string(i)));
            EXPECT_TRUE(d0.Shown("Hint" + std::to_string(i)));
        }
        EXPECT_FALSE(d0.ObjectText("테스트", "text").empty());

        // Paused: the overlay opens and the pause set disappears.
        const Dump& p = s.At("paused");
        EXPECT_TRUE(p.Paused());
        EXPECT_FALSE(p.Shown("Pause"));
        for (const char* name : {"PauseBG", "Gogame", "Gomenu"}) EXPECT_TRUE(p.Shown(name)) << name;
        const bool crowdShadowsHide = level.hides != Hides::kCrowdAndSpy;
        const bool spyShadowHides = level.hides == Hides::kEverything;
        int lookAlikes = 0;
        for (const std::string& name : p.Names(IsLookAlike)) {
            EXPECT_FALSE(p.Shown(name)) << name;
            ++lookAlikes;
        }
        EXPECT_GT(lookAlikes, 0);
        for (const std::string& name : p.Names(IsCrowdShadow)) EXPECT_NE(crowdShadowsHide, p.Shown(name)) << name;
        EXPECT_FALSE(p.Shown(level.spy));
        EXPECT_NE(spyShadowHides, p.Shown(ShadowOf(level.spy)));

        // The countdown stands still and character clicks do nothing.
        EXPECT_EQ(p.SecondsLeft(), s.At("pausedLater").SecondsLeft());
        const Dump& pc = s.At("pausedClicks");
        EXPECT_TRUE(pc.Paused());
        EXPECT_EQ(3, pc.Lives());
        EXPECT_FALSE(pc.Cleared());
        EXPECT_FALSE(pc.Leaving());
        EXPECT_EQ(p.SecondsLeft(), pc.SecondsLeft());

        const Dump& r = s.At("resumed");
        EXPECT_FALSE(r.Paused());
        EXPECT_TRUE(r.Shown("Pause"));
        EXPECT_FALSE(r.Shown("PauseBG"));
        for (const std::string& name : r.Names(IsLookAlike)) EXPECT_TRUE(r.Shown(name)) << name;
        for (const std::string& name : r.Names(IsCrowdShadow)) EXPECT_TRUE(r.Shown(name)) << name;
        EXPECT_TRUE(r.Shown(level.spy));
        EXPECT_TRUE(r.Shown(ShadowOf(level.spy)));

        // The spy: applause and the circle.
        const Dump& f = s.At("found");
        EXPECT_TRUE(f.Leaving());
        EXPECT_TRUE(f.SoundPlaying("Right"));
        EXPECT_TRUE(f.Shown("AniRight"));
        EXPECT_FALSE(f.Shown("AniWrong"));

        // The level is won: a look-alike or the hint button costs nothing now.
        const Dump& a = s.At("afterFound");
        EXPECT_EQ(3, a.Lives());
        EXPECT_EQ(3, a.Hints());
        EXPECT_FALSE(a.HintActive());
        EXPECT_FALSE(a.Shown("AniWrong"));
        EXPECT_TRUE(a.Leaving());
        EXPECT_EQ(f.SecondsLeft(), a.SecondsLeft()) << "the countdown stops once the spy is found";

        // About 1.5 s after the click the fade to the next scene starts.
        const double clickTime = f.Seconds() - s.FrameSeconds();
        const int leaving = s.Index("leaving");
        int fadeStart = -1;
        for (int i = s.Index("found"); i < leaving + 16 && fadeStart < 0; ++i)
            if (s[i].Switching()) fadeStart = i;
        ASSERT_GE(fadeStart, leaving) << "no switch within 1.6 s";
        EXPECT_EQ(level.next, s[fadeStart].NextScene());
        EXPECT_NEAR(1.5, s[fadeStart].Seconds() - clickTime, 0.25);
        EXPECT_FALSE(s[fadeStart - 1].Switching());

        const Dump& n = s.At("next");
        EXPECT_EQ(level.next, n.Scene());
        // The next level records itself; the menu leaves the file alone.
        EXPECT_EQ(level.number == 19 ? 19 : level.number + 1, ProgressValue(n)) << n.Progress();
        EXPECT_EQ(3, n.Lives());
    }
}

// The countdown runs out at most 5 x (wrong-click time) frames after the
// wrong click at a quarter-second frame; 14 of them go to hints first.
int WaitFrames(const Level& level) {
    return 5 * ((level.wrongClickTime > 0 ? level.wrongClickTime : level.timeLimit) + 1) - 14;
}

// From the lobby: clicks on shadows, a wrong click, three hints, a time-out,
// then the last life and the way back to the menu.
TEST(LevelPlay, LivesHintsAndGameOver) {
    REQUIRE_DISPLAY();
    // A quarter-second frame: a countdown second is exactly five frames.
    auto runs = PlayEveryLevel(0.25, "19", [](const Level& level, ScriptedRun& s) {
        s << "scene Menu"
          << "frames 2"
          << "scene Lobby"
          << "frames 2"
          << "click-object LobbyOpen" + std::to_string(level.number) << "until-scene " + Key(level) + " 100"
          << "frames 1";
        s.Dump("start");
        s << "click-object " + std::string(level.shadow);
        s.Dump("shadow");
        s << "click-object " + ShadowOf(level.lookAlike);
        s.Dump("lookAlikeShadow");
        s << "click-object " + std::string(level.lookAlike);
        s.Dump("wrong");
        s << "frames 5";
        s.Dump("wrongLater");
        s << "click-object HintButton";
        s.Dump("hinted");
        s << "frames 1";
        s.Dump("hintedLater");
        s << "click-object HintButton"
          << "click-object HintButton";
        s.Dump("noHints");
        s << "click-object HintButton";
        s.Dump("noHintsClicked");
        s.DumpEachFrame(WaitFrames(level), "waiting");
        s << "click-object " + std::string(level.lastLookAlike);
        s.Dump("lastLife");
        s << "click-object " + std::string(level.lookAlike);
        s.Dump("duringFade");
        s << "until-scene Menu 200";
        s.Dump("menu");
    });
    for (size_t row = 0; row < runs.size(); ++row) {
        const Level& level = kLevels[row];
        const ScriptedRun& s = *runs[row];
        SCOPED_TRACE(Key(level));
        ASSERT_TRUE(s.Error().empty()) << s.Error();

        const Dump& d0 = s.At("start");
        ASSERT_EQ(Key(level), d0.Scene());
        EXPECT_FALSE(d0.SoundPlaying("Menu"));
        EXPECT_TRUE(d0.SoundPlaying("Main"));

        // Shadows are scenery: clicking them costs nothing and wins nothing.
        for (const char* mark : {"shadow", "lookAlikeShadow"}) {
            const int i = s.Index(mark);
            const std::string clicked = i == s.Index("shadow") ? level.shadow : ShadowOf(level.lookAlike);
            SCOPED_TRACE(clicked);
            ExpectUncovered(s[i - 1], clicked);
            EXPECT_EQ(3, s[i].Lives());
            EXPECT_FALSE(s[i].Leaving());
            EXPECT_FALSE(s[i].Shown("AniWrong"));
            double x = 0, y = 0;
            if (PrintedPoint(s[i], &x, &y)) {
                EXPECT_TRUE(s[i - 1].Contains(clicked, x, y)) << x << ", " << y;
            }
        }

        // A wrong click.
        const Dump& before = s.At("lookAlikeShadow");
        const Dump& w = s.At("wrong");
        ASSERT_EQ(3, before.Lives());
        ExpectLifeLostFeedback(w, 2);
        if (level.wrongClickTime > 0) {
            // Only a countdown that was set can show these values now.
            const int wrongTime = level.wrongClickTime;
            ASSERT_TRUE(before.SecondsLeft() < wrongTime - 1 || before.SecondsLeft() > wrongTime + 1)
                << before.SecondsLeft();
            EXPECT_GE(w.SecondsLeft(), wrongTime - 1);
            EXPECT_LE(w.SecondsLeft(), wrongTime);
        } else {
            // The countdown keeps running.
            EXPECT_GE(w.SecondsLeft(), before.SecondsLeft() - 1);
            EXPECT_LE(w.SecondsLeft(), before.SecondsLeft());
            EXPECT_EQ(w.SecondsLeft() - 1, s.At("wrongLater").SecondsLeft());
        }

        // A hint puts the marker over the spy.
        const Dump& h = s.At("hinted");
        EXPECT_EQ(2, h.Hints());
        EXPECT_TRUE(h.HintActive());
        const Dump& h1 = s.At("hintedLater");
        EXPECT_TRUE(h1.Shown("Choose"));
        EXPECT_NEAR(h.X(level.spy), h1.X("Choose"), 1e-3);
        EXPECT_NEAR(h.Y(level.spy) + 100.0, h1.Y("Choose"), 1e-3);

        // After the third hint the button greys and further clicks spend nothing.
        EXPECT_EQ(0, s.At("noHints").Hints());
        EXPECT_EQ(0, s.At("noHintsClicked").Hints());
        EXPECT_GT(s.At("noHintsClicked").Alpha("UnHintButton"), s.At("noHints").Alpha("UnHintButton"));
        EXPECT_LT(s.At("noHintsClicked").Alpha("HintButton"), s.At("noHints").Alpha("HintButton"));

        // The countdown runs out: a life, the same feedback, a fresh 5 x factor.
        const int waiting = s.Index("waiting"), waitEnd = waiting + WaitFrames(level);
        int timeOut = -1;
        for (int i = waiting; i < waitEnd && timeOut < 0; ++i)
            if (s[i].Lives() < 2) timeOut = i;
        ASSERT_GE(timeOut, waiting) << "the countdown never ran out";
        EXPECT_EQ(1, s[timeOut - 1].SecondsLeft());
        ExpectLifeLostFeedback(s[timeOut], 1);
        EXPECT_EQ(5 * level.resetFactor, s[timeOut].SecondsLeft());

        // The grey button: the coloured one vanishes once its opacity is below 0.
        bool hidden = false;
        for (int i = waiting; i < waitEnd; ++i) {
            const Dump& d = s[i];
            EXPECT_EQ(d.Alpha("HintButton") >= 0.0, d.Shown("HintButton")) << "frame " << d.FrameCount();
            EXPECT_GT(d.Alpha("UnHintButton"), s[i - 1].Alpha("UnHintButton"));
            hidden = hidden || !d.Shown("HintButton");
        }
        if (WaitFrames(level) > 101) {
            EXPECT_TRUE(hidden);
        }

        // The last life: the fade to the menu, the music paused, the menu tune.
        const Dump& g = s.At("lastLife");
        EXPECT_EQ(0, g.Lives());
        EXPECT_TRUE(g.Switching());
        EXPECT_EQ("Menu", g.NextScene());
        EXPECT_TRUE(g.SoundPaused("Main"));
        EXPECT_TRUE(g.SoundPlaying("Menu"));
        // Another wrong click during the fade cannot take a life that is not there.
        EXPECT_EQ(Key(level), s.At("duringFade").Scene());
        EXPECT_EQ(0, s.At("duringFade").Lives());
        EXPECT_EQ("Menu", s.At("menu").Scene());
        EXPECT_EQ(0, s.At("menu").Lives());
        EXPECT_EQ("19", s.At("menu").Progress());
    }
}

}  // namespace
