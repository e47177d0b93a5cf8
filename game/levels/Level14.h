#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 14: three kinds of look-alikes hop; the spy's shadow never moves.
class CLevel14 : public CLevelScene {
public:
    CLevel14();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    BobPhase first;   // rate 2, kept across visits
    BobPhase second;  // rate 3
    BobPhase third;   // rate 4
};
