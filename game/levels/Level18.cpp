#include "levels/Level18.h"

#include "Mng.h"
#include "draw/KivPlane.h"

namespace {
const std::vector<Vec2> kCrowd = {{-300, 0}, {0, 0}, {-145, -150}, {145, -150}};
const Vec2 kSpy = {300, 0};
// Written in lower case on purpose; the file layer finds "Level2".
const Look kLook = {{"Data/Image/Game/level2/1.png"}};
}  // namespace

CLevel18::CLevel18()
    : CLevelScene({18, " 18 탄 - 방향감각이 좋지 않구나.", 210, 40, 8, kNoWrongClickTime, "Level19", true,
                   PauseSet::kCrowdCrowdShadowsAndSpy}) {}

void CLevel18::Build() {
    SetSpy("Wrong18", "WrongCopy18");
    AddCrowd({"Right18-", "RightCopy18-", 4}, kLook, kLook, kCrowd);
    AddSpy(kLook, kLook, kSpy);
}

void CLevel18::Move(float dt) {
    for (int i = 0; i < 4; ++i) Place(CrowdName(0, i), kCrowd[i].x, kCrowd[i].y);
    Place(GetSpyName(), kSpy.x, kSpy.y);
    PlaceAllShadowsUnder();
    if (CMng::Instance().paused) return;
    if (!spin.Step(dt, 0.0f)) return;
    for (int i = 0; i < 4; ++i) {
        Plane(CrowdName(0, i))->SetRotationZ(spin.angle);
        Plane(ShadowName(0, i))->SetRotationZ(spin.angle);
    }
    Plane(GetSpyName())->SetRotationZ(spin.angle);
    Plane(GetSpyShadowName())->SetRotationZ(-spin.angle);
}
