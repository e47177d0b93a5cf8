#pragma once
// CMng: the game state for the whole run: lives, hints, the pause flag, the
// current level's flags, the shared level objects' timers and the progress
// value last read. Created on first use; main thread only.
class CKivAnimation;
class CKivNumber;
class CKivPlane;

// Timers and flags of the objects every level builds (markers, hearts, hints,
// feedback animations, countdown). The objects themselves live in the level's
// registry and are rebuilt on every entry; these pointers are valid only while
// that level is current.
struct LevelFramework {
    CKivAnimation* marker = nullptr;
    CKivAnimation* hearts[3] = {};
    CKivPlane* hintIcons[3] = {};
    CKivPlane* hintButton = nullptr;
    CKivPlane* noHintButton = nullptr;
    CKivAnimation* wrongAnim = nullptr;
    CKivAnimation* rightAnim = nullptr;
    CKivAnimation* boomAnim = nullptr;
    CKivNumber* countdown = nullptr;
    float markerTimer = 0.0f;  // seconds since the marker's last fade step
    float clearTimer = 0.0f;   // seconds since the level was cleared
    float markerAlpha = 0.0f;
    bool markerHeld = false;    // the mouse is over a character: marker stays opaque
    bool gameOverSent = false;  // the switch to the menu after the last life was asked for
    bool hintIconDone = false;  // the icon of the latest hint was released
    float secondTimer = 0.0f;   // seconds since secondsLeft last dropped
    float hintButtonAlpha = 1.0f;
    float noHintButtonAlpha = 0.0f;
};

// The five planes of the pause overlay of the current level.
struct PauseOverlay {
    CKivPlane* button = nullptr;    // "Pause"
    CKivPlane* backdrop = nullptr;  // "PauseBG"
    CKivPlane* resume = nullptr;    // "Gogame"
    CKivPlane* restart = nullptr;   // "Regame"
    CKivPlane* toMenu = nullptr;    // "Gomenu"
};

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
