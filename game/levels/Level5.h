#pragma once
#include "LevelScene.h"

// Level 5: everyone blinks their eyes open; the spy plays it backwards.
class CLevel5 : public CLevelScene {
public:
    CLevel5();

protected:
    void Build() override;
    void Move(float dt) override;
};
