#pragma once
// CGameScene: what every scene of the game shares: releasing all objects on
// Exit, ignoring mouse-up and passing window messages through unchanged.
#include "scene/RootScene.h"

class CGameScene : public CRootScene {
public:
    void Exit(CSceneWork* manager) override;
    void OnClick(int, int, int) override {}
    void OnMouseUp(int, int, int) override {}
    void OnMouseMove(int, int) override {}
    unsigned OnMessage(void*, unsigned message, uintptr_t, intptr_t) override { return message; }
    std::vector<std::string> PictureSources() const override;  // by the scene's key
    std::vector<std::string> SoundSources() const override;
};
