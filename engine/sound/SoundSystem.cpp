#include "sound/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Files.h"
#include "platform/VirtualInput.h"
#include "sound/DecodedSound.h"

namespace {

// The version this system reports: the start-up accepts 4.16.00 and later.
constexpr unsigned kReportedVersion = 0x44400;

constexpr int kMixFrequency = 44100;
constexpr int kMaxChannels = 4093;
// The silent chunk a stream's channel loops: about 90 ms of stereo samples.
constexpr size_t kSilenceBytes = 16384;

int OutputChannelsFor(int speakerMode) {
    switch (speakerMode) {
        case kSpeakerModeMono:
            return 1;
        case kSpeakerModeQuad:
            return 4;
        case kSpeakerModeSurround:
            return 5;
        case kSpeakerMode5Point1:
            return 6;
        case kSpeakerMode7Point1:
            return 8;
        default:
            return 2;
    }
}

int SpeakerModeFor(int outputChannels) {
    switch (outputChannels) {
        case 1:
            return kSpeakerModeMono;
        case 4:
            return kSpeakerModeQuad;
        case 5:
            return kSpeakerModeSurround;
        case 6:
            return kSpeakerMode5Point1;
        case 8:
            return kSpeakerMode7Point1;
        default:
            return kSpeakerModeStereo;
    }
}

}  // namespace

// A file's samples decoded into the mixer's output format, or an MP3 file's
// bytes; shared by every sound opened from the same file.
struct CSoundSystem::Decoded {
    Mix_Chunk* chunk = nullptr;
    SoundBytes mp3;
    double lengthMs = 0.0;
    ~Decoded() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// An MP3 playing on the mixer. Its channel plays a looping chunk of silence,
// and an effect on the channel (run by the mixer on its own thread, before
// volume and panning) replaces those samples with the stream's. The mixer
// then pauses, mutes and pans the channel as it does any other.
struct CSoundSystem::StreamPlay {
    Mp3Stream stream;
    bool loop = false;  // fixed when the play starts
    std::atomic<bool> ended{false};

    static void Fill(int /*channel*/, void* samples, int size, void* self) {
        StreamPlay& play = *static_cast<StreamPlay*>(self);
        if (!play.stream.Read(static_cast<uint8_t*>(samples), static_cast<size_t>(size), play.loop)) play.ended = true;
    }
};

CSoundSystem::CSoundSystem(Output output) : m_output(output), m_version(kReportedVersion) {}

CSoundSystem::~CSoundSystem() { Release(); }

double CSoundSystem::ClockMs() const {
    return m_output == Output::Virtual ? Platform::VirtualClockMs() : Platform::NowMs();
}

bool CSoundSystem::OpenAudioSubsystem() {
    if (m_audioSubsystem) return true;
    // The virtual output never makes a sound; the dummy driver only gives the
    // mixer a format to decode into. Audio starts on its own so that a failing
    // driver never touches video.
    if (m_output == Output::Virtual) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    m_audioSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (m_output == Output::Virtual) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return m_audioSubsystem;
}

// --- start-up ---------------------------------------------------------------

SoundResult CSoundSystem::GetVersion(unsigned* version) const {
    if (!version) return SoundResult::ErrInvalidParam;
    *version = m_version;
    return SoundResult::Ok;
}

SoundResult CSoundSystem::GetDriverCaps(int driver, unsigned* caps, int* speakerMode) {
    if (caps) *caps = 0;
    if (speakerMode) *speakerMode = kSpeakerModeStereo;
    if (driver < 0) return SoundResult::ErrInvalidParam;
    // SDL mixes every channel in software, like an emulated driver.
    const unsigned driverCaps = kSoundCapsHardwareEmulated;
    if (m_output == Output::Virtual) {
        if (driver != 0) return SoundResult::ErrInvalidParam;
        if (caps) *caps = driverCaps;
        if (speakerMode && m_driverSpeakerMode >= 0) *speakerMode = m_driverSpeakerMode;
        return SoundResult::Ok;
    }
    if (!OpenAudioSubsystem()) return SoundResult::ErrOutputInit;
    const int devices = SDL_GetNumAudioDevices(0);
    if (driver != 0 && driver >= devices) return SoundResult::ErrInvalidParam;
    SDL_AudioSpec format;
    SDL_zero(format);
    int channels = 0;
    if (driver < devices && SDL_GetAudioDeviceSpec(driver, 0, &format) == 0) {
        channels = format.channels;
    } else {
        char* name = nullptr;
        if (SDL_GetDefaultAudioInfo(&name, &format, 0) == 0) channels = format.channels;
        SDL_free(name);
    }
    if (caps) *caps = driverCaps;
    if (speakerMode) *speakerMode = m_driverSpeakerMode >= 0 ? m_driverSpeakerMode : SpeakerModeFor(channels);
    return SoundResult::Ok;
}

SoundResult CSoundSystem::SetSpeakerMode(int speakerMode) {
    if (m_initialised) return SoundResult::ErrInitialized;
    if (speakerMode < kSpeakerModeRaw || speakerMode > kSpeakerMode7Point1) return SoundResult::ErrInvalidParam;
    m_speakerMode = speakerMode;
    return SoundResult::Ok;
}

SoundResult CSoundSystem::GetSpeakerMode(int* speakerMode) const {
    if (!speakerMode) return SoundResult::ErrInvalidParam;
    *speakerMode = m_speakerMode;
    return SoundResult::Ok;
}

SoundResult CSoundSystem::SetDSPBufferSize(unsigned bufferLength, int bufferCount) {
    if (m_initialised) return SoundResult::ErrInitialized;
    if (bufferLength == 0 || bufferCount < 1) return SoundResult::ErrInvalidParam;
    // SDL takes one buffer size, a power of two; it queues buffers itself, so
    // the count has nothing to set.
    int samples = 256;
    while (samples * 2 <= static_cast<int>(std::min(bufferLength, 8192u))) samples *= 2;
    m_bufferSamples = samples;
    return SoundResult::Ok;
}

void CSoundSystem::QueueInitResults(std::vector<SoundResult> results) { m_injectedInitResults = std::move(results); }

SoundResult CSoundSystem::Init(int maxChannels, unsigned /*flags*/, void* /*extraDriverData*/) {
    if (m_initialised) return SoundResult::ErrInitialized;
    if (maxChannels < 1 || maxChannels > kMaxChannels) return SoundResult::ErrInvalidParam;
    if (!m_injectedInitResults.empty()) {
        SoundResult injected = m_injectedInitResults.front();
        m_injectedInitResults.erase(m_injectedInitResults.begin());
        if (injected != SoundResult::Ok) return injected;
    }
    if (!OpenAudioSubsystem()) return SoundResult::ErrOutputInit;
    if (!m_mixInit) {
        Mix_Init(MIX_INIT_MP3);  // WAV needs no decoder library; MP3 may still load lazily
        m_mixInit = true;
    }
    if (Mix_OpenAudioDevice(kMixFrequency, AUDIO_S16SYS, OutputChannelsFor(m_speakerMode), m_bufferSamples, nullptr,
                            0) != 0) {
        return SoundResult::ErrOutputCreateBuffer;
    }
    m_mixerOpen = true;
    // The mixer marks a paused channel with the tick count of the pause, so a
    // pause in SDL's first millisecond would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    m_silence.assign(kSilenceBytes, 0);
    m_silenceChunk = Mix_QuickLoad_RAW(m_silence.data(), static_cast<Uint32>(m_silence.size()));
    Mix_AllocateChannels(maxChannels);
    m_channels.assign(static_cast<size_t>(maxChannels), Channel());
    m_initialised = true;
    return SoundResult::Ok;
}

SoundResult CSoundSystem::Update() {
    // Mixing runs on SDL's audio thread and virtual positions are computed
    // from the clock when asked, so a frame has nothing to drive.
    return m_initialised ? SoundResult::Ok : SoundResult::ErrUninitialized;
}

SoundResult CSoundSystem::Release() {
    if (m_mixerOpen) Mix_HaltChannel(-1);
    m_channels.clear();
    m_sounds.clear();
    // The last owners went with the sounds: chunks are freed.
    m_decodedByPath.clear();
    // Of the silence, the chunk only: its samples are ours.
    if (m_silenceChunk) Mix_FreeChunk(m_silenceChunk);
    m_silenceChunk = nullptr;
    if (m_mixerOpen) Mix_CloseAudio();
    m_mixerOpen = false;
    if (m_mixInit) Mix_Quit();
    m_mixInit = false;
    if (m_audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_audioSubsystem = false;
    m_initialised = false;
    return SoundResult::Ok;
}

// --- sounds -------------------------------------------------------------------

SoundResult CSoundSystem::CreateSound(const std::string& path, unsigned mode, SoundHandle* sound) {
    if (!sound) return SoundResult::ErrInvalidParam;
    *sound = SoundHandle();
    if (!m_initialised) return SoundResult::ErrUninitialized;
    const std::string resolved = Platform::ResolvePath(path);

    std::shared_ptr<Decoded> data;
    auto cached = m_decodedByPath.find(resolved);
    if (cached != m_decodedByPath.end()) data = cached->second.lock();
    if (!data) {
        Platform::FileInfo info;
        if (!Platform::GetFileInfo(resolved, &info) || !info.isRegular) return SoundResult::ErrFileNotFound;
        DecodedSound loaded;
        if (!SoundPrefetch::Instance().Take(resolved, info.size, info.modifiedNs, &loaded) &&
            !loaded.LoadFile(resolved))
            return loaded.FileWasRead() ? SoundResult::ErrFormat : SoundResult::ErrFileNotFound;
        data = std::make_shared<Decoded>();
        data->lengthMs = loaded.LengthMs();
        data->chunk = loaded.ReleaseChunk();
        data->mp3 = loaded.ReleaseMp3();
        m_decodedByPath[resolved] = data;
    }
    const uint32_t id = m_nextSoundId++;
    m_sounds[id] = SoundEntry{data, mode};
    *sound = SoundHandle{id};
    return SoundResult::Ok;
}

SoundResult CSoundSystem::ReleaseSound(SoundHandle sound) {
    auto it = m_sounds.find(sound.id);
    if (it == m_sounds.end()) return SoundResult::ErrInvalidHandle;
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].active && m_channels[i].sound == sound.id) EndPlay(static_cast<int>(i));
    m_sounds.erase(it);
    for (auto c = m_decodedByPath.begin(); c != m_decodedByPath.end();)
        c = c->second.expired() ? m_decodedByPath.erase(c) : std::next(c);
    return SoundResult::Ok;
}

SoundResult CSoundSystem::GetLength(SoundHandle sound, double* lengthMs) const {
    if (!lengthMs) return SoundResult::ErrInvalidParam;
    *lengthMs = 0.0;
    auto it = m_sounds.find(sound.id);
    if (it == m_sounds.end()) return SoundResult::ErrInvalidHandle;
    *lengthMs = it->second.data->lengthMs;
    return SoundResult::Ok;
}

// --- channels -----------------------------------------------------------------

double CSoundSystem::ElapsedMs(const Channel& channel) const {
    if (channel.paused || m_suspended) return channel.playedMs;
    return channel.playedMs + std::max(0.0, ClockMs() - channel.resumedAt);
}

bool CSoundSystem::Finished(int index, const Channel& channel) const {
    if (!channel.active) return true;
    if (m_output == Output::Device)
        return channel.started && (Mix_Playing(index) == 0 || (channel.stream && channel.stream->ended));
    return !channel.loop && ElapsedMs(channel) >= channel.data->lengthMs;
}

CSoundSystem::Channel* CSoundSystem::Live(ChannelHandle handle) {
    if (handle.index < 0 || handle.index >= ChannelCount()) return nullptr;
    Channel& channel = m_channels[static_cast<size_t>(handle.index)];
    if (channel.generation != handle.generation || !channel.active) return nullptr;
    if (Finished(handle.index, channel)) {
        EndPlay(handle.index);
        return nullptr;
    }
    return &channel;
}

void CSoundSystem::EndPlay(int index) {
    Channel& channel = m_channels[static_cast<size_t>(index)];
    if (m_mixerOpen && channel.started) Mix_HaltChannel(index);
    // Halting a playing channel removes its effects; one that never started
    // still has them. Either way the mixer holds no pointer to the stream now.
    if (m_mixerOpen && channel.stream) Mix_UnregisterAllEffects(index);
    channel.active = false;
    channel.started = false;
    channel.paused = false;
    channel.stream.reset();
    channel.data.reset();
}

void CSoundSystem::ApplyPan(int index) {
    const float pan = m_channels[static_cast<size_t>(index)].pan;
    const Uint8 left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const Uint8 right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(index, left, right);  // centre (255, 255) removes the effect
}

void CSoundSystem::ApplyVolume(int index) {
    const float volume = m_muted ? 0.0f : m_channels[static_cast<size_t>(index)].volume;
    Mix_Volume(index, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void CSoundSystem::StartOnMixer(int index) {
    Channel& channel = m_channels[static_cast<size_t>(index)];
    Mix_Chunk* chunk = channel.data->chunk;
    int loops = channel.loop ? -1 : 0;
    if (channel.data->mp3) {
        // The stream's effect goes first, so that panning works on its samples.
        auto play = std::make_shared<StreamPlay>();
        Mp3Stream::Format format;
        play->loop = channel.loop;
        channel.stream = play;
        if (!m_silenceChunk || !DecodedSound::MixerFormat(&format) || !play->stream.Open(channel.data->mp3, format) ||
            Mix_RegisterEffect(index, StreamPlay::Fill, nullptr, play.get()) == 0) {
            EndPlay(index);
            return;
        }
        chunk = m_silenceChunk;
        loops = -1;  // the stream ends the play itself
    }
    ApplyVolume(index);
    ApplyPan(index);
    if (Mix_PlayChannel(index, chunk, loops) < 0) {
        EndPlay(index);
        return;
    }
    channel.started = true;
    // A play started while the output is suspended waits for the resume.
    if (m_suspended) Mix_Pause(index);
}

void CSoundSystem::SetMuted(bool muted) {
    m_muted = muted;
    if (m_output != Output::Device) return;
    for (int i = 0; i < ChannelCount(); ++i)
        if (m_channels[static_cast<size_t>(i)].started) ApplyVolume(i);
}

void CSoundSystem::SetSuspended(bool suspended) {
    if (suspended == m_suspended) return;
    if (suspended) {
        // Hold every running play where it is now.
        for (int i = 0; i < ChannelCount(); ++i) {
            Channel& channel = m_channels[static_cast<size_t>(i)];
            if (!channel.active || channel.paused || Finished(i, channel)) continue;
            channel.playedMs = ElapsedMs(channel);
            if (m_output == Output::Device && channel.started) Mix_Pause(i);
        }
        m_suspended = true;
        return;
    }
    m_suspended = false;
    const double now = ClockMs();
    for (int i = 0; i < ChannelCount(); ++i) {
        Channel& channel = m_channels[static_cast<size_t>(i)];
        if (!channel.active || channel.paused) continue;
        channel.resumedAt = now;
        if (m_output == Output::Device && channel.started) Mix_Resume(i);
    }
}

SoundResult CSoundSystem::PlaySound(int channelIndex, SoundHandle sound, bool paused, ChannelHandle* channel) {
    if (!channel) return SoundResult::ErrInvalidParam;
    *channel = ChannelHandle();
    if (!m_initialised) return SoundResult::ErrUninitialized;
    auto entry = m_sounds.find(sound.id);
    if (entry == m_sounds.end()) return SoundResult::ErrInvalidHandle;

    int index = channelIndex;
    if (channelIndex == kChannelFree) {
        index = -1;
        for (int i = 0; i < ChannelCount() && index < 0; ++i)
            if (Finished(i, m_channels[static_cast<size_t>(i)])) index = i;
        if (index < 0) {
            // Every channel is busy: take over the one started longest ago.
            index = 0;
            for (int i = 1; i < ChannelCount(); ++i)
                if (m_channels[static_cast<size_t>(i)].playOrder < m_channels[static_cast<size_t>(index)].playOrder)
                    index = i;
        }
    } else if (channelIndex < 0 || channelIndex >= ChannelCount()) {
        return SoundResult::ErrInvalidParam;
    }
    EndPlay(index);

    Channel& c = m_channels[static_cast<size_t>(index)];
    const uint32_t generation = c.generation + 1;
    c = Channel();
    c.generation = generation;
    c.active = true;
    c.paused = true;  // every play starts paused; the unpause below starts it
    c.loop = (entry->second.mode & kSoundLoopNormal) != 0;
    c.sound = sound.id;
    c.data = entry->second.data;
    c.playOrder = m_nextPlayOrder++;
    c.resumedAt = ClockMs();
    *channel = ChannelHandle{index, generation};
    if (!paused) return SetPaused(*channel, false);
    return SoundResult::Ok;
}

SoundResult CSoundSystem::Stop(ChannelHandle channel) {
    if (!Live(channel)) return SoundResult::ErrInvalidHandle;
    EndPlay(channel.index);
    return SoundResult::Ok;
}

SoundResult CSoundSystem::SetPaused(ChannelHandle handle, bool paused) {
    Channel* channel = Live(handle);
    if (!channel) return SoundResult::ErrInvalidHandle;
    if (channel->paused == paused) return SoundResult::Ok;
    if (paused) {
        channel->playedMs = ElapsedMs(*channel);
        channel->paused = true;
        if (m_output == Output::Device && channel->started) Mix_Pause(handle.index);
        return SoundResult::Ok;
    }
    channel->paused = false;
    channel->resumedAt = ClockMs();
    if (m_output == Output::Device) {
        if (channel->started) {
            if (!m_suspended) Mix_Resume(handle.index);
        } else {
            StartOnMixer(handle.index);
            if (!channel->active) return SoundResult::ErrInvalidHandle;
        }
    }
    return SoundResult::Ok;
}

SoundResult CSoundSystem::GetPaused(ChannelHandle handle, bool* paused) {
    if (!paused) return SoundResult::ErrInvalidParam;
    *paused = false;
    Channel* channel = Live(handle);
    if (!channel) return SoundResult::ErrInvalidHandle;
    *paused = channel->paused;
    return SoundResult::Ok;
}

SoundResult CSoundSystem::IsPlaying(ChannelHandle handle, bool* playing) {
    if (!playing) return SoundResult::ErrInvalidParam;
    *playing = Live(handle) != nullptr;
    return *playing ? SoundResult::Ok : SoundResult::ErrInvalidHandle;
}

SoundResult CSoundSystem::SetVolume(ChannelHandle handle, float volume) {
    Channel* channel = Live(handle);
    if (!channel) return SoundResult::ErrInvalidHandle;
    // Louder than full would clip; NaN is silence.
    channel->volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (m_output == Output::Device && channel->started) ApplyVolume(handle.index);
    return SoundResult::Ok;
}

SoundResult CSoundSystem::GetVolume(ChannelHandle handle, float* volume) {
    if (!volume) return SoundResult::ErrInvalidParam;
    *volume = 0.0f;
    Channel* channel = Live(handle);
    if (!channel) return SoundResult::ErrInvalidHandle;
    *volume = channel->volume;
    return SoundResult::Ok;
}

SoundResult CSoundSystem::GetHeardVolume(ChannelHandle handle, float* volume) {
    if (!volume) return SoundResult::ErrInvalidParam;
    *volume = 0.0f;
    Channel* channel = Live(handle);
    if (!channel) return SoundResult::ErrInvalidHandle;
    *volume = m_muted ? 0.0f : channel->volume;
    return SoundResult::Ok;
}

SoundResult CSoundSystem::SetMode(ChannelHandle handle, unsigned mode) {
    Channel* channel = Live(handle);
    if (!channel) return SoundResult::ErrInvalidHandle;
    bool loop = channel->loop;
    if (mode & kSoundLoopNormal) {
        loop = true;
    } else if (mode & kSoundLoopOff) {
        loop = false;
    }
    if (loop == channel->loop) return SoundResult::Ok;
    // Carry on from the current point of the sound under the new mode. The
    // mixer fixes a play's looping when it starts, so on the device a change
    // counts only before the first unpause (which is when the engine sets it).
    double position = 0.0;
    GetPosition(handle, &position);
    channel->playedMs = position;
    channel->resumedAt = ClockMs();
    channel->loop = loop;
    return SoundResult::Ok;
}

SoundResult CSoundSystem::SetPan(ChannelHandle handle, float pan) {
    Channel* channel = Live(handle);
    if (!channel) return SoundResult::ErrInvalidHandle;
    channel->pan = pan > -1.0f ? std::min(pan, 1.0f) : -1.0f;
    if (std::isnan(pan)) channel->pan = 0.0f;
    if (m_output == Output::Device && channel->started) ApplyPan(handle.index);
    return SoundResult::Ok;
}

SoundResult CSoundSystem::GetPosition(ChannelHandle handle, double* positionMs) {
    if (!positionMs) return SoundResult::ErrInvalidParam;
    *positionMs = 0.0;
    Channel* channel = Live(handle);
    if (!channel) return SoundResult::ErrInvalidHandle;
    const double elapsed = ElapsedMs(*channel);
    const double length = channel->data->lengthMs;
    *positionMs = channel->loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
    return SoundResult::Ok;
}

bool CSoundSystem::HoldsFile(const std::string& file) const {
    auto it = m_decodedByPath.find(file);
    return it != m_decodedByPath.end() && !it->second.expired();
}
