#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 2: the crowd hops together; the spy stands still.
class CLevel2 : public CLevelScene {
public:
    CLevel2();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    BobPhase crowdPhase;  // kept across visits
};
