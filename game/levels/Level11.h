#pragma once
#include "GameScene.h"

class CLevel11 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
