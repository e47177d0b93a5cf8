#pragma once
// CLobbyScene ("Lobby"): level select. 21 icons on a 4-column grid, each under
// a lock until the progress file says the player has entered that level; the
// icon under the mouse glows and shows a preview of its scene. Icon i leads to
// "Level" + i (0 is the tutorial); "LobbyBack" returns to the menu and "Reset"
// clears the progress. World units are those of the camera at (0, 0, 500).
#include "GameScene.h"

class CKivObject;
class CKivPlane;

class CLobbyScene : public CGameScene {
public:
    static constexpr int kIconCount = 21;  // icons 0..20; 20 has no scene behind it

    void Init(CSceneWork* manager) override;
    void Update(CSceneWork* manager, float seconds) override;
    void Exit(CSceneWork* manager) override;  // releases everything and the tweak bar
    void OnClick(int x, int y, int button) override;
    void OnMouseMove(int x, int y) override;

private:
    CKivPlane* MakeLobbyPlane(const char* path, float x, float y, float z, float scale);
    void LayOutGrid();

    int highestLevel = 0;  // the progress value read on entering
    // Owned by the registry; valid while the lobby is current.
    CKivPlane* icons[kIconCount] = {};  // "LobbyOpen" + i
    CKivPlane* locks[kIconCount] = {};  // "LobbyLock" + i
    CKivPlane* preview = nullptr;       // "LobbyScreen"
    CKivPlane* highlight = nullptr;     // "Select"
    CKivPlane* back = nullptr;          // "LobbyBack"
    CKivPlane* reset = nullptr;         // "Reset"

    const CKivObject* hoveredIcon = nullptr;    // under the mouse on layer 0
    const CKivObject* hoveredButton = nullptr;  // under the mouse on layer 2
    bool noIconHovered = true;
    bool noButtonHovered = true;
    float highlightAlpha = 1.0f;
    bool previewOn = false;
    int previewIndex = 0;
    float gridX = 50.0f;  // running origin of the grid layout
    float gridY = 150.0f;
};
