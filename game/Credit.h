#pragma once
#include "GameScene.h"

class CCredit : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
