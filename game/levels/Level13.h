#pragma once
#include "GameScene.h"

class CLevel13 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
