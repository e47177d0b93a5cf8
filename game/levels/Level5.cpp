/*
 * Level 5 gives the crowd three frames played in order 1, 2, 3 and the spy the same frames in
 * reverse, 3, 2, 1. Both use 0.5 timing. Nothing moves; each frame only sets the shadows under
 * their owners.
 */
#include "levels/Level5.h"

namespace {
const std::vector<Vec2> kCrowd = {{-125, 56}, {124, 54}, {104, -19}, {0, -25}, {-128, -31}, {-220, 12}, {264, -5}};
const Vec2 kSpy = {-51, -139};
const Look kOpening = {
    {"Data/Image/Game/Hero/hero1/1.png", "Data/Image/Game/Hero/hero1/2.png", "Data/Image/Game/Hero/hero1/3.png"}, 0.5f};
const Look kClosing = {
    {"Data/Image/Game/Hero/hero1/3.png", "Data/Image/Game/Hero/hero1/2.png", "Data/Image/Game/Hero/hero1/1.png"}, 0.5f};
}  // namespace

CLevel5::CLevel5() : CLevelScene({5, " 5탄 - 눈을 떠주세요 !", 280, 25, 5, 25, "Level6", true}) {}

void CLevel5::Build() {
    SetSpy("Wrong5", "WrongCopy5");
    AddCrowd({"Right5-", "RightCopy5-", 7}, kOpening, kOpening, kCrowd);
    AddSpy(kClosing, kClosing, kSpy);
}

void CLevel5::Move(float) { PlaceAllShadowsUnder(); }
