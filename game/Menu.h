#pragma once
// CMenu ("Menu"): the title screen. A full-screen picture, three rows on the
// right (start, credits, exit) that light up while the mouse is at their
// height, and a first-level character hopping above its faint reflection.
// It starts the menu music and leads to "Lobby", "Credit" or the end of the
// program. World units are those of the camera at (0, 0, 520).
#include "GameScene.h"
#include "core/KivTypes.h"

class CKivPlane;

class CMenu : public CGameScene {
public:
    // Half the height of a row's band, world units (the bounds themselves are outside).
    static constexpr float kRowHalfBand = 25.0f;
    enum Row { kNoRow = -1, kStartRow = 0, kCreditRow = 1, kExitRow = 2 };

    // Whether a mouse at world height `mouseY` is on a row drawn at `rowY`.
    static bool InRowBand(float mouseY, float rowY);

    void Init(CSceneWork* manager) override;
    void Update(CSceneWork* manager, float seconds) override;  // hop, highlight, registry
    void Draw(CSceneWork* manager) override;                   // camera at (0, 0, 520), then the registry
    void OnMouseMove(int x, int y) override;
    // Left button only; acts on the row at the last mouse move's height.
    void OnClick(int x, int y, int button) override;

private:
    Row RowAt(float mouseY) const;  // first row hit in the order start, credits, exit

    // Owned by the registry; valid while the menu is current.
    CKivPlane* title = nullptr;
    CKivPlane* rows[3] = {};          // "Start", "Credit", "Exit"
    CKivPlane* highlights[3] = {};    // "Start2", "Credit2", "Exit2"
    CKivPlane* character = nullptr;   // "MenuRight"
    CKivPlane* reflection = nullptr;  // "MenuRightCopy"

    Vec2 mousePosition;      // world point of the last mouse move
    bool mouseSeen = false;  // a mouse move arrived since entering
    float hopAngle = 0.0f;   // degrees, 0 to 180
};
