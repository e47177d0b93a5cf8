#pragma once
#include "GameScene.h"

class CLevel7 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
