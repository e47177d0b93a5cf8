/*
 * Fixed per-call motion steps: a hop phase wrapping past 180 degrees, one passed round four groups
 * on each wrap, and a spin alternating with a 2 s rest.
 */
#include "LevelMotion.h"

#include <cmath>

#include "core/KivUtils.h"

void BobPhase::Step(float rate) {
    theta += rate;
    if (theta > 180.0f) theta = 0.0f;
}

float BobPhase::Lift() const { return 40.0f * std::sin(DegToRad(theta)); }

bool Turns::Step() {
    phase.theta += 2.0f;
    if (phase.theta <= 180.0f) return false;
    phase.theta = 0.0f;
    group = (group + 1) % 4;
    return true;
}

bool Spin::Step(float dt, float secondStep) {
    if (!turning) {
        restTimer += dt;
        if (restTimer > 2.0f) turning = true;
        return false;
    }
    stepTimer += dt;
    if (stepTimer > 0.01f) {
        // Restarting at dt, not 0, counts this frame toward the next degree.
        stepTimer = dt;
        angle += 1.0f;
        secondAngle += secondStep;
    }
    if (angle >= 360.0f) {
        turning = false;
        angle = 0.0f;
        restTimer = dt;
    }
    return true;
}
