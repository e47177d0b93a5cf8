#include "levels/Level10.h"

namespace {
const std::vector<Vec2> kCrowd = {{-200, 50}, {200, 50}, {0, -80}, {100, -30}};
const Vec2 kSpy = {-100, -30};
const Look kSmiling = {{"Data/Image/Game/Level1/1.png"}};
const Look kNotSmiling = {{"Data/Image/Game/Level1/2.png"}};
}  // namespace

CLevel10::CLevel10() : CLevelScene({10, " 10탄 - 등잔밑이 어두운 법이지.", 240, 40, 8, 40, "Level11", true}) {}

void CLevel10::Build() {
    SetSpy("Wrong10", "WrongCopy10");
    AddCrowd({"Right10-", "RightCopy10-", 4}, kSmiling, kSmiling, kCrowd);
    AddSpy(kSmiling, kNotSmiling, kSpy);
}

void CLevel10::Move(float) { PlaceAllShadowsUnder(); }
