#pragma once
#include "GameScene.h"

class CLevel3 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
