#pragma once
#include "GameScene.h"

class CHelpScene : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
