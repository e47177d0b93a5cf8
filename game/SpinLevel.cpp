/*
 * Each frame puts the look-alikes and the spy back on their bases with the shadows under them.
 * Unless the game is paused, it then advances the shared spin and turns the crowd and its shadows
 * by the spin's angle. The spy and its shadow follow the rule chosen by SpyTurn.
 */
#include "SpinLevel.h"

#include "Mng.h"
#include "draw/KivPlane.h"

CSpinLevel::CSpinLevel(LevelRecord levelRecord, SpyTurn turn, std::vector<Vec2> bases, Vec2 spy)
    : CLevelScene(std::move(levelRecord)), crowdBases(std::move(bases)), spyBase(spy), spyTurn(turn) {}

void CSpinLevel::Move(float dt) {
    const int count = static_cast<int>(crowdBases.size());
    for (int i = 0; i < count; ++i) Place(CrowdName(0, i), crowdBases[i].x, crowdBases[i].y);
    Place(GetSpyName(), spyBase.x, spyBase.y);
    PlaceAllShadowsUnder();
    if (CMng::Instance().paused) return;
    const bool lagging = spyTurn == SpyTurn::kLagging;
    // Rotations are set only when Step returns true. The second argument is 0.99 for the lagging
    // spy and 0 otherwise.
    if (!spin.Step(dt, lagging ? 0.99f : 0.0f)) return;
    for (int i = 0; i < count; ++i) {
        Plane(CrowdName(0, i))->SetRotationZ(spin.angle);
        Plane(ShadowName(0, i))->SetRotationZ(spin.angle);
    }
    Plane(GetSpyName())->SetRotationZ(lagging ? spin.secondAngle : spin.angle);
    // In the reversed case the spy turns with the crowd, while its shadow takes the negated angle.
    Plane(GetSpyShadowName())->SetRotationZ(lagging ? spin.secondAngle : -spin.angle);
}
