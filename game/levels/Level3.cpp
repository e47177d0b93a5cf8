/*
 * Level 3 places seven look-alikes in one picture and the spy in a second picture. Nothing moves;
 * each frame only puts every shadow under its owner.
 */
#include "levels/Level3.h"

namespace {
const std::vector<Vec2> kCrowd = {{-245, -162}, {2, -195}, {118, -88}, {-256, 22}, {-102, -55}, {37, 61}, {194, 63}};
const Vec2 kSpy = {287, -76};
const Look kCrowdLook = {{"Data/Image/Game/Level3/1.png"}};
const Look kSpyLook = {{"Data/Image/Game/Level3/2.png"}};
}  // namespace

CLevel3::CLevel3() : CLevelScene({3, " 3탄 - 점들은 당신을 속일 수 있습니다. ", 180, 15, 3, 15, "Level4", true}) {}

void CLevel3::Build() {
    SetSpy("Wrong3", "WrongCopy3");
    AddCrowd({"Right3-", "RightCopy3-", 7}, kCrowdLook, kCrowdLook, kCrowd);
    AddSpy(kSpyLook, kSpyLook, kSpy);
}

void CLevel3::Move(float) { PlaceAllShadowsUnder(); }
