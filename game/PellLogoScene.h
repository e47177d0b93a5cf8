#pragma once
// CPellLogoScene ("PellLogo"): the first scene of a run. The engine's logo on
// white; from 2.0 s to 2.5 s of scene time it asks on every update for the
// fade to the second logo ("Logo"), so the screen starts to darken at 2.5 s.
// The space bar skips ahead at once.
#include "GameScene.h"
#include "LogoLeave.h"

class CKivPlane;

class CPellLogoScene : public CGameScene {
public:
    // Seconds of scene time between which the scene asks to leave.
    static constexpr float kLeaveFrom = 2.0f;
    static constexpr float kLeaveTo = 2.5f;

    void Init(CSceneWork* manager) override;
    // Deliberately skips the registry update: nothing here moves.
    void Update(CSceneWork* manager, float seconds) override;
    void Draw(CSceneWork* manager) override;  // camera at (0, 0, 1300), then the registry

private:
    void RequestLeave(CSceneWork* manager);

    CKivPlane* logo = nullptr;  // "LogoPell"; owned by the registry
    float elapsed = 0.0f;       // seconds since the scene was entered
    CLogoLeave leave{kLeaveFrom, kLeaveTo};
};
