#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 15: the spy stands still while its shadow hops.
class CLevel15 : public CLevelScene {
public:
    CLevel15();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    BobPhase phase;  // kept across visits
};
