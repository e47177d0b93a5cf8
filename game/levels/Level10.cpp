/*
 * Level 10 reuses the level-1 layout. The spy's picture smiles like the crowd, but it is given the
 * shadow that does not smile. Each frame only the shadows are put back.
 */
#include "levels/Level10.h"

#include "levels/Level1Layout.h"

using namespace level1;

CLevel10::CLevel10() : CLevelScene({10, " 10탄 - 등잔밑이 어두운 법이지.", 240, 40, 8, 40, "Level11", true}) {}

void CLevel10::Build() {
    SetSpy("Wrong10", "WrongCopy10");
    AddCrowd({"Right10-", "RightCopy10-", 4}, kSmiling, kSmiling, kCrowd);
    AddSpy(kSmiling, kNotSmiling, kSpy);
}

void CLevel10::Move(float) { PlaceAllShadowsUnder(); }
