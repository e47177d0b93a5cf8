#pragma once
// The game's sound table: short keys ("Main", "Click") mapped to one opened
// sound each and the channel it last played on, so that scenes name sounds by
// key and never hold handles.
//
// Keys are registered once for the whole run: a later Add of a known key
// changes nothing, and entries are never removed. A key whose file could not
// be opened is entered with an empty sound and plays nothing. A key that was
// never added makes every operation do nothing and report false or empty.
// All calls on the main thread. Volume 1.0 is full.
#include <map>
#include <string>
#include <vector>

#include "sound/SoundTypes.h"

class CKivSound;

class CSoundMng {
public:
    // The process-wide table, empty at first, over CKivSound::Instance().
    static CSoundMng& Instance();
    // A table of one's own over the given engine layer (tests).
    explicit CSoundMng(CKivSound& sound);
    CSoundMng(const CSoundMng&) = delete;
    CSoundMng& operator=(const CSoundMng&) = delete;

    // Opens the file as a stream and enters it under the key, unless the key
    // is already there.
    void Add(const std::string& key, const std::string& path);

    // Starts the key's sound on a new channel, which replaces the stored one
    // (the previous play is not stopped). Returns the new channel.
    ChannelHandle Play(const std::string& key, bool loop, float volume);
    bool IsPlaying(const std::string& key);  // a paused play counts as playing
    bool IsPaused(const std::string& key);
    void Pause(const std::string& key);  // nothing unpauses: Play starts it afresh
    void Stop(const std::string& key);   // and forgets the channel

    // The start rule for background music: plays the key looping at volume 1.0
    // when it is not playing or is paused; a key playing unpaused is left alone.
    void PlayMusic(const std::string& key);

    // Every key's state, in key order (the test driver's dump).
    struct KeyState {
        std::string key;
        bool playing = false;
        bool paused = false;
        float volume = 0.0f;  // as heard: 0 while muted or not playing
    };
    std::vector<KeyState> States();

    bool Has(const std::string& key) const { return m_entries.count(key) != 0; }
    SoundHandle SoundOf(const std::string& key) const;      // empty for unknown keys
    ChannelHandle ChannelOf(const std::string& key) const;  // empty for unknown keys

private:
    CSoundMng() = default;
    CKivSound& Sound();

    struct Entry {
        ChannelHandle channel;
        SoundHandle sound;
    };
    CKivSound* m_sound = nullptr;  // null: the process-wide layer, looked up on use
    std::map<std::string, Entry> m_entries;
};
