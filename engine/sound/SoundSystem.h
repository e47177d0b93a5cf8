#pragma once
// The sound system: opens sound files, plays them on numbered channels and
// drives the audio output. It has the system / sound / channel operations the
// engine's sound layer calls, over SDL2_mixer.
//
// A WAV sound is decoded into memory when it is created; an MP3 keeps its
// file's bytes and each play decodes them as it goes (Mp3Stream), so music
// holds no more than its file. Both modes open a file the same way. Every
// play goes to one of the mixer's channels, so any number of sounds, two
// music tracks among them, play or pause side by side.
//
// Two outputs:
// - Device: the audio device SDL picks (SDL_AUDIODRIVER). When there is no
//   device, Init fails and the system stays silent: every operation is safe,
//   creates nothing and reports nothing playing.
// - Virtual: silent. Sounds are decoded on SDL's dummy driver so that their
//   lengths are known, and play positions follow the platform's virtual clock
//   (Platform::VirtualClockMs), so whether a sound is still playing depends
//   only on the clock: a play without looping ends once its length has passed,
//   paused time does not count, a looping play never ends.
//
// SDL_mixer is one per process: keep at most one initialised system at a time.
// All calls on the main thread. Outputs are preset (false, 0, empty) before an
// operation fails. Times in milliseconds; volume 1.0 is full, pan -1 (left)
// to 1 (right).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundTypes.h"

struct Mix_Chunk;

class CSoundSystem {
public:
    enum class Output { Device, Virtual };

    explicit CSoundSystem(Output output = Output::Device);
    ~CSoundSystem();  // releases what Release has not
    CSoundSystem(const CSoundSystem&) = delete;
    CSoundSystem& operator=(const CSoundSystem&) = delete;

    Output GetOutput() const { return m_output; }

    // Start-up, in the order the engine calls it.
    SoundResult GetVersion(unsigned* version) const;
    SoundResult GetDriverCaps(int driver, unsigned* caps, int* speakerMode);
    SoundResult SetSpeakerMode(int speakerMode);
    SoundResult GetSpeakerMode(int* speakerMode) const;
    SoundResult SetDSPBufferSize(unsigned bufferLength, int bufferCount);  // samples per buffer
    SoundResult Init(int maxChannels, unsigned flags, void* extraDriverData);
    bool IsInitialised() const { return m_initialised; }

    // Per frame, and shutdown (stops every channel and releases every sound).
    SoundResult Update();
    SoundResult Release();

    // Sounds. The path is resolved case-insensitively. Mode kSoundModeDefault
    // or kSoundCreateStream (the same). Sounds opened from the same file share
    // their samples or bytes.
    SoundResult CreateSound(const std::string& path, unsigned mode, SoundHandle* sound);
    // Whether a sound decoded from this resolved file path is held.
    bool HoldsFile(const std::string& file) const;
    SoundResult ReleaseSound(SoundHandle sound);  // stops its channels first
    SoundResult GetLength(SoundHandle sound, double* lengthMs) const;

    // Channels. PlaySound takes kChannelFree (the first channel that is not
    // playing; when all are, the one started longest ago is taken over) or a
    // channel index.
    SoundResult PlaySound(int channelIndex, SoundHandle sound, bool paused, ChannelHandle* channel);
    SoundResult Stop(ChannelHandle channel);
    SoundResult SetPaused(ChannelHandle channel, bool paused);
    SoundResult GetPaused(ChannelHandle channel, bool* paused);
    SoundResult IsPlaying(ChannelHandle channel, bool* playing);  // a paused play is still playing
    SoundResult SetVolume(ChannelHandle channel, float volume);   // clamped to 0..1
    SoundResult GetVolume(ChannelHandle channel, float* volume);
    SoundResult SetMode(ChannelHandle channel, unsigned mode);  // kSoundLoopOff or kSoundLoopNormal
    SoundResult SetPan(ChannelHandle channel, float pan);       // clamped to -1..1
    SoundResult GetPosition(ChannelHandle channel, double* positionMs);
    // The volume the play is heard at: its volume, or 0 while the system is muted.
    SoundResult GetHeardVolume(ChannelHandle channel, float* volume);
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }

    // The player's controls over the whole output, apart from what the game
    // does with its channels. Muted: every play, present and future, is heard
    // at volume 0 while keeping its own volume for when the mute ends.
    // Suspended: every play holds where it is (paused time does not count)
    // without being paused as far as the game can tell; plays started or
    // unpaused meanwhile wait too. Both are off at start.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_muted; }
    void SetSuspended(bool suspended);
    bool IsSuspended() const { return m_suspended; }

    // Test hooks: the version GetVersion reports, the speaker mode
    // GetDriverCaps reports, and results that the next Init calls return
    // instead of opening the output (one per call; an Ok in the queue opens
    // the output as usual).
    void OverrideVersion(unsigned version) { m_version = version; }
    void OverrideDriverSpeakerMode(int speakerMode) { m_driverSpeakerMode = speakerMode; }
    void QueueInitResults(std::vector<SoundResult> results);

private:
    struct Decoded;
    struct StreamPlay;
    struct SoundEntry {
        std::shared_ptr<Decoded> data;
        unsigned mode = 0;
    };
    struct Channel {
        uint32_t generation = 0;
        bool active = false;   // claimed by a play and not stopped
        bool started = false;  // Device: handed to the mixer (at the first unpause)
        bool paused = false;
        bool loop = false;
        uint32_t sound = 0;
        std::shared_ptr<Decoded> data;
        std::shared_ptr<StreamPlay> stream;  // Device: an MP3's play on the mixer
        float volume = 1.0f;
        float pan = 0.0f;
        uint64_t playOrder = 0;
        double playedMs = 0.0;   // play time before the last resume
        double resumedAt = 0.0;  // clock when last resumed
    };

    double ClockMs() const;
    bool OpenAudioSubsystem();
    Channel* Live(ChannelHandle handle);  // the handle's channel while its play goes on
    bool Finished(int index, const Channel& channel) const;
    double ElapsedMs(const Channel& channel) const;
    void EndPlay(int index);
    void StartOnMixer(int index);
    void ApplyPan(int index);
    void ApplyVolume(int index);

    Output m_output;
    unsigned m_version;
    bool m_audioSubsystem = false;
    bool m_initialised = false;
    bool m_mixerOpen = false;
    bool m_mixInit = false;
    int m_speakerMode = kSpeakerModeStereo;
    int m_driverSpeakerMode = -1;  // -1: as the driver says
    int m_bufferSamples = 1024;
    std::vector<SoundResult> m_injectedInitResults;
    bool m_muted = false;
    bool m_suspended = false;

    uint32_t m_nextSoundId = 1;
    uint64_t m_nextPlayOrder = 1;
    std::map<uint32_t, SoundEntry> m_sounds;
    std::map<std::string, std::weak_ptr<Decoded>> m_decodedByPath;
    std::vector<Channel> m_channels;
    std::vector<uint8_t> m_silence;       // the samples of m_silenceChunk
    Mix_Chunk* m_silenceChunk = nullptr;  // what a stream's channel plays
};
