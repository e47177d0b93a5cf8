#pragma once
#include "GameScene.h"

class CLevel16 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
