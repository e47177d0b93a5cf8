#pragma once
#include "LevelScene.h"

// Level 10: everyone looks the same; only the spy's shadow differs.
class CLevel10 : public CLevelScene {
public:
    CLevel10();

protected:
    void Build() override;
    void Move(float dt) override;
};
