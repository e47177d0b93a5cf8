#include "sound/KivSound.h"

namespace {

bool g_useVirtualClock = false;

// Results of the system are not acted on, apart from the two start-up
// decisions; the game runs on silently when sound is unavailable.
void Check(SoundResult) {}

}  // namespace

void CKivSound::UseVirtualClock(bool enabled) { g_useVirtualClock = enabled; }

CKivSound& CKivSound::Instance() {
    static CKivSound instance(g_useVirtualClock ? CSoundSystem::Output::Virtual : CSoundSystem::Output::Device);
    return instance;
}

CKivSound::CKivSound(CSoundSystem::Output output) : m_system(new CSoundSystem(output)) { InitSystem(*m_system); }

CKivSound::~CKivSound() = default;

bool CKivSound::RetryInitInStereo(SoundResult firstInit) { return firstInit == SoundResult::ErrOutputCreateBuffer; }

void CKivSound::InitSystem(CSoundSystem& system) {
    unsigned version = 0;
    Check(system.GetVersion(&version));
    if (version < kSoundMinVersion) return;  // left created but not initialised

    unsigned caps = 0;
    int speakerMode = kSpeakerModeStereo;
    Check(system.GetDriverCaps(0, &caps, &speakerMode));
    Check(system.SetSpeakerMode(speakerMode));
    if (caps & kSoundCapsHardwareEmulated) Check(system.SetDSPBufferSize(1024, 10));

    SoundResult result = system.Init(100, 0, nullptr);
    if (RetryInitInStereo(result)) {
        Check(system.SetSpeakerMode(kSpeakerModeStereo));
        result = system.Init(100, 0, nullptr);
    }
    Check(result);
}

SoundHandle CKivSound::CreateSound(const std::string& path, bool stream) {
    SoundHandle sound;
    Check(m_system->CreateSound(path, stream ? kSoundCreateStream : kSoundModeDefault, &sound));
    if (sound) m_sounds.push_back(sound);
    return sound;
}

ChannelHandle CKivSound::Play(SoundHandle sound, float volume, bool loop) {
    // Start paused and unpause last, so that volume and loop mode hold from the
    // first sample. An empty sound leaves the channel empty and every later
    // call a no-op.
    ChannelHandle channel;
    Check(m_system->PlaySound(kChannelFree, sound, true, &channel));
    Check(m_system->SetVolume(channel, volume));
    Check(m_system->SetMode(channel, loop ? kSoundLoopNormal : kSoundLoopOff));
    Check(m_system->SetPaused(channel, false));
    return channel;
}

void CKivSound::Update() { Check(m_system->Update()); }

void CKivSound::Stop(ChannelHandle channel) {
    if (channel) Check(m_system->Stop(channel));
}

void CKivSound::SetPaused(ChannelHandle channel, bool paused) {
    if (channel) Check(m_system->SetPaused(channel, paused));
}

bool CKivSound::IsPlaying(ChannelHandle channel) {
    bool playing = false;
    if (channel) Check(m_system->IsPlaying(channel, &playing));
    return playing;
}

bool CKivSound::IsPaused(ChannelHandle channel) {
    bool paused = false;
    if (channel) Check(m_system->GetPaused(channel, &paused));
    return paused;
}

float CKivSound::GetHeardVolume(ChannelHandle channel) {
    float volume = 0.0f;
    // A stale or ended play is simply silent: nothing to report.
    if (channel) m_system->GetHeardVolume(channel, &volume);
    return volume;
}

void CKivSound::SetPan(ChannelHandle channel, float pan) {
    if (channel) Check(m_system->SetPan(channel, pan));
}

void CKivSound::SetVolume(ChannelHandle channel, float volume) {
    if (channel) Check(m_system->SetVolume(channel, volume));
}

void CKivSound::Release() {
    for (SoundHandle sound : m_sounds) Check(m_system->ReleaseSound(sound));
    m_sounds.clear();
    Check(m_system->Release());
}
