#pragma once
// KivBodySettings: what CKivPlane::CreateBody builds a plane's body from.
// Lengths are world units (Box2D metres); density is mass per square unit.
// A plane created without settings gets a static box of density 25 and no
// friction, sized from its picture.
#include <vector>

#include "core/KivTypes.h"

struct KivBodySettings {
    enum ShapeKind { kBox = 0, kCircle = 1, kPolygon = 2 };

    int shapeKind = kBox;  // box: plane size (or presetHalfSize); circle: bounds radius; polygon: vertices
    float friction = 0.0f;
    float restitution = 0.0f;  // used by circles only
    float density = 25.0f;
    bool isStatic = false;
    bool fixedRotation = false;
    Vec2 presetHalfSize;         // box half extents at creation ((0, 0): the plane's scaled size); SetScale resizes
    std::vector<Vec2> vertices;  // polygon, body-local, 3 to 8 points (convex hull is taken)
};
