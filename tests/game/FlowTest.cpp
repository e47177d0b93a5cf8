// The whole game played through the driver on a fresh progress file: the two
// logos and their timing, the space bar, slow frames, the way from the menu
// through the lobby and the tutorial into level 1, the reset, the credits and
// the exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "MenuScript.h"
#include "support/DriverRun.h"

using Dump = testsupport::DriverDump;
using testsupport::GameRun;
using testsupport::Play;

namespace {

// Script lines that dump the state every `step` frames, `count` times.
std::string DumpEvery(int step, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "frames " + std::to_string(step) + "\ndump\n";
    return s;
}

// Seconds from the first dump showing `scene` current to the first dump in
// which that scene has asked for `next` (infinity when either never happens).
struct SceneSpan {
    double entered = -1.0;
    double asked = std::numeric_limits<double>::infinity();
};
SceneSpan SpanOf(const std::vector<Dump>& dumps, const std::string& scene, const std::string& next) {
    SceneSpan span;
    for (const Dump& d : dumps) {
        if (d.Scene() != scene) continue;
        if (span.entered < 0.0) span.entered = d.Seconds();
        if (d.ChangePending() && d.NextScene() == next) {
            span.asked = d.Seconds() - span.entered;
            break;
        }
    }
    return span;
}

int OpenIcons(const Dump& d) {
    int open = 0;
    for (int i = 0; i <= 20; ++i) {
        const std::string n = std::to_string(i);
        const bool iconShown = d.Shown("LobbyOpen" + n), lockShown = d.Shown("LobbyLock" + n);
        EXPECT_NE(iconShown, lockShown) << "icon " << i << " is either open or locked";
        if (iconShown) ++open;
    }
    return open;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(GameFlow, OpeningLogosLeadToTheMenuOnTime) {
    // Dumps every 5 frames (1/24 s) from the first frame to the menu.
    const GameRun run = Play(DumpEvery(5, 230) + "until-scene Menu 600\ndump\n");
    ASSERT_EQ(0, run.status) << run.err;
    const double grain = 5.0 / 120.0 + 1e-6;

    const SceneSpan pell = SpanOf(run.dumps, "PellLogo", "Logo");
    EXPECT_GE(pell.asked, 2.0 - grain);
    EXPECT_LE(pell.asked, 2.0 + grain);
    const SceneSpan logo = SpanOf(run.dumps, "Logo", "Menu");
    ASSERT_GE(logo.entered, 0.0) << "the second logo was never current";
    EXPECT_GE(logo.asked, 4.0 - grain);
    EXPECT_LE(logo.asked, 4.0 + 2 * grain);

    // A tile has landed once it has drifted sideways; tile 3 falls fastest.
    double landedAt[6];
    std::fill(std::begin(landedAt), std::end(landedAt), std::numeric_limits<double>::infinity());
    for (const Dump& d : run.dumps) {
        if (d.Scene() != "Logo") continue;
        for (int i = 1; i <= 5; ++i) {
            const std::string tile = "LetterTile" + std::to_string(i);
            if (d.X(tile) != 0.0 && std::isinf(landedAt[i])) landedAt[i] = d.Seconds();
        }
        // The word tails stay invisible until 3.5 s and then fade in.
        const double t = d.Seconds() - logo.entered;
        if (t < 3.5 - grain) {
            EXPECT_EQ(0.0, d.Alpha("WordTail3")) << "at " << t << " s";
        }
        if (t > 3.5 + grain) {
            EXPECT_GT(d.Alpha("WordTail3"), 0.0) << "at " << t << " s";
        }
    }
    EXPECT_LT(landedAt[3], landedAt[4]);
    EXPECT_EQ(landedAt[4], landedAt[5]);
    EXPECT_LT(landedAt[5], landedAt[1]);
    EXPECT_LT(landedAt[1], landedAt[2]);
    EXPECT_FALSE(std::isinf(landedAt[2]));

    const Dump& menu = run.dumps.back();
    EXPECT_EQ("Menu", menu.Scene());
    EXPECT_TRUE(menu.SoundPlaying("Menu"));
}

TEST(GameFlow, SpaceSkipsEachLogoAndTheSecondLogoPrintsClicks) {
    const GameRun run = Play(
        "frames 3\n"
        "key space down\nframes 1\nkey space up\ndump\n"
        "until-scene Logo 200\n"
        "click 512 384\nclick 512 384 right\nclick 0 0\ndump\n"
        "key space down\nframes 1\nkey space up\ndump\n"
        "until-scene Menu 200\n");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(3u, run.dumps.size());
    EXPECT_EQ("PellLogo", run.dumps[0].Scene());
    EXPECT_TRUE(run.dumps[0].Fading());
    EXPECT_EQ("Logo", run.dumps[0].NextScene());

    // Left clicks print the world point under the camera at z = 1300.
    const std::vector<std::string> printed = run.dumps[1].Stdout();
    ASSERT_EQ(2u, printed.size());
    EXPECT_EQ("x : 0.000000 y : 0.000000 ", printed[0]);
    EXPECT_EQ(0u, printed[1].rfind("x : -1000.", 0)) << printed[1];

    EXPECT_EQ("Logo", run.dumps[2].Scene());
    EXPECT_TRUE(run.dumps[2].Fading());
    EXPECT_EQ("Menu", run.dumps[2].NextScene());
}

TEST(GameFlow, SlowFramesStillLeaveTheLogos) {
    // Frame times that step over any short window of time: at 1 s a frame the
    // first logo's clock reads 1, 2, 3 and never lies between 2.0 and 2.5.
    // (With frames this long the second logo asks for the menu while it is
    // still fading in, so it is never seen settled.)
    for (const char* dt : {"0.25", "1.0", "3.0"}) {
        const GameRun run = Play("frames 1\ndump\nuntil-scene Menu 100\n", nullptr, std::string("--dt ") + dt);
        EXPECT_EQ(0, run.status) << "--dt " << dt << ": " << run.err;
        ASSERT_EQ(1u, run.dumps.size()) << "--dt " << dt;
        EXPECT_EQ("PellLogo", run.dumps[0].Scene()) << "--dt " << dt;
    }
}

TEST(GameFlow, LogosStayUntilTheirWindowClosesAtAnyFrameTime) {
    // Each logo asks for its fade on every update inside its window (first
    // logo 2.0 to 2.5 s, second 4.0 to 5.0 s), so the screen darkens only when
    // the window closes; a frame that steps over a window asks once after it.
    // Times are seconds of game time from the start; a fade takes ten steps
    // out and eleven back, at least one frame each.
    struct Case {
        double dt;
        int dumpStep;          // frames between two dumps
        int dumpCount;         // dumps enough to reach the menu
        double menuCurrentAt;  // the frame the menu is entered, under the darkest rectangle
        double menuSettledAt;  // the menu's fade-in has ended
        double tolerance;
    };
    const Case cases[] = {
        // 2.5 s + 0.59 s fade-out, then 5.0 s + 0.59 s, then 0.65 s of fade-in.
        {1.0 / 120.0, 4, 285, 8.68, 9.33, 4.0 / 120.0},
        // The first logo asks at 2.25 s, the second at 4.25, 4.5 and 4.75 s of
        // its time; each fade step takes one frame.
        {0.25, 1, 60, 12.0, 14.75, 0.01},
        // Both windows stepped over: each logo asks once, one frame later.
        {1.0, 1, 40, 28.0, 39.0, 0.01},
        {3.0, 1, 35, 69.0, 102.0, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame time " + std::to_string(c.dt));
        char dt[32];
        std::snprintf(dt, sizeof dt, "%.9g", c.dt);
        const GameRun run = Play(DumpEvery(c.dumpStep, c.dumpCount) + "until-scene Menu 3000\ndump\n", nullptr,
                                 std::string("--dt ") + dt);
        ASSERT_EQ(0, run.status) << run.err;
        ASSERT_GE(run.dumps.size(), 2u);
        const double start = run.dumps.front().Seconds() - c.dumpStep * c.dt;
        const double never = std::numeric_limits<double>::infinity();
        double menuCurrentAt = never, menuSettledAt = never;
        for (const Dump& d : run.dumps) {
            if (d.Scene() != "Menu") continue;
            if (menuCurrentAt == never) menuCurrentAt = d.Seconds() - start;
            if (!d.Fading()) {
                menuSettledAt = d.Seconds() - start;
                break;
            }
        }
        EXPECT_EQ("Menu", run.dumps.back().Scene());
        const double slack = c.tolerance + (c.dumpStep - 1) * c.dt;  // the dumps' spacing
        EXPECT_NEAR(menuCurrentAt, c.menuCurrentAt, slack);
        EXPECT_NEAR(menuSettledAt, c.menuSettledAt, slack);
        if (c.dumpStep == 1) continue;

        // At the real pace: the first logo darkens after 2.5 s of its time, the
        // second after 5.0 s, and by then the word tails are fully shown.
        const double grain = c.dumpStep * c.dt + 1e-6;
        const SceneSpan pell = SpanOf(run.dumps, "PellLogo", "Logo");
        const SceneSpan logo = SpanOf(run.dumps, "Logo", "Menu");
        double pellDarkens = -1.0, logoDarkens = -1.0;
        for (const Dump& d : run.dumps) {
            const double alpha = d.FadeAlpha();
            if (pellDarkens < 0.0 && d.Scene() == "PellLogo" && alpha > 0.0) pellDarkens = d.Seconds() - pell.entered;
            if (d.Scene() == "Logo" && d.NextScene() == "Menu" && alpha > 0.0) {
                if (logoDarkens < 0.0) logoDarkens = d.Seconds() - logo.entered;
                for (int i = 1; i <= 5; ++i)
                    EXPECT_GE(d.Alpha("WordTail" + std::to_string(i)), 1.0) << "tail " << i << " at " << logoDarkens;
            }
        }
        // The rectangle's first step comes one fade step (0.06 s) after the last request.
        EXPECT_NEAR(pellDarkens, 2.5 + 0.06, 2 * grain);
        EXPECT_NEAR(logoDarkens, 5.0 + 0.06, 2 * grain);
    }
}

TEST(GameFlow, StartOpensTheTutorialWhichLeadsIntoLevelOne) {
    using menuscript::ClickMenuRow;
    const GameRun run = Play(menuscript::ToMenu() + "dump\n" + ClickMenuRow(menuscript::kMenuStartY) +
                             "dump\n"
                             "click-object LobbyOpen0\nuntil-scene Level0\ndump\n"
                             "click-object NEXT\nframes 3\ndump\n"
                             "frames 200\nclick-object NEXT\nuntil-scene Level1\ndump\n"
                             "scene Menu\nframes 2\n" +
                             ClickMenuRow(menuscript::kMenuStartY) + "dump\n");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(6u, run.dumps.size());
    const Dump &menu = run.dumps[0], &lobby = run.dumps[1], &help = run.dumps[2], &slide = run.dumps[3],
               &level = run.dumps[4], &lobbyAgain = run.dumps[5];

    EXPECT_EQ("Menu", menu.Scene());
    EXPECT_TRUE(menu.SoundPlaying("Menu"));
    EXPECT_FALSE(menu.HasProgressFile());

    EXPECT_EQ("Lobby", lobby.Scene());
    EXPECT_EQ(1, OpenIcons(lobby));
    EXPECT_TRUE(lobby.Shown("LobbyOpen0"));
    EXPECT_TRUE(lobby.SoundPlaying("Menu")) << "the menu music plays on in the lobby";
    EXPECT_EQ((std::vector<std::string>{"4", "8", "12", "16", "20"}), lobby.Stdout());

    EXPECT_EQ("Level0", help.Scene());
    EXPECT_FALSE(help.SoundPlaying("Menu")) << "choosing a level stops the menu music";

    EXPECT_EQ("Level0", slide.Scene());
    EXPECT_FALSE(slide.ChangePending()) << "the first click only slides";
    EXPECT_LT(slide.X("HelpWrong2"), 600.0);

    EXPECT_EQ("Level1", level.Scene());
    EXPECT_EQ("1", level.Progress()) << "entering level 1 records it";
    EXPECT_FALSE(level.SoundPlaying("Menu"));

    EXPECT_EQ("Lobby", lobbyAgain.Scene());
    EXPECT_EQ(2, OpenIcons(lobbyAgain));
    EXPECT_TRUE(lobbyAgain.Shown("LobbyOpen1"));
}

TEST(GameFlow, ResetForgetsTheProgressAndReturnsToTheMenu) {
    using menuscript::ClickMenuRow;
    const GameRun run = Play(menuscript::ToMenu() + ClickMenuRow(menuscript::kMenuStartY) +
                                 "dump\nclick-object Reset\ndump\nuntil-scene Menu\n" +
                                 ClickMenuRow(menuscript::kMenuStartY) + "dump\n",
                             "5");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(3u, run.dumps.size());
    EXPECT_EQ(6, OpenIcons(run.dumps[0]));

    const Dump& reset = run.dumps[1];
    EXPECT_EQ("0", reset.Progress());
    EXPECT_TRUE(Contains(reset.Stdout(), "Reset눌림"));
    EXPECT_EQ("Menu", reset.NextScene());
    EXPECT_TRUE(reset.Fading());
    EXPECT_TRUE(reset.SoundPlaying("Click"));

    EXPECT_EQ("Lobby", run.dumps[2].Scene());
    EXPECT_EQ(1, OpenIcons(run.dumps[2]));
    EXPECT_EQ("0", run.progressAfter);
}

TEST(GameFlow, CreditsRunTheirTimelineAndReturnOnce) {
    using menuscript::ClickMenuRow;
    // At 60 frames a second (half the drawing of the usual 120), a dump every
    // 0.1 s for 29 s, then the way back. The motions step per update, so the
    // captions move at half speed but keep every rule.
    const GameRun run = Play(menuscript::ToMenu() + ClickMenuRow(menuscript::kMenuCreditY) + "dump\n" +
                                 DumpEvery(6, 290) + "until-scene Menu 300\ndump\n",
                             nullptr, "--dt 0.0166666667");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_GE(run.dumps.size(), 3u);
    const Dump& first = run.dumps.front();
    EXPECT_EQ("Credit", first.Scene());
    EXPECT_FALSE(first.SoundPlaying("Menu"));
    EXPECT_TRUE(first.SoundPlaying("CreditMain"));

    // Each caption eases in from the right and must never pass the target of
    // the motion running at the time.
    struct Floor {
        const char* caption;
        double target;
        double until;  // seconds after which a later motion takes over
    };
    const double forever = 1e9;
    const Floor floors[] = {
        {"CreditTitle", -220, 26.8},         {"CreditTitle", -600, forever}, {"CreditPrograming", -220, 12.5},
        {"CreditPrograming", -800, forever}, {"CreditMember1", 20, forever}, {"CreditMember2", 20, forever},
        {"CreditMember3", 20, forever},      {"CreditGP", -250, 18.8},       {"CreditGP", -600, forever},
        {"CreditMember4", -60, forever},     {"CreditSound", -260, 25.8},    {"CreditSound", -600, forever},
        {"CreditMember5", -60, forever},
    };
    const double start = first.Seconds();
    int requests = 0;
    bool wasPending = false;
    double fadeAlpha = 0.0;
    for (const Dump& d : run.dumps) {
        if (d.Scene() != "Credit") continue;
        const double t = d.Seconds() - start;
        for (const Floor& f : floors)
            if (t < f.until - 0.02) {
                EXPECT_GE(d.X(f.caption), f.target) << f.caption << " at " << t << " s";
            }
        if (t < 27.95) {
            EXPECT_FALSE(d.ChangePending()) << "at " << t << " s";
        }
        if (t > 28.1) {
            EXPECT_EQ("Menu", d.NextScene()) << "at " << t << " s";
        }
        if (d.ChangePending() && !wasPending) ++requests;
        wasPending = d.ChangePending();
        // A repeated request would restart the fade from transparent.
        if (d.ChangePending()) {
            EXPECT_GE(d.FadeAlpha(), fadeAlpha) << "at " << t << " s";
            fadeAlpha = d.FadeAlpha();
        }
        if (t > 28.1) {
            EXPECT_FALSE(d.SoundPlaying("CreditMain"));
        }
    }
    EXPECT_EQ(1, requests);

    // Captions arrive where they are going and members drop off the bottom.
    auto at = [&](double seconds) -> const Dump& {
        for (const Dump& d : run.dumps)
            if (d.Seconds() - start >= seconds) return d;
        return run.dumps.back();
    };
    EXPECT_NEAR(-220.0, at(6.0).X("CreditPrograming"), 1.0);
    EXPECT_NEAR(20.0, at(6.6).X("CreditMember1"), 2.0);
    EXPECT_LT(at(9.0).Y("CreditMember1"), -400.0);
    EXPECT_EQ(20.0, at(9.0).Rotation("CreditMember1"));
    EXPECT_LT(at(21.0).Y("CreditMember4"), -800.0);

    const Dump& back = run.dumps.back();
    EXPECT_EQ("Menu", back.Scene());
    EXPECT_TRUE(back.SoundPlaying("Menu")) << "the menu starts its music again";
    EXPECT_FALSE(back.SoundPlaying("CreditMain"));
}

TEST(GameFlow, ClearingTheLastLevelLeavesOnlyTheSceneMusic) {
    // From the menu through the lobby into level 19, its spy found: the level
    // hands over to the menu, and from there the credits are chosen.
    using menuscript::ClickMenuRow;
    const GameRun run = Play(menuscript::ToMenu() + ClickMenuRow(menuscript::kMenuStartY) +
                                 "until-scene Lobby 300\nclick-object LobbyOpen19\nuntil-scene Level19 300\ndump\n"
                                 "click-object Wrong19\nuntil-scene Menu 600\ndump\n" +
                                 ClickMenuRow(menuscript::kMenuCreditY) + "until-scene Credit 300\ndump\n",
                             "19", "--dt 0.0166666667");
    ASSERT_EQ(0, run.status) << run.err;
    struct Case {
        const char* scene;
        const char* music;  // the one sound key heard playing
    };
    const Case cases[] = {{"Level19", "Main"}, {"Menu", "Menu"}, {"Credit", "CreditMain"}};
    ASSERT_EQ(std::size(cases), run.dumps.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Dump& d = run.dumps[i];
        SCOPED_TRACE(cases[i].scene);
        EXPECT_EQ(cases[i].scene, d.Scene());
        for (const std::string key : {"Main", "Menu", "CreditMain"}) {
            const bool heard = d.SoundPlaying(key) && !d.SoundPaused(key);
            EXPECT_EQ(key == cases[i].music, heard) << key;
        }
    }
}

TEST(GameFlow, CreditsBackButtonReturnsAtOnce) {
    using menuscript::ClickMenuRow;
    const GameRun run = Play(menuscript::ToMenu() + ClickMenuRow(menuscript::kMenuCreditY) +
                             "frames 60\n"
                             "click-object Back right\ndump\n"
                             "click-object CreditTitle\ndump\n"
                             "hover-object Back\nframes 1\ndump\n"
                             "move 512 100\nframes 1\ndump\n"
                             "click-object Back\ndump\n");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(5u, run.dumps.size());
    for (int i : {0, 1}) {
        EXPECT_EQ("Credit", run.dumps[i].Scene()) << i;
        EXPECT_FALSE(run.dumps[i].ChangePending()) << i;
        EXPECT_TRUE(run.dumps[i].SoundPlaying("CreditMain")) << i;
    }
    EXPECT_EQ(1.0, run.dumps[2].ScaleX("Back"));
    EXPECT_NEAR(1.1, run.dumps[2].ScaleY("Back"), 1e-6);
    EXPECT_EQ(1.0, run.dumps[3].ScaleY("Back"));

    const Dump& menu = run.dumps[4];
    EXPECT_EQ("Menu", menu.Scene());
    EXPECT_FALSE(menu.Fading());
    EXPECT_FALSE(menu.SoundPlaying("CreditMain"));
    EXPECT_TRUE(menu.SoundPlaying("Menu"));
}

TEST(GameFlow, ExitEndsTheProgram) {
    const GameRun run = Play(menuscript::ToMenu() + menuscript::ClickMenuRow(menuscript::kMenuExitY) + "frames 1\n");
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("ended")) << run.err;
}
