#pragma once
// Level 1's stage, which level 10 plays again: where the four look-alikes and
// the spy stand, the smiling picture and the one that does not smile.
#include <vector>

#include "LevelScene.h"

namespace level1 {
inline const std::vector<Vec2> kCrowd = {{-200, 50}, {200, 50}, {0, -80}, {100, -30}};
inline const Vec2 kSpy = {-100, -30};
inline const Look kSmiling = {{"Data/Image/Game/Level1/1.png"}};
inline const Look kNotSmiling = {{"Data/Image/Game/Level1/2.png"}};
}  // namespace level1
