/*
 * Level 9 hands seven crowd spots, the spy spot and {false, -2} to CTurnsLevel. Everyone shares
 * one three-frame picture set at 0.5. Build adds the crowd and the spy before calling BuildTurns.
 */
#include "levels/Level9.h"

namespace {
const std::vector<Vec2> kCrowd = {{-170, 30}, {-5, 100}, {140, 17}, {165, -35}, {-5, -10}, {-254, -20}, {-90, -158}};
const Vec2 kSpy = {105, -170};
const Look kLook = {
    {"Data/Image/Game/Hero/hero4/1.png", "Data/Image/Game/Hero/hero4/2.png", "Data/Image/Game/Hero/hero4/3.png"}, 0.5f};
}  // namespace

CLevel9::CLevel9()
    : CTurnsLevel({9, " 9탄 - 가끔은 휴식을 취하세요.", 250, 40, 8, 40, "Level10", true}, {false, -2}, kCrowd, kSpy) {}

void CLevel9::Build() {
    SetSpy("Wrong9", "WrongCopy9");
    AddCrowd({"Right9-", "RightCopy9-", 7}, kLook, kLook, crowdBases);
    AddSpy(kLook, kLook, spyBase);
    BuildTurns();
}
