// The system on a real output (SDL's dummy driver, which consumes samples in
// real time) and on the silent virtual-clock output.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "SoundFiles.h"
#include "platform/VirtualInput.h"
#include "sound/KivSound.h"
#include "sound/SoundSystem.h"

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double LengthOf(CKivSound& sound, SoundHandle handle) {
    double length = 0.0;
    sound.System().GetLength(handle, &length);
    return length;
}

}  // namespace

class SoundDeviceTest : public SoundFilesTest {
protected:
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SoundDeviceTest, WavAndMp3DecodeAndPlayToTheEnd) {
    struct Case {
        const char* file;
        double lengthMs;
        double toleranceMs;  // MP3 frames pad the end
    };
    const Case cases[] = {{"tone.wav", 250, 1}, {"mono.wav", 400, 1}, {"music.mp3", 1000, 60}};
    CKivSound sound(CSoundSystem::Output::Device);
    ASSERT_TRUE(sound.System().IsInitialised());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SoundHandle handle = sound.CreateSound(files.Path(c.file), true);
        ASSERT_TRUE(handle);
        EXPECT_NEAR(LengthOf(sound, handle), c.lengthMs, c.toleranceMs);

        const double start = Now();
        ChannelHandle channel = sound.Play(handle, 1.0f, false);
        ASSERT_TRUE(channel);
        EXPECT_TRUE(sound.IsPlaying(channel));
        EXPECT_FALSE(sound.IsPaused(channel));
        while (sound.IsPlaying(channel) && Now() - start < c.lengthMs + 2000) SleepMs(5);
        EXPECT_FALSE(sound.IsPlaying(channel));
        EXPECT_GE(Now() - start, c.lengthMs - c.toleranceMs - 20) << "ended before its length";
    }
    sound.Release();
}

// Two music tracks open at once: one paused, the other playing; a looping play
// outlasts its length, a paused one keeps its place.
TEST_F(SoundDeviceTest, TwoMusicTracksLoopAndPause) {
    CKivSound sound(CSoundSystem::Output::Device);
    ChannelHandle main = sound.Play(sound.CreateSound(files.Path("music.mp3"), true), 1.0f, true);
    ChannelHandle menu = sound.Play(sound.CreateSound(files.Path("other.mp3"), true), 1.0f, true);
    ChannelHandle tone = sound.Play(sound.CreateSound(files.Path("tone.wav"), true), 1.0f, false);
    ASSERT_TRUE(main && menu && tone);
    EXPECT_NE(main.index, menu.index);
    sound.SetPaused(main, true);
    sound.SetPaused(tone, true);
    SleepMs(1300);
    EXPECT_TRUE(sound.IsPlaying(main));
    EXPECT_TRUE(sound.IsPaused(main));
    EXPECT_TRUE(sound.IsPlaying(menu));
    EXPECT_FALSE(sound.IsPaused(menu));
    EXPECT_TRUE(sound.IsPlaying(tone)) << "a paused play must not run out";

    sound.SetPaused(tone, false);
    const double start = Now();
    while (sound.IsPlaying(tone) && Now() - start < 2000) SleepMs(5);
    EXPECT_FALSE(sound.IsPlaying(tone));

    sound.Stop(menu);
    EXPECT_FALSE(sound.IsPlaying(menu));
    EXPECT_TRUE(sound.IsPaused(main));
    sound.Release();
    EXPECT_FALSE(sound.IsPlaying(main));
}

TEST_F(SoundDeviceTest, VolumeAndPanAreClamped) {
    struct Case {
        float in, volume;
    };
    const Case cases[] = {
        {1.5f, 1.0f}, {1.0f, 1.0f}, {0.25f, 0.25f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    CKivSound sound(CSoundSystem::Output::Device);
    SoundHandle tone = sound.CreateSound(files.Path("tone.wav"), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        ChannelHandle channel = sound.Play(tone, c.in, true);  // the value reaches the system as given
        float volume = -1.0f;
        EXPECT_EQ(sound.System().GetVolume(channel, &volume), SoundResult::Ok);
        EXPECT_EQ(volume, c.volume);
        sound.SetPan(channel, 4.0f);
        sound.SetPan(channel, -4.0f);
        EXPECT_TRUE(sound.IsPlaying(channel));
        sound.Stop(channel);
    }
    sound.Release();
}

// On the device: a suspended output holds the mixer's channels without the
// game seeing a pause, a short sound does not run out meanwhile, and muting
// sets the mixer's volume to 0 and back to the play's own.
TEST_F(SoundDeviceTest, SuspendHoldsAndMuteSilencesTheMixer) {
    CKivSound sound(CSoundSystem::Output::Device);
    ASSERT_TRUE(sound.System().IsInitialised());
    ChannelHandle music = sound.Play(sound.CreateSound(files.Path("music.mp3"), true), 0.5f, true);
    ChannelHandle tone = sound.Play(sound.CreateSound(files.Path("tone.wav"), true), 1.0f, false);
    ASSERT_TRUE(music && tone);

    sound.System().SetSuspended(true);
    ChannelHandle later = sound.Play(sound.CreateSound(files.Path("mono.wav"), true), 1.0f, false);
    ASSERT_TRUE(later);
    for (ChannelHandle channel : {music, tone, later}) EXPECT_EQ(Mix_Paused(channel.index), 1);
    SleepMs(600);  // longer than the tone
    EXPECT_TRUE(sound.IsPlaying(tone)) << "held, not run out";
    EXPECT_FALSE(sound.IsPaused(tone)) << "the game paused nothing";
    sound.System().SetSuspended(false);
    for (ChannelHandle channel : {music, tone, later}) EXPECT_EQ(Mix_Paused(channel.index), 0);

    sound.System().SetMuted(true);
    EXPECT_EQ(Mix_Volume(music.index, -1), 0);
    sound.SetVolume(music, 0.25f);
    EXPECT_EQ(Mix_Volume(music.index, -1), 0) << "a volume set while muted stays silent";
    sound.System().SetMuted(false);
    EXPECT_EQ(Mix_Volume(music.index, -1), MIX_MAX_VOLUME / 4);
    sound.Release();
}

// A streamed MP3 reaches the output through its channel: heard while it
// plays, and silent while paused, muted or after Stop, as a decoded WAV is.
TEST_F(SoundDeviceTest, StreamedMusicIsHeardThroughItsChannel) {
    static std::atomic<int> loudest{0};
    CKivSound sound(CSoundSystem::Output::Device);
    ASSERT_TRUE(sound.System().IsInitialised());
    Mix_SetPostMix(
        [](void*, Uint8* stream, int size) {
            const Sint16* samples = reinterpret_cast<const Sint16*>(stream);
            for (int i = 0; i < size / 2; ++i) loudest = std::max<int>(loudest, std::abs(samples[i]));
        },
        nullptr);
    auto loudestOver = [](int ms) {
        SleepMs(60);  // what was mixed before has left the device
        loudest = 0;
        SleepMs(ms);
        return loudest.load();
    };
    ChannelHandle music = sound.Play(sound.CreateSound(files.Path("music.mp3"), true), 1.0f, true);
    ASSERT_TRUE(music);
    EXPECT_GT(loudestOver(300), 3000) << "playing";
    sound.SetPaused(music, true);
    EXPECT_EQ(loudestOver(200), 0) << "paused";
    sound.SetPaused(music, false);
    EXPECT_GT(loudestOver(1200), 3000) << "resumed, and past its first round";
    sound.System().SetMuted(true);
    EXPECT_EQ(loudestOver(200), 0) << "muted";
    sound.System().SetMuted(false);
    sound.Stop(music);
    EXPECT_EQ(loudestOver(200), 0) << "stopped";
    Mix_SetPostMix(nullptr, nullptr);
    sound.Release();
}

class VirtualSoundTest : public SoundFilesTest {};

// On the virtual output whether a play goes on depends on the clock alone.
TEST_F(VirtualSoundTest, VirtualClockDecidesPlaying) {
    enum Action { Wait, Pause, Resume, Suspend, Wake };
    struct Step {
        Action action;
        double lengths;  // Wait: how long, in lengths of the sound
    };
    struct Case {
        const char* name;
        bool loop;
        std::vector<Step> steps;
        bool playing, paused;
        double position;  // in lengths of the sound, when playing
    };
    const Case cases[] = {
        {"just before the end", false, {{Wait, 0.99}}, true, false, 0.99},
        {"at the end", false, {{Wait, 1.0}}, false, false, 0},
        {"looping runs on", true, {{Wait, 10.25}}, true, false, 0.25},
        {"paused time does not count", false, {{Wait, 0.5}, {Pause, 0}, {Wait, 20}}, true, true, 0.5},
        {"resumed: the rest of the sound",
         false,
         {{Wait, 0.5}, {Pause, 0}, {Wait, 3}, {Resume, 0}, {Wait, 0.49}},
         true,
         false,
         0.99},
        {"resumed: then ends", false, {{Wait, 0.5}, {Pause, 0}, {Wait, 3}, {Resume, 0}, {Wait, 0.5}}, false, false, 0},
        // A suspended output (the window minimised) holds every play without pausing it.
        {"suspended time does not count", false, {{Wait, 0.5}, {Suspend, 0}, {Wait, 20}}, true, false, 0.5},
        {"woken: the rest of the sound",
         false,
         {{Wait, 0.5}, {Suspend, 0}, {Wait, 3}, {Wake, 0}, {Wait, 0.49}},
         true,
         false,
         0.99},
        {"woken: then ends", false, {{Wait, 0.5}, {Suspend, 0}, {Wait, 3}, {Wake, 0}, {Wait, 0.5}}, false, false, 0},
        {"paused while suspended stays paused on waking",
         false,
         {{Wait, 0.25}, {Suspend, 0}, {Pause, 0}, {Wait, 2}, {Wake, 0}, {Wait, 2}},
         true,
         true,
         0.25},
        {"resumed while suspended waits for waking",
         false,
         {{Wait, 0.25}, {Pause, 0}, {Suspend, 0}, {Resume, 0}, {Wait, 2}, {Wake, 0}, {Wait, 0.5}},
         true,
         false,
         0.75},
    };
    CKivSound sound(CSoundSystem::Output::Virtual);
    SoundHandle tone = sound.CreateSound(files.Path("tone.wav"), true);
    const double length = LengthOf(sound, tone);
    ASSERT_NEAR(length, 250.0, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelHandle channel = sound.Play(tone, 1.0f, c.loop);
        for (const Step& step : c.steps) {
            if (step.action == Wait) Platform::AdvanceVirtualClock(step.lengths * length);
            if (step.action == Pause) sound.SetPaused(channel, true);
            if (step.action == Resume) sound.SetPaused(channel, false);
            if (step.action == Suspend) sound.System().SetSuspended(true);
            if (step.action == Wake) sound.System().SetSuspended(false);
        }
        EXPECT_EQ(sound.IsPlaying(channel), c.playing);
        EXPECT_EQ(sound.IsPaused(channel), c.paused);
        double position = -1.0;
        sound.System().GetPosition(channel, &position);
        EXPECT_NEAR(position, c.position * length, 1e-6);
        sound.Stop(channel);
        sound.System().SetSuspended(false);
    }
    // Nothing moves while the virtual clock stands still, however long it takes.
    ChannelHandle channel = sound.Play(tone, 1.0f, false);
    SleepMs(static_cast<int>(length) + 50);
    EXPECT_TRUE(sound.IsPlaying(channel));
    sound.Release();
}

// Muting silences every play, those started later too, and gives each its
// own volume back when it ends; the game's volumes are left as they were.
TEST_F(VirtualSoundTest, MuteSilencesEveryPlayAndKeepsTheirVolumes) {
    CKivSound sound(CSoundSystem::Output::Virtual);
    SoundHandle tone = sound.CreateSound(files.Path("tone.wav"), true);
    SoundHandle music = sound.CreateSound(files.Path("music.mp3"), true);
    ChannelHandle before = sound.Play(music, 0.5f, true);
    sound.System().SetMuted(true);
    ChannelHandle during = sound.Play(tone, 0.8f, true);
    for (ChannelHandle channel : {before, during}) {
        EXPECT_EQ(sound.GetHeardVolume(channel), 0.0f);
        EXPECT_TRUE(sound.IsPlaying(channel));
    }
    float volume = 0.0f;
    sound.System().GetVolume(during, &volume);
    EXPECT_FLOAT_EQ(volume, 0.8f) << "the game's own volume is kept";
    sound.System().SetMuted(false);
    EXPECT_FLOAT_EQ(sound.GetHeardVolume(before), 0.5f);
    EXPECT_FLOAT_EQ(sound.GetHeardVolume(during), 0.8f);
    sound.Release();
}

// A handle whose play is over is stale once its channel has been reused:
// queries report nothing and commands leave the new play alone.
TEST_F(VirtualSoundTest, StaleChannelHandlesDoNothing) {
    struct Case {
        const char* name;
        void (*endFirstPlay)(CKivSound&, ChannelHandle);
    };
    const Case cases[] = {
        {"ran out", [](CKivSound&, ChannelHandle) { Platform::AdvanceVirtualClock(1000.0); }},
        {"stopped", [](CKivSound& s, ChannelHandle c) { s.Stop(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivSound sound(CSoundSystem::Output::Virtual);
        SoundHandle tone = sound.CreateSound(files.Path("tone.wav"), true);
        SoundHandle music = sound.CreateSound(files.Path("music.mp3"), true);
        ChannelHandle old = sound.Play(tone, 1.0f, false);
        c.endFirstPlay(sound, old);
        ChannelHandle next = sound.Play(music, 0.5f, true);
        ASSERT_EQ(next.index, old.index) << "the free channel is reused";

        EXPECT_FALSE(sound.IsPlaying(old));
        EXPECT_FALSE(sound.IsPaused(old));
        sound.SetPaused(old, true);
        sound.SetVolume(old, 1.0f);
        sound.Stop(old);
        EXPECT_TRUE(sound.IsPlaying(next));
        EXPECT_FALSE(sound.IsPaused(next));
        float volume = 0.0f;
        sound.System().GetVolume(next, &volume);
        EXPECT_EQ(volume, 0.5f);
        sound.Release();
    }
}

// With every channel busy, a new play takes over the one started longest ago.
TEST_F(VirtualSoundTest, FullChannelsTakeOverTheOldestPlay) {
    CKivSound sound(CSoundSystem::Output::Virtual);
    SoundHandle tone = sound.CreateSound(files.Path("tone.wav"), true);
    const int count = sound.System().ChannelCount();
    ASSERT_EQ(count, 100);
    std::vector<ChannelHandle> plays;
    for (int i = 0; i < count; ++i) plays.push_back(sound.Play(tone, 1.0f, true));
    sound.SetPaused(plays[0], true);  // paused still holds its channel

    ChannelHandle extra = sound.Play(tone, 1.0f, false);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra.index, plays[0].index);
    EXPECT_FALSE(sound.IsPlaying(plays[0]));
    EXPECT_FALSE(sound.IsPaused(plays[0]));
    for (int i = 1; i < count; ++i) EXPECT_TRUE(sound.IsPlaying(plays[i])) << i;
    EXPECT_TRUE(sound.IsPlaying(extra));
    sound.Release();
    EXPECT_FALSE(sound.IsPlaying(extra)) << "nothing plays after the release";
}
