#include "levels/Level1.h"

namespace {
const std::vector<Vec2> kCrowd = {{-200, 50}, {200, 50}, {0, -80}, {100, -30}};
const Vec2 kSpy = {-100, -30};
const Look kSmiling = {{"Data/Image/Game/Level1/1.png"}};
const Look kNotSmiling = {{"Data/Image/Game/Level1/2.png"}};
}  // namespace

CLevel1::CLevel1()
    : CLevelScene({1, " 1탄 - 웃어주세요 !", 280, 5, 1, 5, "Level2", false, PauseSet::kCrowdSpyAndAllShadows}) {}

void CLevel1::Build() {
    SetSpy("Wrong", "WrongCopy");
    AddCrowd({"Right-", "RightCopy-", 4}, kSmiling, kSmiling, kCrowd);
    AddSpy(kNotSmiling, kNotSmiling, kSpy);
}

void CLevel1::Move(float) { PlaceAllShadowsUnder(); }
