#pragma once
#include "LevelScene.h"

// Level 19: fourteen Hangul syllables and one look-alike glyph that is not Hangul.
class CLevel19 : public CLevelScene {
public:
    CLevel19();

protected:
    void Build() override;
    void Move(float dt) override;
};
