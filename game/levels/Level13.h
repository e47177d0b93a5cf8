#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 13: some hop over still shadows, some stand over hopping shadows.
class CLevel13 : public CLevelScene {
public:
    CLevel13();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    BobPhase slow;  // rate 2, kept across visits
    BobPhase fast;  // rate 3
};
