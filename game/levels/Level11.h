#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 11: everyone hops, at three slightly different paces.
class CLevel11 : public CLevelScene {
public:
    CLevel11();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    BobPhase firstThree;  // the phases are kept across visits
    BobPhase lastFour;
    BobPhase spyPhase;
};
