/*
 * Builds level 14 from three groups of look-alikes, each with its own picture, and a spy that
 * shares the first group's picture. Each frame steps three phases at rates 2, 3 and 4. Set 1
 * alternates between the first two phases: members 1 and 3 use the second. Set 2 follows the first
 * phase. Set 3 rises on the first phase, and the spy bobs on it with ShadowMode::kFixed.
 */
#include "levels/Level14.h"

namespace {
const std::vector<Vec2> kSet1 = {{-290, 70}, {-190, 100}, {-50, 128}, {245, 100}};
const std::vector<Vec2> kSet2 = {{-305, -45}, {-167, -25}};
const std::vector<Vec2> kSet3 = {{-85, -55}, {85, -50}, {250, -60}};
const Vec2 kSpy = {335, -160};
const Look kPlain = {{"Data/Image/Game/Level2/1.png"}};
const Look kDotted = {{"Data/Image/Game/Level3/1.png"}};
const Look kRunner = {
    {"Data/Image/Game/Hero/hero5/1.png", "Data/Image/Game/Hero/hero5/2.png", "Data/Image/Game/Hero/hero5/3.png"}, 0.2f};
}  // namespace

CLevel14::CLevel14() : CLevelScene({14, " 14 탄 - 그림자가 힘든가봐.", 230, 40, 8, 40, "Level15", true}) {}

void CLevel14::Build() {
    SetSpy("Wrong14", "WrongCopy14");
    AddCrowd({"Right14-", "RightCopy14-", 4}, kPlain, kPlain, kSet1);
    AddCrowd({"Right214-", "RightCopy214-", 2}, kDotted, kDotted, kSet2);
    AddCrowd({"Right314-", "RightCopy314-", 3}, kRunner, kRunner, kSet3);
    AddSpy(kPlain, kPlain, kSpy);
}

void CLevel14::Move(float) {
    first.Step(2.0f);
    second.Step(3.0f);
    third.Step(4.0f);
    for (int i = 0; i < 4; ++i) {
        const float lift = (i == 1 || i == 3) ? second.Lift() : first.Lift();
        PlaceBobbing(CrowdName(0, i), ShadowName(0, i), kSet1[i], lift);
    }
    for (int i = 0; i < 2; ++i) PlaceBobbing(CrowdName(1, i), ShadowName(1, i), kSet2[i], first.Lift());
    for (int i = 0; i < 3; ++i) {
        const Vec2 base = kSet3[i];
        Place(CrowdName(2, i), base.x, base.y + first.Lift());
        // Members 0 and 2 cast a shadow that keeps its own pace.
        const float shadowLift = (i == 1) ? first.Lift() : third.Lift();
        // The shadow sits 100 below the base and moves further down as its lift grows. For members
        // 0 and 2 that lift comes from the rate-4 phase, not from the lift their body uses.
        Place(ShadowName(2, i), base.x, base.y - 100.0f - shadowLift);
    }
    PlaceBobbing(GetSpyName(), GetSpyShadowName(), kSpy, first.Lift(), ShadowMode::kFixed);
}
