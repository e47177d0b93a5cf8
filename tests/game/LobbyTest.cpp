// The lobby: icons opened by the progress file, the hover glow and preview,
// the buttons, and the icon whose level does not exist.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "MenuScript.h"
#include "support/DriverRun.h"

using Dump = testsupport::DriverDump;
using testsupport::GameRun;
using testsupport::Play;

namespace {

// The lobby reached the way a player reaches it: the menu's start row.
std::string ToLobby() { return menuscript::ToMenu() + menuscript::ClickMenuRow(menuscript::kMenuStartY); }

// True for any path stat can reach, whatever its type.
bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

// Icons 0 to the stored value are open and the rest locked. Junk reads as 0 and is left as it is;
// a negative value reads as 0 and is rewritten by the start row.
TEST(Lobby, OpensTheIconsUpToTheStoredProgress) {
    struct Case {
        const char* stored;  // null: no progress file
        int lastOpen;
        const char* after;  // the file when the round is over
    };
    const Case cases[] = {
        {nullptr, 0, "<none>"}, {"5", 5, "5"},       {"-3", 0, "0"},  // the start row rewrites a negative value
        {"20", 20, "20"},       {"junk", 0, "junk"},
    };
    for (const Case& c : cases) {
        const std::string label = c.stored ? c.stored : "(no file)";
        const GameRun run = Play(ToLobby() + "frames 1\ndump\n", c.stored);
        ASSERT_EQ(0, run.status) << label << ": " << run.err;
        ASSERT_EQ(1u, run.dumps.size());
        const Dump& d = run.dumps[0];
        EXPECT_EQ("Lobby", d.Scene()) << label;
        // For example, with "5" stored, icons 0 to 5 show their open picture and 6 to 20 their
        // lock; exactly one of the two is shown per index.
        for (int i = 0; i <= 20; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(i <= c.lastOpen, d.Shown("LobbyOpen" + n)) << label << ": icon " << i;
            EXPECT_EQ(i > c.lastOpen, d.Shown("LobbyLock" + n)) << label << ": lock " << i;
        }
        EXPECT_EQ(c.after, run.progressAfter) << label;
    }
}

// Icons sit on a grid four columns wide, filled row by row downwards. Icon 9, for example, is in
// column 9 % 4 = 1 (x 130) and row 9 / 4 = 2 (y 10). The open and lock pictures share each cell.
TEST(Lobby, IconsSitOnTheirGridCells) {
    const GameRun run = Play(ToLobby() + "dump\n");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(1u, run.dumps.size());
    const double columns[] = {50, 130, 210, 290};
    // Six rows cover indices 0 to 20; icon 20 sits alone in the last row at x 50, y -200.
    const double rows[] = {150, 80, 10, -60, -130, -200};
    for (int k = 0; k <= 20; ++k) {
        const std::string n = std::to_string(k);
        for (const std::string& name : {"LobbyOpen" + n, "LobbyLock" + n}) {
            EXPECT_EQ(columns[k % 4], run.dumps[0].X(name)) << name;
            EXPECT_EQ(rows[k / 4], run.dumps[0].Y(name)) << name;
        }
    }
}

// With "20" stored, icon 20 is open but no Level20 scene exists. A left click only plays Click: no
// scene change or fade starts, and the missing level is reported on stderr.
TEST(Lobby, IconTwentyHasNoLevelAndOnlyClicks) {
    const GameRun run = Play(
        ToLobby() + "click-object LobbyOpen20 right\ndump\nclick-object LobbyOpen20\ndump\nframes 60\ndump\n", "20");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(3u, run.dumps.size());
    const Dump &right = run.dumps[0], &left = run.dumps[1], &later = run.dumps[2];
    // The right click comes first, so no earlier Click sound can be playing when this dump is
    // taken.
    EXPECT_FALSE(right.SoundPlaying("Click")) << "a right click does nothing";

    EXPECT_TRUE(left.SoundPlaying("Click"));
    for (const Dump* d : {&left, &later}) {
        EXPECT_EQ("Lobby", d->Scene());
        EXPECT_FALSE(d->ChangePending());
        EXPECT_FALSE(d->Fading());
        EXPECT_TRUE(d->SoundPlaying("Menu")) << "the menu music goes on";
    }
    EXPECT_NE(std::string::npos, run.err.find("Level20")) << run.err;
}

TEST(Lobby, HoverGlowsPreviewsAndStretchesTheButtons) {
    const GameRun run = Play(ToLobby() +
                                 "hover-object LobbyOpen2\nframes 2\ndump\n"
                                 "hover-object LobbyLock5\nframes 2\ndump\n"
                                 "frames 19\ndump\n"
                                 "hover-object LobbyBack\nframes 1\ndump\n"
                                 "move 512 384\nframes 1\ndump\n"
                                 "hover-object Reset\nframes 1\ndump\n"
                                 "click-object LobbyBack\ndump\n",
                             "3");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(7u, run.dumps.size());
    const Dump &onIcon = run.dumps[0], &onLock = run.dumps[1], &faded = run.dumps[2], &onBack = run.dumps[3],
               &away = run.dumps[4], &onReset = run.dumps[5], &backClicked = run.dumps[6];

    // The Select glow jumps to the hovered icon at full opacity.
    EXPECT_EQ(onIcon.X("LobbyOpen2"), onIcon.X("Select"));
    EXPECT_EQ(onIcon.Y("LobbyOpen2"), onIcon.Y("Select"));
    EXPECT_EQ(1.0, onIcon.Alpha("Select"));
    // The preview shows the hovered level's picture when the content has one.
    const std::string preview = "Data/Image/Lobby/LobbyScreen/2.png";
    // The expectation follows the content on disk, so the test holds with or without the preview
    // picture.
    const bool havePreview = FileExists(std::string(TARNWICK_SOURCE_DIR) + "/" + preview);
    EXPECT_EQ(havePreview, onIcon.Shown("LobbyScreen"));
    if (havePreview) {
        EXPECT_EQ(preview, onIcon.ObjectText("LobbyScreen", "picture"));
    }

    // A lock lets the glow fade from the next update on, 0.05 an update, gone
    // after 20; the preview keeps its picture.
    EXPECT_NEAR(0.95, onLock.Alpha("Select"), 1e-6);
    EXPECT_NEAR(0.0, faded.Alpha("Select"), 1e-5);
    // The glow fades where it was and does not follow the lock.
    EXPECT_EQ(onIcon.X("Select"), faded.X("Select"));
    EXPECT_EQ(onIcon.Shown("LobbyScreen"), faded.Shown("LobbyScreen"));

    // Hovering LobbyBack stretches only its height, to 1.2. Reset rests at 0.5 and grows to 0.8 on
    // both axes. Moving to the window centre, 512 384, puts both back to rest.
    EXPECT_EQ(1.0, onBack.ScaleX("LobbyBack"));
    EXPECT_NEAR(1.2, onBack.ScaleY("LobbyBack"), 1e-6);
    EXPECT_EQ(1.0, away.ScaleY("LobbyBack"));
    EXPECT_EQ(0.5, away.ScaleX("Reset"));
    EXPECT_NEAR(0.8, onReset.ScaleX("Reset"), 1e-6);
    EXPECT_NEAR(0.8, onReset.ScaleY("Reset"), 1e-6);

    // The back click starts a fade towards Menu and leaves the progress file as it was.
    EXPECT_EQ("Menu", backClicked.NextScene());
    EXPECT_TRUE(backClicked.Fading());
    EXPECT_TRUE(backClicked.SoundPlaying("Click"));
    EXPECT_EQ("3", run.progressAfter) << "going back keeps the progress";
}
