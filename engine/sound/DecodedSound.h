#pragma once
// A sound file decoded to the mixer's format, owned until the sound system
// takes it over: what SoundPrefetch decodes ahead during the fade into a
// scene (see DecodeAhead). Decoding needs the mixer open; it touches none of
// the mixer's playing state, so it may run on a worker thread.
#include <string>

#include "core/DecodeAhead.h"

struct Mix_Chunk;

class DecodedSound {
public:
    DecodedSound() = default;
    DecodedSound(DecodedSound&& other) noexcept : chunk(other.chunk) { other.chunk = nullptr; }
    DecodedSound& operator=(DecodedSound&& other) noexcept;
    DecodedSound(const DecodedSound&) = delete;
    DecodedSound& operator=(const DecodedSound&) = delete;
    ~DecodedSound();

    // False when the file cannot be read or is no sound the mixer knows, or
    // the mixer is closed.
    bool LoadFile(const std::string& file);
    Mix_Chunk* Release();  // the decoded chunk, from now on the caller's (null when none)

private:
    Mix_Chunk* chunk = nullptr;
};

// SDL keeps an error buffer for each thread that meets an error (a file that
// is no sound); a thread SDL did not start must free it before it ends.
template <>
struct WorkerThreadEnd<DecodedSound> {
    static void Run();
};

using SoundPrefetch = DecodeAhead<DecodedSound>;
