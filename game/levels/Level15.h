#pragma once
#include "GameScene.h"

class CLevel15 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
