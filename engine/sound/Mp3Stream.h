#pragma once
// An MP3 file played from its bytes: decoded a little at a time, as the mixer
// asks for samples, instead of into memory whole. A three-minute track holds
// its 0.7 MiB of file instead of 8 MiB of samples.
//
// The bytes are shared by every play of the file; each play has a stream of
// its own (its own place in the file). The decoder is the system's libmpg123
// on Linux and dr_mp3 (the decoder SDL_mixer bundles) on Windows and in the
// browser. Output is converted to the mixer's format by SDL.
//
// A stream is used by one thread at a time: the main thread opens it, the
// audio thread reads it while it plays.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct _SDL_AudioStream;

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

class Mp3Stream {
public:
    // The mixer's output: samples per second, SDL audio format, channels.
    struct Format {
        int frequency = 0;
        uint16_t format = 0;
        int channels = 0;
    };

    // Whether the bytes start as an MP3 file does: an ID3 tag or an MPEG
    // audio frame header.
    static bool LooksLikeMp3(const std::vector<uint8_t>& bytes);

    Mp3Stream();
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Opens the bytes for decoding into `out`, at the start of the file.
    // False when the decoder finds no audio in them.
    bool Open(SoundBytes bytes, const Format& out);
    // Measures the whole file from its frames and goes back to its start:
    // false when it holds no samples. LengthMs is 0 until measured.
    bool Measure();
    double LengthMs() const { return lengthMs; }

    // Fills `size` bytes at `out` with the next samples. At the end of the
    // file a looping read goes on from the start; otherwise the rest is
    // silence and the result is false (and stays false for later reads).
    bool Read(uint8_t* out, size_t size, bool loop);

private:
    struct Decoder;  // the MP3 library's state, over the bytes

    void Close();
    void StartOver();  // back to the first sample, nothing pending

    std::unique_ptr<Decoder> decoder;
    _SDL_AudioStream* convert = nullptr;
    double lengthMs = 0.0;
    bool fileEnded = false;   // the decoder has given its last samples
    bool heardSince = false;  // samples came out since the last start of the file
    bool ended = false;       // a read without loop has passed the end
};
