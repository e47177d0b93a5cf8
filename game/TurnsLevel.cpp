/*
 * Moves the levels where look-alike pairs jump in turns. BuildTurns resets the turn state and,
 * when the option is on, adds a hidden black plane. Move does nothing while the game is paused.
 * Otherwise it advances the turns, runs a blackout after a turn when enabled, and lifts the
 * current pair and, depending on the option, the spy.
 */
#include "TurnsLevel.h"

#include "Mng.h"
#include "draw/KivPlane.h"
#include "draw/PlaneLook.h"

namespace {
// Look-alikes that jump together in each of the four turns.
const int kGroups[4][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 0}};
}  // namespace

CTurnsLevel::CTurnsLevel(LevelRecord levelRecord, Options turnOptions, std::vector<Vec2> bases, Vec2 spy)
    : CLevelScene(std::move(levelRecord)), crowdBases(std::move(bases)), spyBase(spy), options(turnOptions) {}

void CTurnsLevel::BuildTurns() {
    turns.Reset();
    blackoutRunning = false;
    blackAlpha = 0.0f;
    if (!options.blackout) return;
    PlaneLook black;
    black.picture = "Data/Image/Game/Level7/Black2.png";
    black.scale = 0.7f;
    black.alpha = 0.0f;
    black.shown = false;
    AddObject(-6, "Black", BuildPlane(black, this));
}

void CTurnsLevel::Move(float) {
    if (CMng::Instance().paused) return;
    CKivPlane* black = options.blackout ? Plane("Black") : nullptr;
    if (black) black->SetAlpha(blackAlpha);
    if (!blackoutRunning) {
        if (black) black->SetShown(false);
        // A blackout starts only when Step returns true and the option is on. While it runs, the
        // turns are not stepped.
        if (turns.Step() && options.blackout) blackoutRunning = true;
    }
    if (blackoutRunning) {
        if (black) black->SetShown(true);
        // At 0.02 an update the blackout runs 100 updates, from 0 to 2, before it is hidden and
        // reset. The current pair keeps its last lift meanwhile.
        blackAlpha += 0.02f;
        // The plane passes full opacity halfway and stays black until 2.
        if (blackAlpha >= 2.0f) {
            blackoutRunning = false;
            blackAlpha = 0.0f;
        }
    }
    const float lift = turns.phase.Lift();
    for (int member : kGroups[turns.group]) {
        // Members past the crowd's size are skipped, so smaller crowds can share these groups.
        if (member < static_cast<int>(crowdBases.size()))
            PlaceBobbing(CrowdName(0, member), ShadowName(0, member), crowdBases[member], lift);
    }
    const bool spyJumps = options.spyJumpsInGroup == -1 || options.spyJumpsInGroup == turns.group;
    if (spyJumps) PlaceBobbing(GetSpyName(), GetSpyShadowName(), spyBase, lift);
}
