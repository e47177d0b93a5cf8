/*
 * Level 11 places seven look-alikes and the spy, all with one picture. Each frame it steps three
 * phases by 2.0, 2.1 and 2.2. Look-alikes 0 to 2 and 3 to 6 bob on the first two phases, and the
 * spy bobs on the third.
 */
#include "levels/Level11.h"

namespace {
const std::vector<Vec2> kCrowd = {{-277, 28}, {-157, 75}, {-20, 90}, {140, 100}, {330, 45}, {310, -90}, {170, -40}};
const Vec2 kSpy = {-130, -70};
const Look kLook = {{"Data/Image/Game/Hero/hero3/7.png"}};
}  // namespace

CLevel11::CLevel11() : CLevelScene({11, " 11탄 - 속도를 맞추렴 ", 280, 40, 8, 40, "Level12", true}) {}

void CLevel11::Build() {
    SetSpy("Wrong11", "WrongCopy11");
    AddCrowd({"Right11-", "RightCopy11-", 7}, kLook, kLook, kCrowd);
    AddSpy(kLook, kLook, kSpy);
}

void CLevel11::Move(float) {
    // The phases are stepped before anyone is placed, so every placement in a frame uses the
    // updated lifts.
    firstThree.Step(2.0f);
    lastFour.Step(2.1f);
    spyPhase.Step(2.2f);
    for (int i = 0; i < 7; ++i) {
        const float lift = i < 3 ? firstThree.Lift() : lastFour.Lift();
        PlaceBobbing(CrowdName(0, i), ShadowName(0, i), kCrowd[i], lift);
    }
    PlaceBobbing(GetSpyName(), GetSpyShadowName(), kSpy, spyPhase.Lift());
}
