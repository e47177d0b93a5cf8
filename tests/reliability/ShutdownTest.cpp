// Ending and starting in hostile surroundings: the window closed in the middle
// of things, no display at all, no audio device. Under the sanitizer build a
// leak or a bad access at shutdown fails the driver's exit status.
#include <cstdlib>

#include "ReliabilitySupport.h"

namespace {

using WorkFolder = testsupport::FixtureFolder;

struct CloseCase {
    const char* name;
    const char* reachState;  // driver commands that lead to the moment of closing
    const char* scene;       // the scene current when the window closes
    bool fading;             // whether a fade runs then
};

std::ostream& operator<<(std::ostream& out, const CloseCase& c) { return out << c.name; }

const CloseCase kCloseCases[] = {
    {"DuringAFade", "scene Lobby\nuntil-scene Lobby\nclick-object LobbyBack\nframes 3\n", "Lobby", true},
    {"DuringTheCredits", "until-scene Menu 2000\nclick-object Credit\nuntil-scene Credit\nframes 300\n", "Credit",
     false},
    {"DuringALevel", "scene Level7\nuntil-scene Level7\nclick 300 300\nframes 40\n", "Level7", false},
    {"DuringTheTutorialSlide", "scene Level0\nuntil-scene Level0\nframes 30\n", "Level0", false},
};

class WindowClosed : public ::testing::TestWithParam<CloseCase> {};

TEST_P(WindowClosed, TheGameShutsDownCleanly) {
    const CloseCase& c = GetParam();
    WorkFolder w;
    w.LinkContent();
    const std::string dump = w.Root() + "/before-close.json";
    // The command after `close` must find the game ended: closing the window ends the loop.
    const auto r =
        testsupport::RunDriver(w.Root(), std::string(c.reachState) + "dump " + dump + "\nclose\nframes 1\n", "");
    EXPECT_EQ(1, r.status) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("the game has ended")) << r.err;
    EXPECT_EQ(std::string::npos, r.err.find("Sanitizer")) << r.err;
    EXPECT_EQ(std::string::npos, r.err.find("runtime error")) << r.err;

    const testsupport::DriverDump state = testsupport::ReadDumpFile(dump);
    EXPECT_EQ(c.scene, state.Scene());
    EXPECT_EQ(c.fading, state.Fading());
}

INSTANTIATE_TEST_SUITE_P(Moments, WindowClosed, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& row) { return std::string(row.param.name); });

TEST(Environment, WithoutADisplayTheGameSaysSoAndExits) {
    WorkFolder w;
    w.LinkContent();
    for (const std::string& program : {std::string("tarnwick"), "tarnwick-driver --script " + w.Root() + "/none.txt"}) {
        testsupport::WriteFile(w.Root() + "/none.txt", "frames 1\n");
        // `timeout` turns a game that runs on unseen into a failure instead of a hang.
        const auto r = testsupport::RunCommand("cd " + w.Root() +
                                               " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                               "TARNWICK_NO_MESSAGEBOX=1 SDL_AUDIODRIVER=dummy timeout 60 " +
                                               std::string(TARNWICK_BINARY_DIR) + "/" + program);
        EXPECT_EQ(1, r.status) << program << ": " << r.err;
        EXPECT_NE(std::string::npos, r.err.find("no display")) << program << ": " << r.err;
        EXPECT_EQ(std::string::npos, r.err.find("Sanitizer")) << program << ": " << r.err;
    }
}

// The program itself (the driver's sound output is silent by design): it plays
// in real time on the device SDL picks, until a termination request, which SDL
// turns into the window's close message. Without a device it must run the same.
TEST(Environment, WithoutAnAudioDeviceTheGamePlaysSilently) {
    for (const char* audio : {"dummy", "bogus"}) {
        WorkFolder w;
        w.LinkContent();
        const auto r = testsupport::RunCommand("cd " + w.Root() + " && SDL_AUDIODRIVER=" + audio +
                                               " TARNWICK_NO_MESSAGEBOX=1 timeout --preserve-status -k 60 -s TERM 8 " +
                                               std::string(TARNWICK_BINARY_DIR) + "/tarnwick");
        // 1 is what the program returns after its loop ends; a signal's death would be 128 + n.
        EXPECT_EQ(1, r.status) << audio << ": " << r.err;
        EXPECT_EQ(std::string::npos, r.err.find("Sanitizer")) << audio << ": " << r.err;
        EXPECT_EQ(std::string::npos, r.err.find("runtime error")) << audio << ": " << r.err;
    }
}

}  // namespace
