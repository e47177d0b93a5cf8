/*
 * Level 7 hands seven crowd spots, the spy spot and {true, -1} to CTurnsLevel. Everyone shares one
 * three-frame picture set at 0.5. Build adds the crowd and the spy before calling BuildTurns.
 */
#include "levels/Level7.h"

namespace {
const std::vector<Vec2> kCrowd = {{-287, -32}, {-136, 84}, {52, 98}, {-182, -172}, {116, -178}, {269, -36}, {99, -11}};
const Vec2 kSpy = {-99, -11};
const Look kLook = {
    {"Data/Image/Game/Hero/hero3/1.png", "Data/Image/Game/Hero/hero3/2.png", "Data/Image/Game/Hero/hero3/3.png"}, 0.5f};
}  // namespace

CLevel7::CLevel7()
    : CTurnsLevel({7, " 7탄 - 열심히 점프하세요.", 280, 35, 7, 35, "Level8", true}, {true, -1}, kCrowd, kSpy) {}

void CLevel7::Build() {
    SetSpy("Wrong7", "WrongCopy7");
    AddCrowd({"Right7-", "RightCopy7-", 7}, kLook, kLook, crowdBases);
    AddSpy(kLook, kLook, spyBase);
    BuildTurns();
}
