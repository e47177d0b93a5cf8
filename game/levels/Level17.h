#pragma once
#include "GameScene.h"

class CLevel17 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
