#pragma once
// CHelpScene ("Level0"): the two-page tutorial, reached from the lobby like a
// level. Page one: four look-alikes and one with another picture, a pointer
// above the odd one. The first click on "NEXT" slides page two in from the
// right (five alike, four hopping, the odd one standing still); the next
// click starts "Level1". World units are those of the camera at (0, 0, 500).
#include "GameScene.h"

class CKivAnimation;
class CKivObject;
class CKivPlane;
class CKivText;

class CHelpScene : public CGameScene {
public:
    static constexpr int kRights = 4;  // look-alikes per page

    void Init(CSceneWork* manager) override;
    void Update(CSceneWork* manager, float seconds) override;
    void Exit(CSceneWork* manager) override;  // releases everything and the tweak bar
    void OnClick(int x, int y, int button) override;
    void OnMouseMove(int x, int y) override;

private:
    CKivPlane* MakeHelpPlane(const char* path, float x, float y, float scale);
    void Slide();  // one step of page two coming in

    // Owned by the registry; valid while the scene is current.
    CKivText* titleText = nullptr;     // "테스트"
    CKivPlane* background = nullptr;   // "BG"
    CKivAnimation* pointer = nullptr;  // "Choose"
    CKivPlane* rights[kRights] = {};   // "HelpRight0".."HelpRight3"
    CKivPlane* wrong = nullptr;        // "HelpWrong"
    CKivPlane* rights2[kRights] = {};  // "HelpRight20".."HelpRight23"
    CKivPlane* wrong2 = nullptr;       // "HelpWrong2"
    CKivPlane* explain = nullptr;      // "Explain"
    CKivPlane* explain2 = nullptr;     // "Explain2"
    CKivPlane* next = nullptr;         // "NEXT"

    const CKivObject* clicked = nullptr;  // under the last click
    const CKivObject* hovered = nullptr;  // under the last mouse move
    bool hoverSeen = false;               // the mouse has rested on some object
    bool pageTwo = false;                 // the slide to page two has started
    float hopAngle = 0.0f;                // degrees; kept from one visit to the next
};
