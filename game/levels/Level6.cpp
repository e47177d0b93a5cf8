/*
 * Level 6 gives every member the same two frames at 0.5, except the spy's shadow look, which uses
 * 0.1. Each frame, kHops decides who bobs: members 1, 2 and 6 follow the shared phase stepped at
 * rate 2. The others get zero lift and a fixed shadow. The spy bobs on the same phase.
 */
#include "levels/Level6.h"

namespace {
const std::vector<Vec2> kCrowd = {{75, -145}, {200, -90}, {100, -5}, {-275, 75}, {275, 75}, {-100, -5}, {-200, -90}};
const Vec2 kSpy = {-75, -145};
const std::vector<std::string> kFrames = {"Data/Image/Game/Hero/hero2/4.png", "Data/Image/Game/Hero/hero2/5.png"};
const Look kLook = {kFrames, 0.5f};
const Look kFlickering = {kFrames, 0.1f};
const bool kHops[7] = {false, true, true, false, false, false, true};
}  // namespace

CLevel6::CLevel6() : CLevelScene({6, " 6탄 - 그림자는 당신을 속일 수 있습니다. ", 220, 30, 6, 30, "Level7", true}) {}

void CLevel6::Build() {
    SetSpy("Wrong6", "WrongCopy6");
    AddCrowd({"Right6-", "RightCopy6-", 7}, kLook, kLook, kCrowd);
    AddSpy(kLook, kFlickering, kSpy);
}

void CLevel6::Move(float) {
    phase.Step(2.0f);
    for (int i = 0; i < 7; ++i) {
        if (kHops[i])
            PlaceBobbing(CrowdName(0, i), ShadowName(0, i), kCrowd[i], phase.Lift());
        else
            PlaceBobbing(CrowdName(0, i), ShadowName(0, i), kCrowd[i], 0.0f, ShadowMode::kFixed);
    }
    PlaceBobbing(GetSpyName(), GetSpyShadowName(), kSpy, phase.Lift());
}
