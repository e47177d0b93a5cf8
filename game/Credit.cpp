#include "Credit.h"

#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"
#include "scene/SceneWork.h"
#include "sound/SoundMng.h"

namespace {

constexpr float kEaseDivisor = 20.0f;
constexpr float kDropGain = 0.09f;  // world units per update, every update

}  // namespace

bool CCredit::EaseToX(CKivPlane* caption, float target) {
    const float x = caption->GetPosition().x;
    if (x < target) return false;
    caption->MoveX((target - x) / kEaseDivisor);
    caption->SetShown(true);
    return true;
}

bool CCredit::DropToY(CKivPlane* caption, float bottom, float tilt, float* speed) {
    *speed -= kDropGain;
    if (caption->GetPosition().y < bottom) return false;
    caption->MoveY(*speed);
    caption->SetRotationZ(tilt);
    return true;
}

void CCredit::ResetTimeline() {
    elapsed = 0.0f;
    for (float& s : dropSpeeds) s = 0.0f;
}

CKivPlane* CCredit::AddCaption(int layer, const std::string& key, const char* picture, float x, float y) {
    PlaneLook look(picture, Vec3(x, y, 0.0f));
    // Kept bounds follow the moves, so the view test sees where a caption is now.
    look.trackBounds = true;
    CKivPlane* plane = BuildPlane(look, nullptr);
    AddObject(layer, key, plane);
    return plane;
}

void CCredit::Init(CSceneWork*) {
    ResetTimeline();
    returned = false;
    hovered = nullptr;

    background = AddCaption(5, "CreditBg", "Data/Image/Credit/Credit.png", 0.0f, 0.0f);
    title = AddCaption(3, "CreditTitle", "Data/Image/Credit/Credit1.png", 550.0f, 220.0f);
    programming = AddCaption(3, "CreditPrograming", "Data/Image/Credit/p.png", 530.0f, 0.0f);
    members[0] = AddCaption(3, "CreditMember1", "Data/Image/Credit/p1.png", 460.0f, 0.0f);
    members[1] = AddCaption(3, "CreditMember2", "Data/Image/Credit/p3.png", 500.0f, 0.0f);
    members[2] = AddCaption(3, "CreditMember3", "Data/Image/Credit/p2.png", 500.0f, 0.0f);
    graphics = AddCaption(3, "CreditGP", "Data/Image/Credit/g.png", 500.0f, 0.0f);
    members[3] = AddCaption(3, "CreditMember4", "Data/Image/Credit/g1.png", 500.0f, 0.0f);
    sound = AddCaption(3, "CreditSound", "Data/Image/Credit/s.png", 520.0f, 0.0f);
    members[4] = AddCaption(3, "CreditMember5", "Data/Image/Credit/s1.png", 500.0f, 0.0f);
    back = AddCaption(3, "Back", "Data/Image/Lobby/back.png", -280.0f, -250.0f);
    // Captions wait off to the right and fall off the bottom: never culled.
    for (CKivPlane* caption : {programming, graphics, sound}) caption->SetViewTested(false);
    for (CKivPlane* member : members) member->SetViewTested(false);
    // The captions waiting at the right are wider than the margin beyond the
    // view's edge; each appears when its first motion starts.
    for (CKivPlane* caption : {programming, graphics, sound}) caption->SetShown(false);
    for (CKivPlane* member : members) member->SetShown(false);

    CSoundMng& sounds = CSoundMng::Instance();
    sounds.Add("CreditMain", "Data/Sound/Where am i.mp3");
    sounds.Play("CreditMain", true, 1.0f);
}

// Every row whose time has come runs on every update, in this order; a
// caption with two ease rows runs both, the earlier one first (it does
// nothing once the caption has gone past its target).
void CCredit::RunTimeline() {
    const float t = elapsed;
    EaseToX(title, -220.0f);
    if (t > 2.5f) EaseToX(programming, -220.0f);
    if (t > 4.7f) EaseToX(members[0], 20.0f);
    if (t > 6.7f) DropToY(members[0], -400.0f, 20.0f, &dropSpeeds[0]);
    if (t > 7.1f) EaseToX(members[1], 20.0f);
    if (t > 9.1f) DropToY(members[1], -400.0f, -20.0f, &dropSpeeds[1]);
    if (t > 9.5f) EaseToX(members[2], 20.0f);
    if (t > 11.5f) DropToY(members[2], -400.0f, 20.0f, &dropSpeeds[2]);
    if (t > 12.5f) EaseToX(programming, -800.0f);
    if (t > 13.6f) EaseToX(graphics, -250.0f);
    if (t > 15.7f) EaseToX(members[3], -60.0f);
    if (t > 17.8f) DropToY(members[3], -800.0f, -20.0f, &dropSpeeds[3]);
    if (t > 18.8f) EaseToX(graphics, -600.0f);
    if (t > 19.5f) EaseToX(sound, -260.0f);
    if (t > 21.8f) EaseToX(members[4], -60.0f);
    if (t > 24.0f) DropToY(members[4], -600.0f, -20.0f, &dropSpeeds[4]);
    if (t > 25.8f) EaseToX(sound, -600.0f);
    if (t > 26.8f) EaseToX(title, -600.0f);
}

void CCredit::Update(CSceneWork* manager, float seconds) {
    elapsed += seconds;
    RunTimeline();
    if (elapsed > kLengthSeconds && !returned) {
        CSoundMng::Instance().Stop("CreditMain");
        returned = true;
        const Colour black = Colour::FromBytes(0, 0, 0, 1, true);
        manager->ChangeSceneWithFade("Menu", 0.06f, 0.06f, black, black);
    }

    if (hovered == back)
        back->SetScale(1.0f, 1.1f);
    else
        back->SetScale(1.0f, -1.0f);
    CRootScene::Update(manager, seconds);
}

void CCredit::OnMouseMove(int x, int y) { hovered = Pick(x, y, -1); }

void CCredit::OnClick(int x, int y, int button) {
    const CKivObject* picked = Pick(x, y, -1);
    if (button != 0 || picked != back) return;
    CSoundMng::Instance().Stop("CreditMain");
    ResetTimeline();
    CSceneWork::Instance().ChangeScene("Menu");
}
