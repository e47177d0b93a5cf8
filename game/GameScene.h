#pragma once
// CGameScene: what every scene of the game shares: releasing all objects on
// Exit, ignoring mouse-up and passing window messages through unchanged.
#include "scene/RootScene.h"

class CGameScene : public CRootScene {
public:
    void Exit(CSceneWork* manager) override;
    void OnClick(int x, int y, int button) override {}
    void OnMouseUp(int x, int y, int button) override {}
    void OnMouseMove(int x, int y) override {}
    unsigned OnMessage(void* window, unsigned message, uintptr_t wParam, intptr_t lParam) override { return message; }
};
