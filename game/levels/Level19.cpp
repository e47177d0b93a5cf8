/*
 * Builds level 19 with fourteen look-alikes, each wearing its own picture, and the spy in a
 * fifteenth. After that, each frame only sets every shadow under its owner. Unlike most levels,
 * the next scene is Menu and the bool option is false.
 */
#include "levels/Level19.h"

#include <string>

namespace {
const std::vector<Vec2> kCrowd = {{-310, 80},  {-210, 80}, {-110, 80},  {-10, 80},   {90, 80},
                                  {190, 80},   {290, 80},  {-300, -40}, {-200, -40}, {-190, -140},
                                  {-90, -140}, {10, -140}, {110, -140}, {210, -140}};
const Vec2 kSpy = {310, -140};

// Example: Card(3) gives one picture, the path Data/Image/Game/Level19/3.png.
Look Card(int picture) { return Look{{"Data/Image/Game/Level19/" + std::to_string(picture) + ".png"}}; }

// Every look-alike wears its own syllable, pictures 1 to 14; the spy wears the fifteenth.
std::vector<Look> CrowdCards() {
    std::vector<Look> cards;
    for (int i = 1; i <= 14; ++i) cards.push_back(Card(i));
    return cards;
}
}  // namespace

CLevel19::CLevel19()
    : CLevelScene({19, " 19탄 - 한글과 다른 하나", 280, 40, 8, 40, "Menu", false, PauseSet::kCrowdSpyAndAllShadows}) {}

void CLevel19::Build() {
    SetSpy("Wrong19", "WrongCopy19");
    // This AddCrowd form takes one look per member, so the count, the looks and the spots are all
    // 14 long.
    AddCrowd({"Right19-", "RightCopy19-", 14}, CrowdCards(), kCrowd);
    AddSpy(Card(15), Card(15), kSpy);
}

void CLevel19::Move(float) { PlaceAllShadowsUnder(); }
