/*
 * Level 16 only chooses spots, one picture, object names and options for CSpinLevel, among them
 * SpyTurn::kLagging and kNoWrongClickTime. Build adds the crowd and the spy at the bases the base
 * class holds.
 */
#include "levels/Level16.h"

namespace {
const std::vector<Vec2> kCrowd = {{-300, 0}, {300, 0}, {-145, -150}, {145, -150}};
const Vec2 kSpy = {0, 0};
const Look kLook = {{"Data/Image/Game/Hero/1.png"}};
}  // namespace

CLevel16::CLevel16()
    : CSpinLevel({16, " 16 탄 - 적응을 하지 못하는구나.", 220, 40, 8, kNoWrongClickTime, "Level17", true,
                  PauseSet::kCrowdCrowdShadowsAndSpy},
                 SpyTurn::kLagging, kCrowd, kSpy) {}

void CLevel16::Build() {
    SetSpy("Wrong16", "WrongCopy16");
    AddCrowd({"Right16-", "RightCopy16-", 4}, kLook, kLook, crowdBases);
    AddSpy(kLook, kLook, spyBase);
}
