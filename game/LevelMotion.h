#pragma once
// The ways characters move in the levels. Angles are degrees; every step is
// a fixed amount per frame (not scaled by the frame time), so the motion is
// the same at any frame rate the pacing holds.

// A hop: the phase grows by `rate` each frame and returns to 0 once it passes
// 180, so a character rises 40 units and comes back down, rests one frame at
// its base and starts again.
struct BobPhase {
    float theta = 0.0f;
    void Step(float rate);
    float Lift() const;  // 40 sin(theta): height above the base
};

// One phase handed from group to group: each time it wraps, the turn passes
// to the next of four groups.
struct Turns {
    BobPhase phase;
    int group = 0;
    // Steps the phase by 2; true when it wrapped and the next group's turn began.
    bool Step();
    void Reset() {
        phase.theta = 0.0f;
        group = 0;
    }
};

// One full turn at about a degree a frame, then a rest of 2 seconds.
struct Spin {
    bool turning = true;
    float angle = 0.0f;        // the crowd's angle
    float secondAngle = 0.0f;  // a second angle where a level uses one
    float stepTimer = 0.0f;    // seconds
    float restTimer = 0.0f;    // seconds
    // Advances by the frame time; `secondStep` is the second angle's step.
    // Returns true while turning (the turning objects take the angles).
    bool Step(float dt, float secondStep);
};
