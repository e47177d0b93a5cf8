/*
 * Keeps the sound table as a std::map from key to the sound opened for it and the channel of its
 * last play, and passes each operation on to a CKivSound layer. Each Sound() call looks up the
 * layer again.
 */
#include "sound/SoundMng.h"

#include "sound/KivSound.h"

CSoundMng& CSoundMng::Instance() {
    static CSoundMng instance;
    return instance;
}

CSoundMng::CSoundMng(CKivSound& sound) : m_sound(&sound) {}

// A table made by Instance has no layer pointer, so it calls CKivSound::Instance() on each use,
// which creates the process-wide layer the first time.
CKivSound& CSoundMng::Sound() { return m_sound ? *m_sound : CKivSound::Instance(); }

void CSoundMng::Add(const std::string& key, const std::string& path) {
    // The first registration's sound serves for the whole run, so a repeated
    // key is not opened again.
    if (Has(key)) return;
    Entry entry;
    // Every key is opened as a stream; CKivSound plays streams and other sounds alike.
    entry.sound = Sound().CreateSound(path, true);
    m_entries.emplace(key, entry);
}

ChannelHandle CSoundMng::Play(const std::string& key, bool loop, float volume) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return ChannelHandle();
    // The old handle is overwritten without Stop, so that play goes on but can no longer be
    // reached by key.
    it->second.channel = Sound().Play(it->second.sound, volume, loop);
    return it->second.channel;
}

bool CSoundMng::IsPlaying(const std::string& key) {
    auto it = m_entries.find(key);
    return it != m_entries.end() && Sound().IsPlaying(it->second.channel);
}

bool CSoundMng::IsPaused(const std::string& key) {
    auto it = m_entries.find(key);
    return it != m_entries.end() && Sound().IsPaused(it->second.channel);
}

void CSoundMng::Pause(const std::string& key) {
    auto it = m_entries.find(key);
    if (it != m_entries.end()) Sound().SetPaused(it->second.channel, true);
}

void CSoundMng::Stop(const std::string& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    Sound().Stop(it->second.channel);
    // With the stored handle empty, IsPlaying and IsPaused report false for the key whatever later
    // plays on that slot.
    it->second.channel = ChannelHandle();
}

void CSoundMng::PlayMusic(const std::string& key) {
    // A paused play is not resumed: a fresh looping play starts from the beginning, and the paused
    // one stays paused.
    if (!IsPlaying(key) || IsPaused(key)) Play(key, true, 1.0f);
}

std::vector<CSoundMng::KeyState> CSoundMng::States() {
    std::vector<KeyState> states;
    states.reserve(m_entries.size());
    // Iterating a std::map gives the keys in sorted order.
    for (const auto& entry : m_entries) {
        KeyState state;
        state.key = entry.first;
        state.playing = Sound().IsPlaying(entry.second.channel);
        state.paused = Sound().IsPaused(entry.second.channel);
        state.volume = Sound().GetHeardVolume(entry.second.channel);
        states.push_back(state);
    }
    return states;
}

SoundHandle CSoundMng::SoundOf(const std::string& key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? SoundHandle() : it->second.sound;
}

ChannelHandle CSoundMng::ChannelOf(const std::string& key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? ChannelHandle() : it->second.channel;
}
