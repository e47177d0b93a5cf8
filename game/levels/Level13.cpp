/*
 * Level 13 builds nine look-alikes and a spy from one three-picture look and moves them in three
 * ways. Look-alikes 0 to 2 bob with their shadows on the faster phase, and 3 to 5 stand still
 * while their shadows bob on the slow phase. Look-alikes 6 to 8 bob over fixed shadows, and the
 * spy stays still over its fixed shadow.
 */
#include "levels/Level13.h"

namespace {
const std::vector<Vec2> kCrowd = {{-240, -200}, {-125, 100}, {35, 100},   {190, 85},  {310, -40},
                                  {0, -170},    {85, -30},   {-145, -45}, {-280, -75}};
const Vec2 kSpy = {-300, 80};
const Look kLook = {
    {"Data/Image/Game/Hero/hero5/1.png", "Data/Image/Game/Hero/hero5/2.png", "Data/Image/Game/Hero/hero5/3.png"}, 0.2f};
}  // namespace

CLevel13::CLevel13() : CLevelScene({13, " 13탄 - 마음에 드는 아이들이 없니?", 200, 40, 8, 40, "Level14", true}) {}

void CLevel13::Build() {
    SetSpy("Wrong13", "WrongCopy13");
    AddCrowd({"Right13-", "RightCopy13-", 9}, kLook, kLook, kCrowd);
    AddSpy(kLook, kLook, kSpy);
}

void CLevel13::Move(float) {
    slow.Step(2.0f);
    fast.Step(3.0f);
    for (int i = 0; i < 9; ++i) {
        const Vec2 base = kCrowd[i];
        if (i <= 2) {
            PlaceBobbing(CrowdName(0, i), ShadowName(0, i), base, fast.Lift());
        } else if (i <= 5) {
            // The shadow moves alone.
            Place(CrowdName(0, i), base.x, base.y);
            // The shadow sits 100 below the base and drops further by the lift. With a lift of 20
            // and a base y of 100, it lands at -20.
            Place(ShadowName(0, i), base.x, base.y - 100.0f - slow.Lift());
        } else {
            // The character moves alone.
            PlaceBobbing(CrowdName(0, i), ShadowName(0, i), base, slow.Lift(), ShadowMode::kFixed);
        }
    }
    // A lift of zero keeps the spy and its shadow still.
    PlaceBobbing(GetSpyName(), GetSpyShadowName(), kSpy, 0.0f, ShadowMode::kFixed);
}
