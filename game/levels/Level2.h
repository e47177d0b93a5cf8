#pragma once
#include "GameScene.h"

class CLevel2 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
