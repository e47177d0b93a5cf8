#pragma once
#include "LevelScene.h"

// Level 8: three runners at a time swap places around a triangle of slots;
// the spy runs in every state, each look-alike in three of nine.
class CLevel8 : public CLevelScene {
public:
    CLevel8();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    // Moves one runner one step toward its slot; true once it has arrived.
    bool Run(int pattern, int role, const std::string& name, float dt) const;

    int state = 0;  // 0..8, reset on every entry
    bool arrived[3] = {};
    float waitTimer = 0.0f;
};
