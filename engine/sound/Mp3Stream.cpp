/*
 * Decodes an MP3 file held in shared memory one frame at a time and converts the samples to the
 * mixer's format. A Decoder turns file bytes into interleaved 16-bit samples: it uses dr_mp3 on
 * Windows and in the browser, and libmpg123 elsewhere. An SDL audio stream then resamples them and
 * changes the channel count. Open must succeed before Measure or Read. Read drains converted bytes
 * first and decodes another frame only when the SDL stream is empty, so little more than one frame
 * is held ahead. Three flags track the end of the file, whether samples came out since the last
 * restart, and a finished play that does not loop.
 */
#include "sound/Mp3Stream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
// This macro selects the dr_mp3 Decoder below; without it the libmpg123 Decoder is compiled.
#define TARNWICK_DR_MP3 1
// Our own copy of the decoder, every function static, so that it never meets
// the copy linked into SDL_mixer.
#define DR_MP3_IMPLEMENTATION
#define DR_MP3_NO_STDIO
#define DRMP3_API static
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <dr_mp3.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#else
#include <mpg123.h>
#endif

namespace {

// One MPEG frame's samples per channel at most (layer III at 44.1 kHz: 1152).
constexpr size_t kFrameSamples = 1152;

}  // namespace

#if defined(TARNWICK_DR_MP3)

// dr_mp3 decodes straight from memory, so the Decoder keeps its own reference to the shared bytes
// as long as the drmp3 state points into them.
struct Mp3Stream::Decoder {
    drmp3 mp3;
    bool open = false;
    SoundBytes bytes;

    // Uninit runs only after a successful init; a failed Open leaves mp3 without state to free.
    ~Decoder() {
        if (open) drmp3_uninit(&mp3);
    }
    bool Open(const SoundBytes& file) {
        bytes = file;
        open = drmp3_init_memory(&mp3, bytes->data(), bytes->size(), nullptr) != 0;
        return open;
    }
    int Rate() const { return static_cast<int>(mp3.sampleRate); }
    int Channels() const { return static_cast<int>(mp3.channels); }
    // Samples per channel in the whole file (reads every frame header).
    uint64_t CountFrames() { return drmp3_get_pcm_frame_count(&mp3); }
    // Up to `frames` samples per channel, interleaved; 0 at the end.
    size_t Read(int16_t* pcm, size_t frames) {
        return static_cast<size_t>(drmp3_read_pcm_frames_s16(&mp3, frames, pcm));
    }
    void Rewind() { drmp3_seek_to_pcm_frame(&mp3, 0); }
};

#else

// libmpg123 pulls bytes through ReadBytes and SeekBytes, which treat the shared vector as a file
// with position as its cursor; Open fills rate and channels.
struct Mp3Stream::Decoder {
    mpg123_handle* handle = nullptr;
    SoundBytes bytes;
    size_t position = 0;
    long rate = 0;
    int channels = 0;

    ~Decoder() {
        if (handle) {
            mpg123_close(handle);
            mpg123_delete(handle);
        }
    }

    // Copies at most the bytes left after the cursor, and 0 tells the library the file has ended;
    // with 100 bytes, position 90 and size 4096, it copies 10 and leaves position at 100.
    static mpg123_ssize_t ReadBytes(void* self, void* buffer, size_t size) {
        Decoder& d = *static_cast<Decoder*>(self);
        const size_t count = std::min(size, d.bytes->size() - d.position);
        std::memcpy(buffer, d.bytes->data() + d.position, count);
        d.position += count;
        return static_cast<mpg123_ssize_t>(count);
    }
    // Whence picks the base (start, cursor or end), and a target outside 0..size gives -1 with the
    // cursor unchanged; SEEK_END with offset -10 on 100 bytes moves to 90.
    static off_t SeekBytes(void* self, off_t offset, int whence) {
        Decoder& d = *static_cast<Decoder*>(self);
        const off_t size = static_cast<off_t>(d.bytes->size());
        const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(d.position) : size;
        const off_t to = base + offset;
        if (to < 0 || to > size) return -1;
        d.position = static_cast<size_t>(to);
        return to;
    }

    bool Open(const SoundBytes& file) {
        bytes = file;
        // mpg123_init is needed before libmpg123 1.27 and does nothing after.
        static const bool initialised = mpg123_init() == MPG123_OK;
        if (!initialised) return false;
        handle = mpg123_new(nullptr, nullptr);
        if (!handle) return false;
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // Signed 16-bit samples at the file's own rate and channels.
        mpg123_format_none(handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        // The Decoder itself is the callback handle, which is why the callbacks cast self back to
        // Decoder; the reader is replaced before the open.
        if (mpg123_replace_reader_handle(handle, ReadBytes, SeekBytes, nullptr) != MPG123_OK ||
            mpg123_open_handle(handle, this) != MPG123_OK)
            return false;
        int encoding = 0;
        return mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK && rate > 0 && channels > 0;
    }
    int Rate() const { return static_cast<int>(rate); }
    int Channels() const { return channels; }
    uint64_t CountFrames() {
        // The scan reads the whole file, so the length that follows is an exact count of samples
        // per channel.
        if (mpg123_scan(handle) != MPG123_OK) return 0;
        const off_t length = mpg123_length(handle);
        return length > 0 ? static_cast<uint64_t>(length) : 0;
    }
    size_t Read(int16_t* pcm, size_t frames) {
        size_t done = 0;
        // The library counts bytes, so frames become bytes and back: 1152 stereo frames ask for
        // 4608 bytes, and 4608 bytes read give 1152 frames.
        const size_t size = frames * static_cast<size_t>(channels) * sizeof(int16_t);
        const int result = mpg123_read(handle, reinterpret_cast<unsigned char*>(pcm), size, &done);
        // DONE and NEW_FORMAT still return what was read; any other result gives 0, which
        // Mp3Stream::Read takes as the end.
        if (result != MPG123_OK && result != MPG123_DONE && result != MPG123_NEW_FORMAT) return 0;
        return done / (static_cast<size_t>(channels) * sizeof(int16_t));
    }
    void Rewind() { mpg123_seek(handle, 0, SEEK_SET); }
};

#endif

bool Mp3Stream::LooksLikeMp3(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "ID3", 3) == 0) return true;
    // Frame sync (11 bits set), a known MPEG version and a layer.
    return bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0 && (bytes[1] & 0x18) != 0x08 &&
           (bytes[1] & 0x06) != 0;
}

Mp3Stream::Mp3Stream() = default;

Mp3Stream::~Mp3Stream() { Close(); }

// Close also runs from the destructor, at the start of Open and on each failure in Open, so it
// must accept a stream that is already closed.
void Mp3Stream::Close() {
    if (convert) SDL_FreeAudioStream(convert);
    convert = nullptr;
    decoder.reset();
    lengthMs = 0.0;
}

bool Mp3Stream::Open(SoundBytes bytes, const Format& out) {
    Close();
    fileEnded = heardSince = ended = false;
    if (!bytes || !LooksLikeMp3(*bytes)) return false;
    decoder = std::make_unique<Decoder>();
    // Only mono or stereo files are kept, which the two-channel pcm buffer in Read relies on.
    if (!decoder->Open(bytes) || decoder->Rate() <= 0 || decoder->Channels() <= 0 || decoder->Channels() > 2) {
        Close();
        return false;
    }
    // The converter takes native-endian 16-bit samples at the file's rate and channels and yields
    // the mixer's Format, for example 22050 Hz mono into 44100 Hz stereo.
    convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(decoder->Channels()), decoder->Rate(), out.format,
                                 static_cast<Uint8>(out.channels), out.frequency);
    if (!convert) {
        Close();
        return false;
    }
    return true;
}

bool Mp3Stream::Measure() {
    if (!decoder) return false;
    // Counting moves the decoder through the file, so StartOver must follow before any Read;
    // 7938000 frames at 44100 Hz give 180000 ms.
    const uint64_t frames = decoder->CountFrames();
    StartOver();
    lengthMs = static_cast<double>(frames) * 1000.0 / decoder->Rate();
    return frames > 0;
}

void Mp3Stream::StartOver() {
    decoder->Rewind();
    // Clearing drops samples still pending from the old place, so a restart plays no tail of the
    // previous pass.
    SDL_AudioStreamClear(convert);
    fileEnded = heardSince = ended = false;
}

bool Mp3Stream::Read(uint8_t* out, size_t size, bool loop) {
    size_t done = 0;
    // Each pass either drains converted bytes into out or, when none are ready, decodes one more
    // frame into the converter.
    while (done < size && decoder && !ended) {
        const int got = SDL_AudioStreamGet(convert, out + done, static_cast<int>(size - done));
        if (got > 0) {
            done += static_cast<size_t>(got);
            heardSince = true;
            continue;
        }
        if (fileEnded) {
            // A file that gave nothing since its start would loop for ever.
            if (!loop || !heardSince) {
                ended = true;
                break;
            }
            // heardSince is reset here, so a second pass that yields nothing ends the play.
            StartOver();
            continue;
        }
        // Room for one frame of stereo samples, the most Open allows.
        int16_t pcm[kFrameSamples * 2];
        const size_t frames = decoder->Read(pcm, kFrameSamples);
        if (frames == 0) {
            // The flush releases what the resampler still holds, so the next Get returns the
            // file's final bytes before fileEnded is acted on.
            SDL_AudioStreamFlush(convert);
            fileEnded = true;
        } else if (SDL_AudioStreamPut(convert, pcm, static_cast<int>(frames * decoder->Channels() * sizeof(int16_t))) !=
                   0) {
            // A failed Put is handled as the end of the file.
            fileEnded = true;
        }
    }
    if (done < size) std::memset(out + done, 0, size - done);  // the mixer's signed samples are silent at 0
    // After the end, every call fills the whole buffer with silence and returns false.
    return !ended && decoder;
}
