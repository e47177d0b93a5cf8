#pragma once
// ContactPointRecord: one contact point seen during a step, kept for display.
#include <box2d/box2d.h>

struct ContactPointRecord {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    b2Vec2 normal{0.0f, 0.0f};    // world, from A to B
    b2Vec2 position{0.0f, 0.0f};  // world units
    int state = 0;                // 1 added this step, 2 persisting
};
