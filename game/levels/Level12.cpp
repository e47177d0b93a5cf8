/*
 * Level 12 builds seven look-alikes that cycle the three flap pictures with the 0.1 look, and a
 * spy with the 0.5 look. Each frame a single phase is stepped by 2.0, and everyone bobs by it
 * together. Only the flapping pace sets the spy apart.
 */
#include "levels/Level12.h"

namespace {
const std::vector<Vec2> kCrowd = {{-277, 28}, {-157, 75}, {-20, 90}, {140, 100}, {10, -138}, {310, -90}, {170, -40}};
const Vec2 kSpy = {-130, -70};
const std::vector<std::string> kFlap = {"Data/Image/Game/Hero/hero4/4.png", "Data/Image/Game/Hero/hero4/5.png",
                                        "Data/Image/Game/Hero/hero4/6.png"};
const Look kQuick = {kFlap, 0.1f};
const Look kSlow = {kFlap, 0.5f};
}  // namespace

CLevel12::CLevel12() : CLevelScene({12, " 12탄 - 비행 준비를 미리하는게 어때 ", 230, 40, 8, 40, "Level13", true}) {}

void CLevel12::Build() {
    SetSpy("Wrong12", "WrongCopy12");
    AddCrowd({"Right12-", "RightCopy12-", 7}, kQuick, kQuick, kCrowd);
    AddSpy(kSlow, kSlow, kSpy);
}

void CLevel12::Move(float) {
    phase.Step(2.0f);
    for (int i = 0; i < 7; ++i) PlaceBobbing(CrowdName(0, i), ShadowName(0, i), kCrowd[i], phase.Lift());
    // The spy uses the same lift as the crowd, so it hops in step with them.
    PlaceBobbing(GetSpyName(), GetSpyShadowName(), kSpy, phase.Lift());
}
