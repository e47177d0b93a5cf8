#pragma once
#include "LevelMotion.h"
#include "LevelScene.h"

// Level 18: everyone turns; the spy's shadow turns the other way.
class CLevel18 : public CLevelScene {
public:
    CLevel18();

protected:
    void Build() override;
    void Move(float dt) override;

private:
    Spin spin;  // kept across visits
};
