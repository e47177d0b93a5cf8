#include "levels/Level19.h"

#include <string>

#include "draw/KivPlane.h"

namespace {
const std::vector<Vec2> kCrowd = {{-310, 80}, {-210, 80},  {-110, 80}, {-10, 80},  {90, 80},
                                  {190, 80},  {290, 80},   {-300, -40}, {-200, -40}, {-190, -140},
                                  {-90, -140}, {10, -140}, {110, -140}, {210, -140}};
const Vec2 kSpy = {310, -140};

Look Card(int picture) { return Look{{"Data/Image/Game/Level19/" + std::to_string(picture) + ".png"}}; }
}  // namespace

CLevel19::CLevel19()
    : CLevelScene({19, " 19탄 - 한글과 다른 하나", 280, 40, 8, 40, "Menu", false, PauseSet::kCrowdSpyAndAllShadows}) {}

void CLevel19::Build() {
    SetSpy("Wrong19", "WrongCopy19");
    for (int i = 0; i < 14; ++i) {
        // Every look-alike wears its own syllable: one set of one, fourteen times.
        const std::string name = "Right19-" + std::to_string(i);
        if (CKivPlane* c = AddCharacter(name, Card(i + 1))) c->SetPosition(kCrowd[i].x, kCrowd[i].y);
        if (CKivPlane* s = AddShadow("RightCopy19-" + std::to_string(i), Card(i + 1)))
            s->SetPosition(kCrowd[i].x, kCrowd[i].y - 100.0f);
    }
    AddSpy(Card(15), Card(15), kSpy);
}

void CLevel19::Move(float) { PlaceAllShadowsUnder(); }
