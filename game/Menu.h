#pragma once
#include "GameScene.h"

class CMenu : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
