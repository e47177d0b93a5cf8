#pragma once
#include "GameScene.h"

class CLobbyScene : public CGameScene {
public:
    void Init(CSceneWork* manager) override;
};
