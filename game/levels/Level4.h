#pragma once
#include "GameScene.h"

class CLevel4 : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
