// MP3 files decoded as they play: the samples are those of the file decoded
// whole, the end loops or falls silent, and what is no MP3 does not open.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SoundFiles.h"
#include "platform/Files.h"
#include "sound/DecodedSound.h"
#include "sound/KivSound.h"
#include "sound/Mp3Stream.h"

namespace {

// Open takes the file as a shared byte vector, so the whole file is read into one.
SoundBytes ReadBytes(const std::string& path) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    Platform::ReadWholeFile(path, bytes.get());
    return bytes;
}

// The file decoded whole by the mixer, as WAV files are.
std::vector<uint8_t> DecodedWhole(const std::string& path) {
    std::vector<uint8_t> samples;
    // Passing 1 lets the mixer close the SDL_RWops; a file the mixer cannot load gives an empty
    // vector, which the callers assert against.
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1)) {
        samples.assign(chunk->abuf, chunk->abuf + chunk->alen);
        Mix_FreeChunk(chunk);
    }
    return samples;
}

// Reads the stream in the pieces a mixer asks for.
std::vector<uint8_t> ReadStream(Mp3Stream& stream, size_t size, bool loop, bool* more) {
    // The 0xAA fill shows any byte a read leaves unwritten. Read sits to the left of && so it runs
    // for every 4096-byte piece, and *more ends true only if every piece returned true.
    std::vector<uint8_t> out(size, 0xAA);
    *more = true;
    for (size_t at = 0; at < size; at += 4096)
        *more = stream.Read(out.data() + at, std::min<size_t>(4096, size - at), loop) && *more;
    return out;
}

}  // namespace

class Mp3StreamTest : public SoundFilesTest {
protected:
    void SetUp() override {
        SoundFilesTest::SetUp();
        // A skipped base SetUp made no files, so the checks on the sound system are left out.
        if (IsSkipped()) return;
        ASSERT_TRUE(sound.System().IsInitialised());
        ASSERT_TRUE(DecodedSound::MixerFormat(&format));
    }
    // Members are built in declaration order, so SDL_AUDIODRIVER is already dummy when CKivSound
    // opens its device output.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    CKivSound sound{CSoundSystem::Output::Device};
    Mp3Stream::Format format;
};

TEST_F(Mp3StreamTest, PlaysTheSamplesOfTheFileDecodedWhole) {
    const char* names[] = {"music.mp3", "mono.mp3"};  // stereo; mono, made stereo
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> whole = DecodedWhole(files.Path(name));
        ASSERT_FALSE(whole.empty());
        Mp3Stream stream;
        ASSERT_TRUE(stream.Open(ReadBytes(files.Path(name)), format));
        ASSERT_TRUE(stream.Measure());
        // Two bytes per sample: at 44100 Hz stereo that is 44100 * 2 * 2 / 1000 = 176.4 bytes per
        // ms, and the stream's length must match the whole decode to within 1 ms.
        const double bytesPerMs = format.frequency * format.channels * 2 / 1000.0;
        EXPECT_NEAR(stream.LengthMs(), whole.size() / bytesPerMs, 1.0);

        bool more = false;
        const std::vector<uint8_t> streamed = ReadStream(stream, whole.size(), false, &more);
        EXPECT_TRUE(streamed == whole) << "the samples differ from the whole decode";
    }
}

// Past the end: a looping read starts over, one without loop is silent and
// says so from then on.
TEST_F(Mp3StreamTest, TheEndLoopsOrFallsSilent) {
    // The read runs 20000 bytes past the end. When looping, the tail must equal the first 20000
    // bytes of the whole decode; when not, it must be zeros over the 0xAA fill, with a false
    // result.
    const std::vector<uint8_t> whole = DecodedWhole(files.Path("music.mp3"));
    ASSERT_FALSE(whole.empty());
    const size_t extra = 20000;
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "once");
        Mp3Stream stream;
        ASSERT_TRUE(stream.Open(ReadBytes(files.Path("music.mp3")), format));
        bool more = false;
        const std::vector<uint8_t> read = ReadStream(stream, whole.size() + extra, loop, &more);
        EXPECT_EQ(more, loop);
        const std::vector<uint8_t> tail(read.begin() + static_cast<long>(whole.size()), read.end());
        if (loop) {
            EXPECT_TRUE(std::equal(tail.begin(), tail.end(), whole.begin())) << "the second round starts at the start";
        } else {
            EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](uint8_t b) { return b == 0; }));
            uint8_t after[64];
            // loop is true here, yet the ended stream still refuses.
            EXPECT_FALSE(stream.Read(after, sizeof after, true)) << "an ended read stays ended";
        }
    }
}

TEST_F(Mp3StreamTest, WhatIsNoMp3DoesNotOpen) {
    const std::string mp3 = files.Read("music.mp3");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a WAV file", files.Read("tone.wav")},
        {"nothing", ""},
        {"an ID3 tag and no frames", std::string("ID3\x03\x00\x00\x00\x00\x00\x10", 10) + std::string(16, '\0')},
        {"the first 100 bytes of an MP3", mp3.substr(0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mp3Stream stream;
        auto bytes = std::make_shared<std::vector<uint8_t>>(c.bytes.begin(), c.bytes.end());
        // Either step may refuse: Open alone, or the Measure after it. A stream that never opened
        // must still answer Read with false and write zeros over the 0xAA fill across the whole
        // buffer.
        const bool opened = stream.Open(bytes, format) && stream.Measure();
        EXPECT_FALSE(opened);
        uint8_t out[256];
        std::fill(out, out + sizeof out, 0xAA);
        EXPECT_FALSE(stream.Read(out, sizeof out, true));
        EXPECT_TRUE(std::all_of(out, out + sizeof out, [](uint8_t b) { return b == 0; })) << "silence, not garbage";
    }
}
