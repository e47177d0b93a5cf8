/*
 * Updates a 256-entry key table from the asynchronous key state each frame: a key that is down
 * becomes held, and a held key found up becomes released. VK_HANGUL and VK_F5 are never polled,
 * and a scene fade pauses polling entirely.
 */
#include "core/KivInput.h"

#include "platform/Win32.h"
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
