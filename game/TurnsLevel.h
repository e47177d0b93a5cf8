#pragma once
// Levels where the look-alikes jump in turns: one phase passes from group to
// group (look-alikes 0 and 1, then 2 and 3, then 4 and 5, then 6 and 0),
// optionally with a blackout between turns. The turn state starts afresh on
// every entry and runs only while the game is not paused.
#include "LevelMotion.h"
#include "LevelScene.h"

class CTurnsLevel : public CLevelScene {
public:
    struct Options {
        bool blackout = false;
        int spyJumpsInGroup = -1;  // -1: every turn; -2: never; else only in that group
    };
    CTurnsLevel(LevelRecord record, Options options, std::vector<Vec2> crowdBases, Vec2 spyBase);

protected:
    // Builds the blackout plane (when used) and resets the turn state.
    void BuildTurns();
    void Move(float dt) override;

    const std::vector<Vec2> crowdBases;
    const Vec2 spyBase;

private:
    Options options;
    Turns turns;
    bool blackoutRunning = false;
    float blackAlpha = 0.0f;
};
