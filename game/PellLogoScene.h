#pragma once
#include "GameScene.h"

class CPellLogoScene : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
