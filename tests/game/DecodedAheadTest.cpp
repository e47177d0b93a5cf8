// Every scene entered through a fade finds its pictures and sounds decoded
// ahead during the fade: the switch itself decodes none. This is what keeps
// each scene's lists of sources complete.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "TarnwickGame.h"
#include "support/DriverRun.h"

namespace {

TEST(DecodedAhead, EverySceneEnteredThroughAFadeDecodesNothingAtTheSwitch) {
    // Every scene in turn from the start, then some again after a scene that
    // shares none, some, or all of their pictures.
    std::vector<std::string> visits(std::begin(kSceneKeys), std::end(kSceneKeys));
    visits.erase(visits.begin());  // the start-up scene is entered without a fade
    for (const char* again : {"PellLogo", "Level17", "Lobby", "Level5", "Level6", "Menu", "Level0", "Level10"})
        visits.push_back(again);
    std::string script = "until-scene PellLogo 100\n";
    for (const std::string& key : visits) script += "scene " + key + " fade\nuntil-scene " + key + " 400\ndump\n";

    // At 20 frames a second: the fades take fewer frames, the pictures are the same.
    const testsupport::GameRun run = testsupport::Play(script, nullptr, "--dt 0.05");
    ASSERT_EQ(0, run.status) << run.err;
    ASSERT_EQ(visits.size(), run.dumps.size());
    int pictures = 0, sounds = 0;
    for (size_t i = 0; i < visits.size(); ++i) {
        const testsupport::DriverDump& dump = run.dumps[i];
        EXPECT_EQ(visits[i], dump.Scene());
        EXPECT_EQ(0, dump.Number("/decoded_ahead/pictures/missed")) << visits[i] << " decoded pictures at its switch";
        EXPECT_EQ(0, dump.Number("/decoded_ahead/sounds/missed")) << visits[i] << " decoded sounds at its switch";
        pictures += static_cast<int>(dump.Number("/decoded_ahead/pictures/taken"));
        sounds += static_cast<int>(dump.Number("/decoded_ahead/sounds/taken"));
    }
    // The first visits alone decode well over a hundred pictures, and every
    // sound file of the game once.
    EXPECT_GT(pictures, 100);
    EXPECT_EQ(9, sounds);
    // Level 1 after the tutorial: the level frame and its pictures, all ahead.
    EXPECT_GE(run.dumps[5].Number("/decoded_ahead/pictures/taken"), 40) << run.dumps[5].Scene();
}

}  // namespace
