#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 4: everyone hops; the spy hops faster.
class CLevel4 : public CLevelScene {
public:
    CLevel4();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    BobPhase crowdPhase;  // kept across visits
    BobPhase spyPhase;
};
