#pragma once
#include "GameScene.h"

class CLevel18 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
