#pragma once
// What every level shares around its characters: hearts, hint icons and
// button, the hover marker, the right/wrong/boom feedback, the countdown and
// the pause overlay, with the per-frame rules that drive them. The objects go
// into the level's registry; their timers and flags live in the game state,
// which every function here is handed.
#include <string>

class CKivAnimation;
class CKivNumber;
class CKivPlane;
class CMng;
class CRootScene;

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

void InitPause(CMng& mng, CRootScene* scene);
void InitFramework(CMng& mng, CRootScene* scene);
void UpdateFramework(CMng& mng, float dt);
void TickCountdown(CMng& mng, int resetFactor, float dt);
void ShowWrong(CMng& mng);
void AdvanceAfterClear(CMng& mng, const std::string& nextKey, float dt);

// Costs one life (never below 0): true when the life was taken and the
// wrong-answer feedback is due.
bool LoseLife(CMng& mng);

// Handles a click on one of the five pause-overlay planes; false for other objects.
bool HandlePauseClick(CMng& mng, const CKivPlane* clicked);
// Pauses the level as its pause button does, when that button is on offer
// (shown and the level not paused yet); true when it paused.
bool PauseAsButton(CMng& mng);
