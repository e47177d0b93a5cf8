#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 12: everyone hops and flaps; the spy flaps five times slower.
class CLevel12 : public CLevelScene {
public:
    CLevel12();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    BobPhase phase;  // kept across visits
};
