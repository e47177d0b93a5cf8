// The whole game in one sitting, on a fresh progress file: the logos, the
// menu, the lobby, the tutorial, every level cleared by clicking its spy with
// a wrong click, a hint, a pause and a time-out along the way, then a game
// over, a lobby reset and the credits. Each step is checked through a dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScript.h"
#include "support/DriverRun.h"

using Dump = testsupport::DriverDump;
using testsupport::GameRun;
using testsupport::Play;

namespace {

const double kDt = 1.0 / 60.0;  // half the frames of the real pace; every timing is in seconds

std::string Frames(double seconds) { return "frames " + std::to_string(static_cast<int>(seconds / kDt + 0.5)) + "\n"; }

std::string SpyOf(int level) { return level == 1 ? "Wrong" : "Wrong" + std::to_string(level); }
std::string LookAlikeOf(int level) { return (level == 1 ? "Right-" : "Right" + std::to_string(level) + "-") + "0"; }

// Clears the current level by its spy and waits for the next scene. Levels 7
// and 17 black the screen out between turns (the black plane takes the
// clicks), so their click waits for the next turn.
std::string ClearLevel(int level) {
    std::string s;
    if (level == 7 || level == 17) s += Frames(0.6);
    s += "click-object " + SpyOf(level) + "\n";
    s += "until-scene " + std::string(level == 19 ? "Menu" : "Level" + std::to_string(level + 1)) + " 600\n";
    return s;
}

int OpenIcons(const Dump& d) {
    int open = 0;
    for (int i = 0; i <= 20; ++i) open += d.Shown("LobbyOpen" + std::to_string(i)) ? 1 : 0;
    return open;
}

std::string StartFromMenu() { return menuscript::ClickMenuRow(menuscript::kMenuStartY) + "until-scene Lobby 300\n"; }

TEST(PlayThrough, FreshStartToTheLastLevelThenGameOverResetAndCredits) {
    std::string s;
    // 0: the logos lead to the menu on their own.
    s += "until-scene Menu 900\ndump\n";
    // 1: start opens the lobby with only the tutorial open.
    s += StartFromMenu() + Frames(0.1) + "dump\n";
    // 2: the tutorial: the first NEXT slides, the second starts level 1.
    s += "click-object LobbyOpen0\nuntil-scene Level0 300\nclick-object NEXT\n" + Frames(1.5) +
         "click-object NEXT\nuntil-scene Level1 300\ndump\n";
    // 3-6: level 1: a wrong click, a hint, pause and resume, then the spy.
    s += "click-object " + LookAlikeOf(1) + "\nframes 2\ndump\n" + Frames(0.8);
    s += "click-object HintButton\nframes 2\ndump\n";
    s += "click-object Pause\nframes 2\ndump\nclick-object Gogame\nframes 2\ndump\n";
    s += ClearLevel(1) + "dump\n";
    // 8: level 2 runs out of time once (10 s), then its spy is found.
    s += Frames(10.3) + "dump\n" + ClearLevel(2);
    // 9..: every other level cleared by its spy; level 19 leads to the menu.
    for (int level = 3; level <= 19; ++level) s += ClearLevel(level) + (level == 19 ? "dump\n" : "");
    // 10-11: a new game lost in level 5: three wrong clicks, then the fade to the menu.
    s += StartFromMenu() + Frames(0.1) + "dump\n";
    s += "click-object LobbyOpen5\nuntil-scene Level5 300\n";
    // Right5-6 stands clear of the X mark that covers the centre after each wrong click.
    for (int i = 0; i < 3; ++i) s += "click-object Right5-6\n" + Frames(0.3);
    s += "until-scene Menu 600\ndump\n";
    // 12-13: the lobby's reset writes 0; the next lobby shows the tutorial only.
    s += StartFromMenu() + "click-object Reset\nuntil-scene Menu 300\ndump\n";
    s += StartFromMenu() + Frames(0.1) + "dump\n";
    // 14: back to the menu, then the credits run their 28 s and return.
    s += "click-object LobbyBack\nuntil-scene Menu 300\n" + menuscript::ClickMenuRow(menuscript::kMenuCreditY) +
         "until-scene Credit 300\ndump\n" + Frames(28.5) + "until-scene Menu 300\ndump\n";

    const GameRun run = Play(s, nullptr, "--dt " + std::to_string(kDt));
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(16u, run.dumps.size());
    const std::vector<Dump>& d = run.dumps;

    EXPECT_EQ("Menu", d[0].Scene());
    EXPECT_FALSE(d[0].HasProgressFile()) << "nothing is written before a level is entered";
    EXPECT_EQ("Lobby", d[1].Scene());
    EXPECT_EQ(1, OpenIcons(d[1]));
    EXPECT_EQ(3, d[1].Lives());
    EXPECT_EQ(3, d[1].Hints());

    EXPECT_EQ("Level1", d[2].Scene());
    EXPECT_EQ("1", d[2].Progress());
    EXPECT_EQ(2, d[3].Lives()) << "the wrong click";
    EXPECT_EQ(5, d[3].SecondsLeft());
    EXPECT_EQ(2, d[4].Hints()) << "the hint";
    EXPECT_TRUE(d[4].HintActive());
    EXPECT_TRUE(d[5].Paused());
    EXPECT_FALSE(d[5].Shown(SpyOf(1))) << "the characters hide while paused";
    EXPECT_FALSE(d[6].Paused());

    EXPECT_EQ("Level2", d[7].Scene());
    EXPECT_EQ("2", d[7].Progress());
    EXPECT_EQ(2, d[7].Lives()) << "lives carry over";
    EXPECT_EQ(1, d[8].Lives()) << "the time-out";
    EXPECT_EQ("Level2", d[8].Scene());

    EXPECT_EQ("Menu", d[9].Scene()) << "level 19 leads to the menu";
    EXPECT_EQ("19", d[9].Progress());
    EXPECT_EQ(1, d[9].Lives());

    EXPECT_EQ(3, d[10].Lives()) << "start begins a new game";
    EXPECT_EQ(20, OpenIcons(d[10])) << "icons 0 to 19 are open";
    EXPECT_EQ("Menu", d[11].Scene()) << "game over";
    EXPECT_EQ(0, d[11].Lives());
    EXPECT_TRUE(d[11].SoundPaused("Main"));
    EXPECT_TRUE(d[11].SoundPlaying("Menu"));
    EXPECT_EQ("19", d[11].Progress()) << "a game over keeps the progress";

    EXPECT_EQ("Menu", d[12].Scene());
    EXPECT_EQ("0", d[12].Progress());
    EXPECT_EQ(1, OpenIcons(d[13]));

    EXPECT_EQ("Credit", d[14].Scene());
    EXPECT_TRUE(d[14].SoundPlaying("CreditMain"));
    EXPECT_EQ("Menu", d[15].Scene());
    EXPECT_FALSE(d[15].SoundPlaying("CreditMain"));
    EXPECT_EQ("0", run.progressAfter);
}

}  // namespace
