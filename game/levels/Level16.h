#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 16: everyone turns; the spy turns a little slower and falls behind.
class CLevel16 : public CLevelScene {
public:
    CLevel16();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    Spin spin;  // kept across visits, so the spy's lag keeps growing
};
