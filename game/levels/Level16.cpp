#include "levels/Level16.h"

#include "Mng.h"
#include "draw/KivPlane.h"

namespace {
const std::vector<Vec2> kCrowd = {{-300, 0}, {300, 0}, {-145, -150}, {145, -150}};
const Vec2 kSpy = {0, 0};
const Look kLook = {{"Data/Image/Game/Hero/1.png"}};
}  // namespace

CLevel16::CLevel16()
    : CLevelScene({16, " 16 탄 - 적응을 하지 못하는구나.", 220, 40, 8, kNoWrongClickTime, "Level17", true,
                   PauseSet::kCrowdCrowdShadowsAndSpy}) {}

void CLevel16::Build() {
    SetSpy("Wrong16", "WrongCopy16");
    AddCrowd({"Right16-", "RightCopy16-", 4}, kLook, kLook, kCrowd);
    AddSpy(kLook, kLook, kSpy);
}

void CLevel16::Move(float dt) {
    for (int i = 0; i < 4; ++i) Place(CrowdName(0, i), kCrowd[i].x, kCrowd[i].y);
    Place(GetSpyName(), kSpy.x, kSpy.y);
    PlaceAllShadowsUnder();
    if (CMng::Instance().paused) return;
    // The spy's angle steps by 0.99 and is never reset: 3.6 degrees behind per turn.
    if (!spin.Step(dt, 0.99f)) return;
    for (int i = 0; i < 4; ++i) {
        Plane(CrowdName(0, i))->SetRotationZ(spin.angle);
        Plane(ShadowName(0, i))->SetRotationZ(spin.angle);
    }
    Plane(GetSpyName())->SetRotationZ(spin.secondAngle);
    Plane(GetSpyShadowName())->SetRotationZ(spin.secondAngle);
}
