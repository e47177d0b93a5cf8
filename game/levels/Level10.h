#pragma once
#include "GameScene.h"

class CLevel10 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
