#pragma once
// A sound file made ready to play, owned until the sound system takes it over:
// what SoundPrefetch prepares ahead during the fade into a scene (see
// DecodeAhead), and what CreateSound prepares itself when nothing was.
// - An MP3 file keeps its bytes, to be decoded while it plays (Mp3Stream).
// - Any other file the mixer knows (WAV) is decoded whole into the mixer's
//   format.
// Loading needs the mixer open; it touches none of the mixer's playing state,
// so it may run on a worker thread.
#include <string>

#include "core/DecodeAhead.h"
#include "sound/Mp3Stream.h"

struct Mix_Chunk;

class DecodedSound {
public:
    DecodedSound() = default;
    DecodedSound(DecodedSound&& other) noexcept;
    DecodedSound& operator=(DecodedSound&& other) noexcept;
    DecodedSound(const DecodedSound&) = delete;
    DecodedSound& operator=(const DecodedSound&) = delete;
    ~DecodedSound();

    // False when the file cannot be read, is no sound the mixer knows or has
    // no samples, or the mixer is closed.
    bool LoadFile(const std::string& file);
    bool FileWasRead() const { return fileRead; }  // by the last LoadFile: it failed on the contents
    double LengthMs() const { return lengthMs; }
    // What was loaded, from now on the caller's: the decoded chunk (null for
    // an MP3 or when nothing was loaded) and the MP3 file's bytes (empty
    // otherwise).
    Mix_Chunk* ReleaseChunk();
    SoundBytes ReleaseMp3();

    // The mixer's output format; false while the mixer is closed.
    static bool MixerFormat(Mp3Stream::Format* format);

private:
    void Clear();

    Mix_Chunk* chunk = nullptr;
    SoundBytes mp3;
    double lengthMs = 0.0;
    bool fileRead = false;
};

// SDL keeps an error buffer for each thread that meets an error (a file that
// is no sound); a thread SDL did not start must free it before it ends.
template <>
struct WorkerThreadEnd<DecodedSound> {
    static void Run();
};

using SoundPrefetch = DecodeAhead<DecodedSound>;
