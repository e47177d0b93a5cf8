#pragma once
#include "GameScene.h"

class CLevel6 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
