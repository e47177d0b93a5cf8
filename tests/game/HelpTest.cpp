// The tutorial: the next button's hover, the slide to page two with the
// pointer hidden while it moves, the hop, and the second click into level 1.
#include <gtest/gtest.h>

#include <string>

#include "MenuScript.h"
#include "support/DriverRun.h"

using Dump = testsupport::DriverDump;
using testsupport::GameRun;
using testsupport::Play;

TEST(Tutorial, FirstClickSlidesSecondStartsLevelOne) {
    // A click runs two frames (press, release), so the slide has made two of
    // its 160 steps when the click returns.
    struct Step {
        const char* script;
        double wrongTwoX;  // page two's odd one, sliding from 600 to -200 by 5 a step
        bool pointerShown;
        double nextAlpha;
        double nextScale;
    };
    const Step steps[] = {
        {"frames 2", 600, true, 0.9, 0.5},
        {"hover-object NEXT\nframes 1", 600, true, 0.9, 0.6},
        {"move 900 100\nframes 1", 600, true, 0.9, 0.5},
        {"click-object NEXT right", 600, true, 0.9, 0.6},
        {"click-object HelpRight1", 600, true, 0.9, 0.5},
        {"click-object NEXT", 590, false, 1.0, 0.6},
        {"frames 157", -195, false, 1.0, 0.6},
        {"frames 1", -200, false, 1.0, 0.6},
        {"frames 1", -200, true, 1.0, 0.6},
    };
    std::string script = "scene Level0\n";
    for (const Step& s : steps) script += std::string(s.script) + "\ndump\n";
    script += "frames 20\ndump\nclick-object NEXT\ndump\nuntil-scene Level1\n";
    const GameRun run = Play(script);
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(std::size(steps) + 2, run.dumps.size());
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Dump& d = run.dumps[i];
        const Step& s = steps[i];
        EXPECT_EQ("Level0", d.Scene()) << s.script;
        EXPECT_FALSE(d.ChangePending()) << s.script;
        EXPECT_EQ(s.wrongTwoX, d.X("HelpWrong2")) << s.script;
        EXPECT_EQ(s.wrongTwoX + 100.0, d.X("HelpRight20")) << s.script;
        EXPECT_EQ(s.wrongTwoX + 200.0, d.X("Explain2")) << s.script;
        EXPECT_EQ(s.pointerShown, d.Shown("Choose")) << s.script;
        EXPECT_NEAR(s.nextAlpha, d.Alpha("NEXT"), 1e-6) << s.script;
        EXPECT_NEAR(s.nextScale, d.ScaleX("NEXT"), 1e-6) << s.script;
    }

    // Page two: the four look-alikes hop, the odd one stands on the line.
    const Dump& hopping = run.dumps[std::size(steps)];
    for (int i = 0; i < 4; ++i) EXPECT_GT(hopping.Y("HelpRight2" + std::to_string(i)), -100.0) << i;
    EXPECT_EQ(-100.0, hopping.Y("HelpWrong2"));
    EXPECT_EQ(-200.0, hopping.X("Choose"));

    const Dump& second = run.dumps.back();
    EXPECT_TRUE(second.ChangePending());
    EXPECT_EQ("Level1", second.NextScene());
    EXPECT_TRUE(second.Fading());
}

TEST(Tutorial, ASecondClickDuringTheSlideStartsLevelOneAtOnce) {
    const GameRun run = Play("scene Level0\nframes 2\nclick-object NEXT\nframes 10\nclick-object NEXT\ndump\n");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(1u, run.dumps.size());
    const Dump& d = run.dumps[0];
    EXPECT_EQ("Level1", d.NextScene());
    EXPECT_TRUE(d.ChangePending());
    EXPECT_GT(d.X("HelpWrong2"), -200.0) << "the slide had not finished";
}
