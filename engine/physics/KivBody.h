#pragma once
// KivBody: a plane's physics record. The plane owns the record; the Box2D
// body it names is owned by the physics world. When the world goes away
// first, it clears `body` so that the record never points at a freed body.
#include "core/KivTypes.h"
#include "physics/KivBodySettings.h"

class b2Body;

// Joint kinds a plane can ask for when it joins another plane's body.
// Revolute and weld take one world anchor (anchorA), distance takes both.
enum KivJointKind { kKivJointRevolute = 0, kKivJointWeld = 1, kKivJointDistance = 2 };

struct KivBody {
    b2Body* body = nullptr;    // world-owned; user data points back at the plane
    KivBodySettings settings;  // copied by SetBodySettings; defaults until then
    int jointKind = kKivJointRevolute;
    Vec2 anchorA;  // world units
    Vec2 anchorB;
    bool isBox = false;      // the fixture is a box: SetScale resizes it to the scaled plane
    bool following = false;  // the plane is copying the body's pose: do not push it back
};
