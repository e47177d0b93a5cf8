#pragma once
#include "LevelScene.h"

// Level 1: four smiling look-alikes; the spy does not smile.
class CLevel1 : public CLevelScene {
public:
    CLevel1();

protected:
    void Build() override;
    void Move(float dt) override;
};
