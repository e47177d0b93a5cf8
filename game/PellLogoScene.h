#pragma once
// CPellLogoScene ("PellLogo"): the first scene of a run. The engine's logo on
// white for two seconds, then a fade to the second logo ("Logo"); the space
// bar skips ahead at once.
#include "GameScene.h"

class CKivPlane;

class CPellLogoScene : public CGameScene {
public:
    // Seconds of scene time after which the scene asks to leave.
    static constexpr float kShowSeconds = 2.0f;

    void Init(CSceneWork* manager) override;
    // Deliberately skips the registry update: nothing here moves.
    void Update(CSceneWork* manager, float seconds) override;
    void Draw(CSceneWork* manager) override;  // camera at (0, 0, 1300), then the registry

private:
    void RequestLeave(CSceneWork* manager);

    CKivPlane* logo = nullptr;  // "LogoPell"; owned by the registry
    float elapsed = 0.0f;       // seconds since the scene was entered
    bool leaveRequested = false;
};
