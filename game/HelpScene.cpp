#include "HelpScene.h"

#include <cmath>
#include <string>

#include "draw/KivAnimation.h"
#include "draw/KivCamera.h"
#include "draw/PlaneLook.h"
#include "platform/TweakBar.h"
#include "scene/SceneWork.h"
#include "text/KivText.h"

namespace {

constexpr float kLineY = -100.0f;      // both pages stand on this line
constexpr float kOddFinalX = -200.0f;  // where the odd one stands once its page is in
constexpr float kSlideStep = -5.0f;    // world units per update, whatever the frame time
constexpr float kHopStep = 2.0f;       // degrees per update
constexpr float kHopHeight = 40.0f;    // world units
constexpr float kNextScale = 0.5f;
constexpr float kNextHoverScale = 0.6f;

}  // namespace

CKivPlane* CHelpScene::MakeHelpPlane(const char* path, float x, float y, float scale) {
    PlaneLook look(path, Vec3(x, y, 0.0f), scale);
    return BuildPlane(look, this);
}

void CHelpScene::Init(CSceneWork*) {
    pageTwo = false;
    clicked = hovered = nullptr;

    titleText = new CKivText("365키스키스", " 튜토리얼 ", 0, 5);
    titleText->SetPosition(400.0f, 30.0f);
    titleText->SetShown(true);
    AddObject(0, "테스트", titleText);

    background = MakeHelpPlane("Data/Image/Help/tutorial.png", 0.0f, 0.0f, 1.0f);
    background->SetPosition(0.0f, 0.0f, -20.0f);
    AddObject(10, "BG", background);

    PlaneLook pointerLook;
    pointerLook.position = Vec3(-200.0f, -100.0f, 0.0f);
    pointerLook.scale = 0.3f;
    pointer = BuildAnimation(
        pointerLook, this,
        {"Data/Image/Game/System/1.png", "Data/Image/Game/System/2.png", "Data/Image/Game/System/3.png"}, 0.1f);
    pointer->SetViewTested(false);
    pointer->Play(PlayMode::kLoop, EndAction::kKeepGoing);
    if (!AddObject(0, "Choose", pointer)) pointer = nullptr;  // refused: its pictures failed

    for (int i = 0; i < kRights; ++i) {
        rights[i] = MakeHelpPlane("Data/Image/Game/Level1/1.png", 0.0f, 0.0f, 0.5f);
        AddObject(0, "HelpRight" + std::to_string(i), rights[i]);
    }
    wrong = MakeHelpPlane("Data/Image/Game/Level1/2.png", 0.0f, 0.0f, 0.5f);
    AddObject(0, "HelpWrong", wrong);
    explain = MakeHelpPlane("Data/Image/Help/explain2.png", 0.0f, 130.0f, 0.8f);
    AddObject(0, "Explain", explain);
    next = MakeHelpPlane("Data/Image/Help/next.png", 0.0f, -200.0f, kNextScale);
    next->SetAlpha(0.9f);
    AddObject(0, "NEXT", next);
    for (int i = 0; i < kRights; ++i) {
        rights2[i] = MakeHelpPlane("Data/Image/Game/Level1/1.png", 0.0f, 0.0f, 0.5f);
        AddObject(0, "HelpRight2" + std::to_string(i), rights2[i]);
    }
    // Page two's odd one wears the same picture: it differs only by standing still.
    wrong2 = MakeHelpPlane("Data/Image/Game/Level1/1.png", 0.0f, 0.0f, 0.5f);
    AddObject(0, "HelpWrong2", wrong2);
    explain2 = MakeHelpPlane("Data/Image/Help/explain.png", 800.0f, 130.0f, 0.8f);
    AddObject(0, "Explain2", explain2);

    for (int i = 0; i < kRights; ++i) {
        rights[i]->SetPosition(-100.0f + 100.0f * static_cast<float>(i), kLineY);
        rights2[i]->SetPosition(700.0f + 100.0f * static_cast<float>(i), kLineY);
    }
    wrong->SetPosition(kOddFinalX, kLineY);
    wrong2->SetPosition(600.0f, kLineY);
}

void CHelpScene::Slide() {
    for (int i = 0; i < kRights; ++i) {
        rights[i]->MoveX(kSlideStep);
        rights2[i]->MoveX(kSlideStep);
    }
    wrong->MoveX(kSlideStep);
    wrong2->MoveX(kSlideStep);
    explain->MoveX(kSlideStep);
    explain2->MoveX(kSlideStep);
}

void CHelpScene::Update(CSceneWork* manager, float seconds) {
    // Above the odd one's place, which is the same on both pages.
    if (pointer) pointer->SetPosition(kOddFinalX, 0.0f, 0.0f);
    if (pageTwo) {
        // 160 updates carry page two from x = 600 to where page one was.
        if (wrong2->GetPosition().x > kOddFinalX) {
            Slide();
            if (pointer) pointer->SetShown(false);
        } else {
            if (pointer) pointer->SetShown(true);
            hopAngle += kHopStep;
            if (hopAngle > 180.0f) hopAngle = 0.0f;
            const float lift = kHopHeight * static_cast<float>(std::sin(hopAngle * M_PI / 180.0));
            for (CKivPlane* right : rights2) right->SetPosition(right->GetPosition().x, lift + kLineY);
        }
    }
    CKivCamera::Instance().SetPosition(0.0f, 0.0f, 500.0f);
    CRootScene::Update(manager, seconds);
}

void CHelpScene::Exit(CSceneWork*) {
    ReleaseAll();
    TwDeleteBar(nullptr);  // this scene never creates a bar
}

void CHelpScene::OnMouseMove(int x, int y) {
    hovered = Pick(x, y, -1);
    if (hovered) hoverSeen = true;
    next->SetScale(hovered == next ? kNextHoverScale : kNextScale, -1.0f);
}

void CHelpScene::OnClick(int x, int y, int button) {
    clicked = Pick(x, y, -1);
    if (button != 0 || clicked != next) return;
    // The first click only starts the slide and makes the button opaque; from
    // then on a click, even during the slide, starts level 1.
    if (next->GetColour().a == 1.0f) {
        const Colour black = Colour::FromBytes(0, 0, 0, 1, true);
        CSceneWork::Instance().ChangeSceneWithFade("Level1", 0.04f, 0.04f, black, black);
    }
    pageTwo = true;
    next->SetAlpha(1.0f);
}
