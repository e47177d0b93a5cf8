#pragma once
#include "GameScene.h"

class CLevel19 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
