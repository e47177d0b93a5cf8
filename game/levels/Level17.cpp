/*
 * Level 17 hands seven crowd spots, the spy spot and the option pair {true, 3} to CTurnsLevel. It
 * gives the spy a three-picture set of its own, with the same 0.5 timing as the crowd's set. Build
 * adds the crowd and the spy first and then calls BuildTurns.
 */
#include "levels/Level17.h"

namespace {
const std::vector<Vec2> kCrowd = {{-287, -32}, {-136, 84}, {52, 98}, {-182, -172}, {116, -178}, {269, -36}, {99, -11}};
const Vec2 kSpy = {-99, -11};
const Look kCrowdLook = {
    {"Data/Image/Game/Level17/1.png", "Data/Image/Game/Level17/2.png", "Data/Image/Game/Level17/3.png"}, 0.5f};
const Look kSpyLook = {
    {"Data/Image/Game/Level17/4.png", "Data/Image/Game/Level17/5.png", "Data/Image/Game/Level17/6.png"}, 0.5f};
}  // namespace

CLevel17::CLevel17()
    : CTurnsLevel({17, " 17탄 - 작은 변화라도 당신을 다르게 만듭니다.", 150, 40, 8, 35, "Level18", true}, {true, 3},
                  kCrowd, kSpy) {}

void CLevel17::Build() {
    SetSpy("Wrong17", "WrongCopy17");
    AddCrowd({"Right17-", "RightCopy17-", 7}, kCrowdLook, kCrowdLook, crowdBases);
    AddSpy(kSpyLook, kSpyLook, spyBase);
    BuildTurns();
}
