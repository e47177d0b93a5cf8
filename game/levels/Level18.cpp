/*
 * Level 18 gives CSpinLevel four look-alikes and a spy, all in one picture, with
 * SpyTurn::kShadowReversed. A look-alike takes the centre spot and the spy stands at (300, 0).
 */
#include "levels/Level18.h"

namespace {
const std::vector<Vec2> kCrowd = {{-300, 0}, {0, 0}, {-145, -150}, {145, -150}};
const Vec2 kSpy = {300, 0};
// Written in lower case on purpose; the file layer finds "Level2".
const Look kLook = {{"Data/Image/Game/level2/1.png"}};
}  // namespace

CLevel18::CLevel18()
    : CSpinLevel({18, " 18 탄 - 방향감각이 좋지 않구나.", 210, 40, 8, kNoWrongClickTime, "Level19", true,
                  PauseSet::kCrowdCrowdShadowsAndSpy},
                 SpyTurn::kShadowReversed, kCrowd, kSpy) {}

void CLevel18::Build() {
    SetSpy("Wrong18", "WrongCopy18");
    AddCrowd({"Right18-", "RightCopy18-", 4}, kLook, kLook, crowdBases);
    AddSpy(kLook, kLook, spyBase);
}
