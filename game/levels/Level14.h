#pragma once
#include "GameScene.h"

class CLevel14 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
