#pragma once
// CCredit ("Credit"): the credits. Over a background, a title and captions
// for three groups and their members slide in from the right one after
// another; each member's caption later tilts and drops off the bottom while
// the group captions slide away to the left. "CreditMain" plays throughout.
// After 28 s, or at once through "Back", the scene returns to "Menu".
//
// The motions advance by fixed steps per update; only the timeline's clock
// follows the frame time. The camera stays where the menu left it.
#include <string>

#include "GameScene.h"

class CKivObject;
class CKivPlane;

class CCredit : public CGameScene {
public:
    static constexpr float kLengthSeconds = 28.0f;

    // One update of the two caption motions. Each returns whether it moved.
    // Ease: while x >= target, move a twentieth of the way there (and show the
    // caption); a caption coming from the right never passes its target.
    static bool EaseToX(CKivPlane* caption, float target);
    // Drop: the fall speed `speed` (world units per update, negative) grows by
    // 0.09 every update; while y >= bottom the caption falls by it, tilted by
    // `tilt` degrees.
    static bool DropToY(CKivPlane* caption, float bottom, float tilt, float* speed);

    void Init(CSceneWork* manager) override;
    void Update(CSceneWork* manager, float seconds) override;  // timeline, hover, registry
    void OnMouseMove(int x, int y) override;
    void OnClick(int x, int y, int button) override;  // left click on "Back": to the menu

private:
    static constexpr int kDrops = 5;  // one fall speed per member caption

    CKivPlane* AddCaption(int layer, const std::string& name, const char* picture, float x, float y);
    void RunTimeline();
    void ResetTimeline();

    // Owned by the registry; valid while the scene is current.
    CKivPlane* background = nullptr;   // "CreditBg"
    CKivPlane* title = nullptr;        // "CreditTitle"
    CKivPlane* programming = nullptr;  // "CreditPrograming"
    CKivPlane* graphics = nullptr;     // "CreditGP"
    CKivPlane* sound = nullptr;        // "CreditSound"
    CKivPlane* members[kDrops] = {};   // `CreditMember1`..5
    CKivPlane* back = nullptr;         // "Back"

    const CKivObject* hovered = nullptr;  // under the last mouse move
    float elapsed = 0.0f;                 // seconds since entering
    float dropSpeeds[kDrops] = {};        // world units per update, one per member
    bool returned = false;                // the automatic return has been asked for
};
