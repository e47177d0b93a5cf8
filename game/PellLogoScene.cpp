/*
 * Shows the engine logo on a white background and asks for a black fade to "Logo" when the space
 * bar is down or scene time is inside the leave window. Init resets the clock and the leave
 * window, so each visit counts from zero.
 */
#include "PellLogoScene.h"

#include "core/KivInput.h"
#include "core/KivWorld.h"
#include "draw/KivCamera.h"
#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"
#include "platform/Win32.h"
#include "scene/SceneWork.h"

void CPellLogoScene::Init(CSceneWork*) {
    elapsed = 0.0f;
    leave.Reset();
    CKivWorld::Instance().SetClearColor(Colour::FromBytes(255, 255, 255, 255, true));

    PlaneLook look;
    look.picture = "Data/Image/pelllogo.png";
    look.trackBounds = false;
    logo = BuildPlane(look, nullptr);
    AddObject(0, "LogoPell", logo);
}

void CPellLogoScene::RequestLeave(CSceneWork* manager) {
    // The same colour is passed for both sides of the fade.
    const Colour black = Colour::FromBytes(0, 0, 0, 1, true);
    manager->ChangeSceneWithFade("Logo", 0.06f, 0.06f, black, black);
    leave.NoteRequested();
}

void CPellLogoScene::Update(CSceneWork* manager, float seconds) {
    // Keys read idle while a fade runs, so a held space bar asks only once.
    if (CKivInput::Instance().IsKeyDown(VK_SPACE)) RequestLeave(manager);
    elapsed += seconds;
    // Time is added before the check, so the first update's own frame time already counts towards
    // the window.
    if (leave.Due(elapsed)) RequestLeave(manager);
}

void CPellLogoScene::Draw(CSceneWork* manager) {
    CKivCamera::Instance().SetPosition(0.0f, 0.0f, 1300.0f);
    CRootScene::Draw(manager);
}
