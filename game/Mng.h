#pragma once
// CMng: the game state for the whole run: lives, hints, the pause flag, the
// current level's flags, the shared level objects' timers and the progress
// value last read. Created on first use; main thread only.
#include "LevelFramework.h"

class CMng {
public:
    static CMng& Instance();
    virtual ~CMng() = default;

    // The menu's start button: a new game.
    void StartNewGame();

    bool paused = false;
    int lives = 3;
    int hints = 3;
    bool wrongPending = false;  // a life was lost this frame; the feedback is due
    bool hintActive = false;
    bool cleared = false;  // the spy was clicked in the current level
    int secondsLeft = 0;
    bool leaving = false;  // cleared, and the switch to the next scene is running
    float titleAlpha = 1.0f;
    float titleTimer = 0.0f;
    PauseOverlay pause;
    LevelFramework framework;
    int highestLevel = 0;  // the progress value last read

private:
    CMng() = default;
};
