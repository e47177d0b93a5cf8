/*
 * Level 1 places four smiling look-alikes and a spy that does not smile, all from the shared
 * layout. Each frame it only puts the shadows back under them.
 */
#include "levels/Level1.h"

#include "levels/Level1Layout.h"

using namespace level1;

CLevel1::CLevel1()
    : CLevelScene({1, " 1탄 - 웃어주세요 !", 280, 5, 1, 5, "Level2", false, PauseSet::kCrowdSpyAndAllShadows}) {}

void CLevel1::Build() {
    SetSpy("Wrong", "WrongCopy");
    AddCrowd({"Right-", "RightCopy-", 4}, kSmiling, kSmiling, kCrowd);
    AddSpy(kNotSmiling, kNotSmiling, kSpy);
}

void CLevel1::Move(float) { PlaceAllShadowsUnder(); }
