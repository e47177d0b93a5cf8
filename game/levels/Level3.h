#pragma once
#include "LevelScene.h"

// Level 3: the spy's dots differ.
class CLevel3 : public CLevelScene {
public:
    CLevel3();

protected:
    void Build() override;
    void Move(float dt) override;
};
