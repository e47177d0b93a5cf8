#pragma once
#include "GameScene.h"

class CLogoScene : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
