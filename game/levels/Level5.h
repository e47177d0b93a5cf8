#pragma once
#include "GameScene.h"

class CLevel5 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
