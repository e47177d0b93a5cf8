#pragma once
// CLogoScene ("Logo"): the second opening logo. Five capital-letter tiles drop
// from above at different speeds, land one after another with a "Jump" sound,
// bounce three times (heights 240, 160 and 80 world units) while drifting
// sideways, and come to rest just below y = 0; from 3.5 s the five word tails
// fade in with a "Show" sound (fully shown about 112 updates later). From
// 4.0 s to 5.0 s the scene asks on every update for the fade to "Menu", so
// the screen starts to darken at 5.0 s. The space bar skips to the menu at once.
//
// Falling is scaled by the frame time; the bounce phase, the sideways drift
// and the tails' fade advance by fixed steps per update.
#include "GameScene.h"
#include "LogoLeave.h"

class CKivPlane;

class CLogoScene : public CGameScene {
public:
    static constexpr int kTileCount = 5;
    static constexpr float kTailsFrom = 3.5f;  // seconds: the word tails start to fade in
    static constexpr float kLeaveFrom = 4.0f;  // seconds: the scene asks for the menu from here
    static constexpr float kLeaveTo = 5.0f;    // seconds: ... until here

    void Init(CSceneWork* manager) override;
    // Deliberately skips the registry update: the scene moves its planes itself.
    void Update(CSceneWork* manager, float seconds) override;
    void Draw(CSceneWork* manager) override;  // camera at (0, 0, 1300), then the registry
    // Left button: prints the world point as "x : %f y : %f \n".
    void OnClick(int x, int y, int button) override;

private:
    void RequestLeave(CSceneWork* manager);
    void UpdateTile(int i, float seconds);

    CKivPlane* tiles[kTileCount] = {};  // `LetterTile1`..5; owned by the registry
    CKivPlane* tails[kTileCount] = {};  // `WordTail1`..5; owned by the registry
    bool landed[kTileCount] = {};       // the tile has passed y = 0 once
    float angles[kTileCount] = {};      // bounce phase, degrees
    float amplitudes[kTileCount] = {};  // height of the current bounce, world units
    float fades[kTileCount] = {};       // alpha of each word tail (not capped)
    float elapsed = 0.0f;               // seconds since the scene was entered
    bool showPlayed = false;
    CLogoLeave leave{kLeaveFrom, kLeaveTo};
};
