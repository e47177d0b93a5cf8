#pragma once
// Levels where everyone turns on the spot: four look-alikes and the spy stand
// at fixed places with their shadows below them, and the crowd makes one full
// turn at about a degree a frame, rests 2 seconds and turns again. How the spy
// and its shadow turn is the level's difference. The spin state is kept
// across visits and runs only while the game is not paused.
#include "LevelMotion.h"
#include "LevelScene.h"

class CSpinLevel : public CLevelScene {
public:
    enum class SpyTurn {
        kLagging,         // spy and shadow take a second angle that steps 0.99 a step
        kShadowReversed,  // spy with the crowd, its shadow the opposite way
    };
    CSpinLevel(LevelRecord record, SpyTurn spyTurn, std::vector<Vec2> crowdBases, Vec2 spyBase);

protected:
    void Move(float dt) override;

    const std::vector<Vec2> crowdBases;
    const Vec2 spyBase;

private:
    SpyTurn spyTurn;
    Spin spin;  // kept across visits: the spy's lag keeps growing from one visit to the next
};
