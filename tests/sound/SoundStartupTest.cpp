// The start-up sequence's two decisions (version check, stereo retry), and a
// machine without a working audio device.
#include <gtest/gtest.h>

#include <vector>

#include "SoundFiles.h"
#include "sound/KivSound.h"
#include "sound/SoundMng.h"
#include "sound/SoundSystem.h"

// Each case feeds InitSystem a library version and a queue of results for successive init
// attempts, with the driver reporting 5.1, then checks whether start-up finished and which speaker
// mode it left.
TEST(SoundStartup, VersionCheckAndStereoRetry) {
    struct Case {
        const char* name;
        unsigned version;
        // Results handed out in order, one per init attempt; entries InitSystem does not reach
        // stay unused, as the final ok in the "buffer error twice" case must be for that case to
        // end uninitialised.
        std::vector<SoundResult> initResults;
        bool initialised;
        int speakerMode;
    };
    const SoundResult ok = SoundResult::Ok;
    // The output-buffer error is the only result in these cases that leads to the stereo retry;
    // ErrOutputInit ends start-up at once.
    const SoundResult buffer = SoundResult::ErrOutputCreateBuffer;
    // 0x415FF is one below 0x41600, so the last two cases pin the accepted range to start exactly
    // at 0x41600.
    const Case cases[] = {
        {"first init succeeds: driver's mode kept", 0x44400, {ok}, true, kSpeakerMode5Point1},
        {"buffer error: stereo, then init again", 0x44400, {buffer, ok}, true, kSpeakerModeStereo},
        {"buffer error twice: only one retry", 0x44400, {buffer, buffer, ok}, false, kSpeakerModeStereo},
        {"other error: no retry", 0x44400, {SoundResult::ErrOutputInit, ok}, false, kSpeakerMode5Point1},
        {"oldest accepted version", 0x41600, {ok}, true, kSpeakerMode5Point1},
        // Caps are never asked for, so the driver's 5.1 is not taken either.
        {"older library: stops after the version", 0x415FF, {ok}, false, kSpeakerModeStereo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh virtual system per case keeps one case's queued results and overrides from
        // reaching the next.
        CSoundSystem system(CSoundSystem::Output::Virtual);
        system.OverrideVersion(c.version);
        // A driver mode other than stereo makes "kept the driver's mode" and "fell back to stereo"
        // give different expected values.
        system.OverrideDriverSpeakerMode(kSpeakerMode5Point1);
        system.QueueInitResults(c.initResults);
        CKivSound::InitSystem(system);
        EXPECT_EQ(system.IsInitialised(), c.initialised);
        // Starts at -1 so a GetSpeakerMode that writes nothing fails the comparison instead of
        // matching a mode.
        int mode = -1;
        system.GetSpeakerMode(&mode);
        EXPECT_EQ(mode, c.speakerMode);
    }
}

// No audio device: everything is silent and safe, through both layers.
TEST(SoundStartup, NoDeviceRunsSilently) {
    if (!HaveSoundTools()) GTEST_SKIP() << "sox and lame are needed to make test sounds";
    SoundFiles files;
    ASSERT_TRUE(files.Make());
    // An SDL audio driver name that does not exist, so the Device output below cannot open.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");

    CKivSound sound(CSoundSystem::Output::Device);
    EXPECT_FALSE(sound.System().IsInitialised());
    // From here every handle is empty; each call on it must do nothing, and only the queries are
    // checked.
    SoundHandle tone = sound.CreateSound(files.Path("tone.wav"), true);
    EXPECT_FALSE(tone);
    ChannelHandle channel = sound.Play(tone, 1.0f, true);
    EXPECT_FALSE(channel);
    sound.Update();
    sound.SetPaused(channel, true);
    sound.SetVolume(channel, 0.5f);
    sound.SetPan(channel, -1.0f);
    EXPECT_FALSE(sound.IsPlaying(channel));
    EXPECT_FALSE(sound.IsPaused(channel));
    sound.Stop(channel);

    // The manager layer is built on the same failed sound object, so its calls reach the same
    // empty handles.
    CSoundMng mng(sound);
    mng.Add("Main", files.Path("music.mp3"));
    mng.PlayMusic("Main");
    EXPECT_FALSE(mng.IsPlaying("Main"));
    mng.Pause("Main");
    EXPECT_FALSE(mng.IsPaused("Main"));
    mng.Stop("Main");
    // The added track is still listed by States even though it never started.
    ASSERT_EQ(mng.States().size(), 1u);
    EXPECT_FALSE(mng.States()[0].playing);
    sound.Release();
}
