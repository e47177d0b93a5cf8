#pragma once
#include "GameScene.h"

class CLevel8 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
