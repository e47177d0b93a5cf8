/*
 * Level 2 sets four look-alikes and the spy along y = 0. Each frame the crowd bobs together on one
 * phase stepped at rate 2. The spy gets zero lift and a fixed shadow.
 */
#include "levels/Level2.h"

namespace {
const std::vector<Vec2> kCrowd = {{0, 0}, {-100, 0}, {100, 0}, {200, 0}};
const Vec2 kSpy = {-200, 0};
const Look kLook = {{"Data/Image/Game/Level2/1.png"}};
}  // namespace

CLevel2::CLevel2() : CLevelScene({2, " 2 탄 - 계속 움직이세요 !", 230, 10, 2, 10, "Level3"}) {}

void CLevel2::Build() {
    SetSpy("Wrong2", "WrongCopy2");
    AddCrowd({"Right2-", "RightCopy2-", 4}, kLook, kLook, kCrowd);
    AddSpy(kLook, kLook, kSpy);
}

void CLevel2::Move(float) {
    crowdPhase.Step(2.0f);
    for (int i = 0; i < 4; ++i) PlaceBobbing(CrowdName(0, i), ShadowName(0, i), kCrowd[i], crowdPhase.Lift());
    PlaceBobbing(GetSpyName(), GetSpyShadowName(), kSpy, 0.0f, ShadowMode::kFixed);
}
