#pragma once
// What every level shares around its characters: hearts, hint icons and
// button, the hover marker, the right/wrong/boom feedback, the countdown and
// the pause overlay, with the per-frame rules that drive them. The objects go
// into the level's registry; their timers and flags live in the game state.
#include <string>

class CRootScene;
class CKivPlane;

void InitPause(CRootScene* scene);
void InitFramework(CRootScene* scene);
void UpdateFramework(float dt);
void TickCountdown(int resetFactor, float dt);
void ShowWrong();
void AdvanceAfterClear(const std::string& nextKey, float dt);

// Costs one life (never below 0): true when the life was taken and the
// wrong-answer feedback is due.
bool LoseLife();

// Handles a click on one of the five pause-overlay planes; false for other objects.
bool HandlePauseClick(const CKivPlane* clicked);
// Pauses the level as its pause button does, when that button is on offer
// (shown and the level not paused yet); true when it paused.
bool PauseAsButton();
