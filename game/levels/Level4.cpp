/*
 * Level 4 places seven look-alikes and the spy, all in the same picture. Each frame the crowd bobs
 * on a phase stepped at rate 2, and the spy on its own phase stepped at 2.5, so the two drift
 * apart over time.
 */
#include "levels/Level4.h"

namespace {
const std::vector<Vec2> kCrowd = {{-250, -160}, {-83, -107}, {102, -152}, {250, 160}, {-165, 47}, {8, 88}, {18, -20}};
const Vec2 kSpy = {173, 80};
const Look kLook = {{"Data/Image/Game/Hero/1.png"}};
}  // namespace

CLevel4::CLevel4() : CLevelScene({4, " 4탄 - 속도를 맞추세요 !", 280, 20, 4, 20, "Level5"}) {}

void CLevel4::Build() {
    SetSpy("Wrong4", "WrongCopy4");
    AddCrowd({"Right4-", "RightCopy4-", 7}, kLook, kLook, kCrowd);
    AddSpy(kLook, kLook, kSpy);
}

void CLevel4::Move(float) {
    crowdPhase.Step(2.0f);
    spyPhase.Step(2.5f);
    for (int i = 0; i < 7; ++i) PlaceBobbing(CrowdName(0, i), ShadowName(0, i), kCrowd[i], crowdPhase.Lift());
    PlaceBobbing(GetSpyName(), GetSpyShadowName(), kSpy, spyPhase.Lift());
}
