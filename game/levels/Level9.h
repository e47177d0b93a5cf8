#pragma once
#include "GameScene.h"

class CLevel9 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
