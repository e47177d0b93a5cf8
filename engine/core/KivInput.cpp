#include "core/KivInput.h"

#include "core/KivWorld.h"
#include "draw/KivPlane.h"
#include "platform/TweakBar.h"
#include "platform/Win32.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"

CKivInput& CKivInput::Instance() {
    static CKivInput input;
    return input;
}

CKivInput::CKivInput() { ResetKeys(); }

void CKivInput::ResetKeys() {
    for (int& k : keys) k = kIdle;
}

bool CKivInput::IsKeyDown(int vk) const { return vk >= 0 && vk < 256 && keys[vk] == kHeld; }

int CKivInput::GetKeyState(int vk) const { return (vk >= 0 && vk < 256) ? keys[vk] : kIdle; }

void CKivInput::Poll() {
    if (CSceneWork::Instance().IsFading()) return;
    for (int k = 0; k < 256; ++k) {
        if (k == VK_HANGUL || k == VK_F5) continue;
        if (GetAsyncKeyState(k) & 0x8000) keys[k] = kHeld;
        if (!(GetAsyncKeyState(k) & 0x8000) && keys[k] == kHeld) keys[k] = kReleased;
    }
}

void CKivInput::OnMouseMove(int x, int y) {
    SetMousePosition(x, y);
    if (CRootScene* scene = CSceneWork::Instance().GetCurrent()) {
        scene->TrackPointer(x, y);
        scene->OnMouseMove(x, y);
    }
    TwMouseMotion(x, y);
    CKivWorld& world = CKivWorld::Instance();
    if (world.IsCursorEnabled()) {
        world.GetCursorPressed()->SetPosition(static_cast<float>(x), static_cast<float>(y));
        world.GetCursorNormal()->SetPosition(static_cast<float>(x), static_cast<float>(y));
    }
}

void CKivInput::OnMouseButton(int button, bool pressed) {
    const int passed = (button == 1 || button == 2) ? button : 0;
    if (CRootScene* scene = CSceneWork::Instance().GetCurrent()) {
        scene->TrackPointer(mouseX, mouseY);
        if (pressed) {
            scene->PressActiveWindow(mouseX, mouseY);
            if (!scene->GetActiveWindow()) scene->OnClick(mouseX, mouseY, passed);
        } else if (!scene->GetActiveWindow()) {
            scene->OnMouseUp(mouseX, mouseY, passed);
        }
    }
    CKivWorld& world = CKivWorld::Instance();
    if (button == 0 && world.IsCursorEnabled()) {
        world.GetCursorPressed()->SetShown(pressed);
        world.GetCursorNormal()->SetShown(!pressed);
    }
    TwEventMouseButtonGLFW(button, pressed ? 1 : 0);
}
