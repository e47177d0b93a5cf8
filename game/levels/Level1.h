#pragma once
#include "GameScene.h"

class CLevel1 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
