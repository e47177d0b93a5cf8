#pragma once
#include "GameScene.h"

class CLevel12 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
