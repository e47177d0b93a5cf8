#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 6: some hop, some stand; the spy's shadow flickers five times faster.
class CLevel6 : public CLevelScene {
public:
    CLevel6();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    BobPhase phase;  // kept across visits
};
