#pragma once
// The engine's sound layer: one process-wide object that owns the sound
// system, opens sound files, starts them on channels, drives the system once
// per frame and releases everything at shutdown.
//
// Sounds it creates are owned here until Release; callers keep the handles.
// Every operation accepts an empty, released or stale handle and then does
// nothing (queries report false). Without an audio device the whole layer is
// silent. All calls on the main thread. Volume 1.0 is full (louder values are
// clamped by the system); pan -1 (left) to 1 (right).
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundSystem.h"
#include "sound/SoundTypes.h"

class CKivSound {
public:
    // The process-wide layer, created and started on the first call.
    static CKivSound& Instance();
    // Chooses the silent virtual-clock output for the process-wide layer (the
    // test driver). Takes effect only before the first Instance call.
    static void UseVirtualClock(bool enabled);

    // A layer of one's own (tests): creates a system with this output and runs
    // the start-up sequence on it.
    explicit CKivSound(CSoundSystem::Output output);
    ~CKivSound();  // frees the list only; the system releases what Release has not
    CKivSound(const CKivSound&) = delete;
    CKivSound& operator=(const CKivSound&) = delete;

    // The start-up sequence: version check, driver caps, speaker mode, buffer
    // size for an emulated driver, Init with 100 channels, and one retry in
    // stereo when Init could not create the output buffer.
    static void InitSystem(CSoundSystem& system);
    static bool RetryInitInStereo(SoundResult firstInit);

    // Sounds: a stream or not (both play the same here); empty on failure.
    SoundHandle CreateSound(const std::string& path, bool stream);

    // Plays a sound on a free channel; an empty channel when nothing plays.
    ChannelHandle Play(SoundHandle sound, float volume, bool loop);
    void Stop(ChannelHandle channel);
    void SetPaused(ChannelHandle channel, bool paused);
    bool IsPlaying(ChannelHandle channel);  // a paused play counts as playing
    bool IsPaused(ChannelHandle channel);
    float GetHeardVolume(ChannelHandle channel);  // 0 while muted or not playing
    void SetPan(ChannelHandle channel, float pan);
    void SetVolume(ChannelHandle channel, float volume);

    // Once per frame, first thing in the frame body.
    void Update();
    // Shutdown: releases every sound in creation order, then the system.
    // Nothing plays afterwards; handles kept by callers stay harmless.
    void Release();

    CSoundSystem& System() { return *m_system; }

private:
    std::unique_ptr<CSoundSystem> m_system;
    std::vector<SoundHandle> m_sounds;  // in creation order
};
