// The main menu: the row bands, the highlight that waits for the mouse, and
// which clicks count.
#include <gtest/gtest.h>

#include <string>

#include "Menu.h"
#include "MenuScript.h"
#include "support/DriverRun.h"

using Dump = testsupport::DriverDump;
using testsupport::GameRun;
using testsupport::Play;

TEST(MenuRows, BandsAreOpenAtBothEnds) {
    struct Case {
        float mouseY;
        float rowY;
        bool hit;
    };
    const Case cases[] = {
        {0.0f, 0.0f, true},        {24.99f, 0.0f, true},     {25.0f, 0.0f, false},     {-25.0f, 0.0f, false},
        {-24.99f, 0.0f, true},     {-75.0f, -100.0f, false}, {-100.0f, -100.0f, true}, {-124.9f, -100.0f, true},
        {-175.0f, -200.0f, false}, {-175.1f, -200.0f, true}, {300.0f, -200.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, CMenu::InRowBand(c.mouseY, c.rowY)) << "mouse " << c.mouseY << ", row " << c.rowY;
}

TEST(MenuRows, HighlightFollowsTheMouseOnlyAfterItMoved) {
    // Window pixels under the menu camera: 353 is world y 24.2 (inside the
    // start row), 352 is 25.02 (outside); x is never tested.
    struct Case {
        const char* step;
        const char* lit;  // the highlight shown, or "" for none
    };
    const Case cases[] = {
        {"frames 1", ""},
        {"move 700 353\nframes 1", "Start2"},
        {"move 700 352\nframes 1", ""},
        {"move 700 415\nframes 1", "Start2"},
        {"move 700 416\nframes 1", ""},
        {"move 100 512\nframes 1", "Credit2"},
        {"move 700 450\nframes 1", ""},
        {"move 900 640\nframes 1", "Exit2"},
        {"move 700 384\nframes 1", "Start2"},
        // Entering again forgets the mouse until it moves.
        {"scene Menu\nframes 1", ""},
    };
    std::string script = menuscript::ToMenu();
    for (const Case& c : cases) script += std::string(c.step) + "\ndump\n";
    const GameRun run = Play(script);
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(std::size(cases), run.dumps.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Dump& d = run.dumps[i];
        for (const char* highlight : {"Start2", "Credit2", "Exit2"})
            EXPECT_EQ(std::string(highlight) == cases[i].lit, d.Shown(highlight)) << cases[i].step << ": " << highlight;
    }
}

TEST(MenuClicks, OnlyLeftClicksAwayFromTheCentreCount) {
    // In this order, so that the click sound of one case cannot hide another's silence.
    struct Case {
        const char* click;
        const char* scene;
        bool sound;
    };
    const Case cases[] = {
        {"click 700 384 right", "Menu", false},  // a right click on the start row
        {"click 512 384", "Menu", false},        // world (0, 0) exactly, on the start row's height
        {"click 700 450", "Menu", true},         // between two rows
        {"click 60 384", "Lobby", true},         // far left of the pictures, at the start row's height
    };
    std::string script = menuscript::ToMenu();
    for (const Case& c : cases) script += std::string(c.click) + "\ndump\n";
    const GameRun run = Play(script);
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(std::size(cases), run.dumps.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].scene, run.dumps[i].Scene()) << cases[i].click;
        EXPECT_EQ(cases[i].sound, run.dumps[i].SoundPlaying("Button")) << cases[i].click;
    }
}
