/*
 * Builds level 15 with the eight look-alikes evenly spaced on one line, from x = -200 to x = 150
 * in steps of 50. From the first Move on, each member stands at its kCrowd spot instead. Members
 * marked hops bob on one phase stepped at rate 2; the others get zero lift and a fixed shadow.
 */
#include "levels/Level15.h"

namespace {
struct Member {
    Vec2 base;
    bool hops;
};
const Member kCrowd[8] = {{{-180, 105}, true}, {{-12, 120}, true}, {{195, 80}, false},   {{140, -75}, true},
                          {{-185, -90}, true}, {{0, -200}, false}, {{-320, -110}, true}, {{290, -100}, false}};
const Vec2 kSpy = {-300, 150};
const Look kLook = {{"Data/Image/Game/Hero/1.png"}};

std::vector<Vec2> LinedUp() {
    std::vector<Vec2> line;
    for (int i = 0; i < 8; ++i) line.push_back({50.0f * i - 200.0f, 0.0f});
    return line;
}
}  // namespace

CLevel15::CLevel15() : CLevelScene({15, " 15 탄 - 너의 말을 듣지 않니?", 220, 40, 8, 40, "Level16", true}) {}

void CLevel15::Build() {
    SetSpy("Wrong15", "WrongCopy15");
    AddCrowd({"Right15-", "RightCopy15-", 8}, kLook, kLook, LinedUp());
    AddSpy(kLook, kLook, kSpy);
}

void CLevel15::Move(float) {
    phase.Step(2.0f);
    for (int i = 0; i < 8; ++i) {
        const Member& m = kCrowd[i];
        if (m.hops)
            PlaceBobbing(CrowdName(0, i), ShadowName(0, i), m.base, phase.Lift());
        else
            PlaceBobbing(CrowdName(0, i), ShadowName(0, i), m.base, 0.0f, ShadowMode::kFixed);
    }
    // The spy stays put while its shadow hops below it.
    Place(GetSpyName(), kSpy.x, kSpy.y);
    // The lift is subtracted, so the spy's shadow drops further below the 100 offset as the phase
    // rises.
    Place(GetSpyShadowName(), kSpy.x, kSpy.y - 100.0f - phase.Lift());
}
