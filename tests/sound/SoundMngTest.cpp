// The key table over the virtual output: the music start rule, registration
// once per run, unknown keys and keys whose file did not open.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "SoundFiles.h"
#include "platform/VirtualInput.h"
#include "sound/KivSound.h"
#include "sound/SoundMng.h"

// Over the virtual output, time moves only by Platform::AdvanceVirtualClock, so positions are
// exact; sound is declared first because mng is built on it.
class SoundMngTest : public SoundFilesTest {
protected:
    double PositionOf(const std::string& key) {
        // Stays -1 if GetPosition does not write a position for the key's channel.
        double position = -1.0;
        sound.System().GetPosition(mng.ChannelOf(key), &position);
        return position;
    }
    CKivSound sound{CSoundSystem::Output::Virtual};
    CSoundMng mng{sound};
};

TEST_F(SoundMngTest, MusicStartRule) {
    struct Case {
        const char* name;
        std::function<void(CSoundMng&)> before;
        bool restarts;
    };
    // The cases run in order on one table, so "never played" holds only as the first; each case
    // ends with Stop so the next begins from a stopped key.
    const Case cases[] = {
        {"never played", [](CSoundMng&) {}, true},
        {"playing", [](CSoundMng& m) { m.PlayMusic("Main"); }, false},
        {"paused",
         [](CSoundMng& m) {
             m.PlayMusic("Main");
             m.Pause("Main");
         },
         true},
        {"stopped",
         [](CSoundMng& m) {
             m.PlayMusic("Main");
             m.Stop("Main");
         },
         true},
        // A level that runs out of lives plays the menu music once, unlooped.
        {"playing once", [](CSoundMng& m) { m.Play("Main", false, 1.0f); }, false},
        {"played once to the end",
         [](CSoundMng& m) {
             m.Play("Main", false, 1.0f);
             // 5000 ms runs well past the file of about one second, so the unlooped play has
             // ended.
             Platform::AdvanceVirtualClock(5000.0);
         },
         true},
    };
    mng.Add("Main", files.Path("music.mp3"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(mng);
        Platform::AdvanceVirtualClock(300.0);
        // Taken before PlayMusic: a changed channel shows a restart.
        const ChannelHandle before = mng.ChannelOf("Main");
        const bool wasPaused = mng.IsPaused("Main");

        // PlayMusic keeps a play that is running, whether looped or once, and starts anew in every
        // other case.
        mng.PlayMusic("Main");
        EXPECT_EQ(mng.ChannelOf("Main") != before, c.restarts);
        EXPECT_TRUE(mng.IsPlaying("Main"));
        EXPECT_FALSE(mng.IsPaused("Main"));
        // The clock moved 300 ms after each case's set-up, so a kept play reports 300.0 and a new
        // one 0.0, compared exactly.
        EXPECT_EQ(PositionOf("Main"), c.restarts ? 0.0 : 300.0) << "a restart is from the beginning";
        // The table does not stop the play it replaces: a paused one stays paused.
        if (wasPaused) {
            EXPECT_TRUE(sound.IsPaused(before));
            // Stopped here so the old paused channel does not carry into the next case.
            sound.Stop(before);
        }
        mng.Stop("Main");
    }
}

// Add keeps the first registration of a key: the later tone.wav is ignored, and so is a
// registration made after a first one whose file failed.
TEST_F(SoundMngTest, FirstRegistrationKeepsItsSound) {
    mng.Add("Main", files.Path("music.mp3"));
    const SoundHandle first = mng.SoundOf("Main");
    ASSERT_TRUE(first);
    mng.Add("Main", files.Path("tone.wav"));
    EXPECT_EQ(mng.SoundOf("Main"), first);

    mng.Add("Broken", files.Path("missing.wav"));
    mng.Add("Broken", files.Path("tone.wav"));
    EXPECT_TRUE(mng.Has("Broken"));
    EXPECT_FALSE(mng.SoundOf("Broken")) << "an empty first registration stays empty";
}

// Every call with an unknown key is a no-op, and Play returns false; the playing "Main" keeps its
// channel, and States lists it alone.
TEST_F(SoundMngTest, UnknownKeysDoNothing) {
    mng.Add("Main", files.Path("music.mp3"));
    mng.PlayMusic("Main");
    const ChannelHandle main = mng.ChannelOf("Main");

    EXPECT_FALSE(mng.Play("Nope", true, 1.0f));
    mng.PlayMusic("Nope");
    mng.Pause("Nope");
    mng.Stop("Nope");
    EXPECT_FALSE(mng.IsPlaying("Nope"));
    EXPECT_FALSE(mng.IsPaused("Nope"));
    EXPECT_FALSE(mng.Has("Nope"));
    EXPECT_FALSE(mng.Has("main")) << "keys are compared exactly";

    EXPECT_EQ(mng.ChannelOf("Main"), main);
    EXPECT_TRUE(mng.IsPlaying("Main"));
    EXPECT_FALSE(mng.IsPaused("Main"));
    ASSERT_EQ(mng.States().size(), 1u);
}

// Add registers the key whether or not its file opens; the open result then decides SoundOf, Play,
// IsPlaying and IsPaused. A half MP3 still opens, and a path that differs from the written file
// only in letter case still finds it.
TEST_F(SoundMngTest, FilesThatDoNotOpenPlayNothing) {
    struct Case {
        const char* key;
        std::string path;
        bool opens;
    };
    std::string wav = files.Read("tone.wav");
    std::string mp3 = files.Read("music.mp3");
    files.Write("empty.wav", "");
    files.Write("header.wav", wav.substr(0, 30));
    files.Write("text.mp3", "this is not a sound\n");
    files.Write("half.mp3", mp3.substr(0, mp3.size() / 2));
    // A folder that carries a sound file's name must not open.
    std::filesystem::create_directory(files.Path("folder.wav"));
    files.Write("Mixed Case.WAV", wav);
    const Case cases[] = {
        {"missing", files.Path("missing.wav"), false},
        {"empty", files.Path("empty.wav"), false},
        {"truncated header", files.Path("header.wav"), false},
        {"not audio", files.Path("text.mp3"), false},
        {"folder", files.Path("folder.wav"), false},
        {"truncated MP3 plays what is there", files.Path("half.mp3"), true},
        {"case differs", files.Path("mixed case.wav"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        mng.Add(c.key, c.path);
        EXPECT_TRUE(mng.Has(c.key));
        EXPECT_EQ(static_cast<bool>(mng.SoundOf(c.key)), c.opens);
        EXPECT_EQ(static_cast<bool>(mng.Play(c.key, true, 1.0f)), c.opens);
        EXPECT_EQ(mng.IsPlaying(c.key), c.opens);
        mng.Pause(c.key);
        EXPECT_EQ(mng.IsPaused(c.key), c.opens);
        mng.Stop(c.key);
        EXPECT_FALSE(mng.IsPlaying(c.key));
    }
}

// Two music tracks keyed at once: "Main" paused while "Menu" plays, as the
// dump reports them; the short "Click" has run out.
TEST_F(SoundMngTest, StatesListEveryKey) {
    // After 400 ms the 250 ms "Click" has ended; then "Main" is paused and "Menu" starts once,
    // while "Button" never opened.
    mng.Add("Main", files.Path("music.mp3"));
    mng.Add("Menu", files.Path("other.mp3"));
    mng.Add("Click", files.Path("tone.wav"));
    mng.Add("Button", files.Path("missing.wav"));
    mng.PlayMusic("Main");
    mng.Play("Click", false, 1.0f);
    Platform::AdvanceVirtualClock(400.0);
    mng.Pause("Main");
    mng.Play("Menu", false, 1.0f);

    struct Expected {
        const char* key;
        bool playing, paused;
    };
    const Expected expected[] = {
        {"Button", false, false}, {"Click", false, false}, {"Main", true, true}, {"Menu", true, false}};
    // States lists keys in ascending order, not in the order of Add, so the entries are checked by
    // index.
    const std::vector<CSoundMng::KeyState> states = mng.States();
    ASSERT_EQ(states.size(), std::size(expected));
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(states[i].key, expected[i].key);
        EXPECT_EQ(states[i].playing, expected[i].playing);
        EXPECT_EQ(states[i].paused, expected[i].paused);
    }
}

// After the shutdown release the table keeps its dead handles, harmlessly.
TEST_F(SoundMngTest, KeysAfterReleaseAreSilent) {
    // After sound.Release the table keeps its handles: they report not playing, PlayMusic starts
    // nothing, and a later Add yields no sound.
    mng.Add("Main", files.Path("music.mp3"));
    mng.PlayMusic("Main");
    sound.Release();
    EXPECT_FALSE(mng.IsPlaying("Main"));
    mng.PlayMusic("Main");
    EXPECT_FALSE(mng.IsPlaying("Main"));
    mng.Add("Late", files.Path("tone.wav"));
    EXPECT_FALSE(mng.SoundOf("Late"));
}
