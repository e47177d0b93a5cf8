#pragma once
// Values and handles of the sound system (CSoundSystem): result codes, mode
// and capability bits, and the two handle types the engine passes around.
// Handles are plain values checked by the system on every call, so a handle
// kept after its sound was released or its channel reused is harmless.
#include <cstdint>

// Result of every system, sound and channel operation. Callers rely on two
// values only: Ok, and ErrOutputCreateBuffer (56), on which the start-up
// retries in stereo. The others say why an operation did nothing.
enum class SoundResult : int {
    Ok = 0,
    ErrOutputCreateBuffer = 56,  // the output buffer could not be created
    ErrOutputInit = 100,         // no audio device: the audio subsystem did not start
    ErrUninitialized,            // the system is not (or no longer) initialised
    ErrInitialized,              // a start-up setting after Init
    ErrInvalidParam,
    ErrInvalidHandle,  // empty, released or stale handle
    ErrFileNotFound,
    ErrFormat,       // not audio, or no samples
    ErrUnsupported,  // not available on this output
};

// The oldest library version the start-up accepts (4.16.00).
constexpr unsigned kSoundMinVersion = 0x41600;

// Sound modes (CreateSound, SetMode).
constexpr unsigned kSoundModeDefault = 0x0;
constexpr unsigned kSoundLoopOff = 0x1;
constexpr unsigned kSoundLoopNormal = 0x2;
constexpr unsigned kSoundCreateStream = 0x80;

// Driver capability bit: the driver is emulated in software.
constexpr unsigned kSoundCapsHardwareEmulated = 0x2;

// Speaker modes (GetDriverCaps, SetSpeakerMode).
constexpr int kSpeakerModeRaw = 0;
constexpr int kSpeakerModeMono = 1;
constexpr int kSpeakerModeStereo = 2;
constexpr int kSpeakerModeQuad = 3;
constexpr int kSpeakerModeSurround = 4;
constexpr int kSpeakerMode5Point1 = 5;
constexpr int kSpeakerMode7Point1 = 6;

// PlaySound's channel index for "any free channel".
constexpr int kChannelFree = -1;

// An opened sound; id 0 is the empty handle.
struct SoundHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SoundHandle a, SoundHandle b) { return a.id == b.id; }
    friend bool operator!=(SoundHandle a, SoundHandle b) { return a.id != b.id; }
};

// One play of a sound on a channel. A channel is reused by later plays; the
// generation tells this play from those, so a stale handle does nothing.
// index -1 is the empty handle.
struct ChannelHandle {
    int index = -1;
    uint32_t generation = 0;
    explicit operator bool() const { return index >= 0; }
    friend bool operator==(ChannelHandle a, ChannelHandle b) {
        return a.index == b.index && a.generation == b.generation;
    }
    friend bool operator!=(ChannelHandle a, ChannelHandle b) { return !(a == b); }
};
