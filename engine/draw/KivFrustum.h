#pragma once
// The camera's view volume: six planes with inward normals, rebuilt whenever
// the projection or the view changes. The camera owns the one the scenes test
// their objects against.
#include "core/KivTypes.h"

class CKivFrustum {
public:
    void SetProjection(float fovYDegrees, float aspect, float nearDistance, float farDistance);
    void SetView(Vec3 eye, Vec3 target, Vec3 up);
    int ContainsPoint(Vec3 p) const;                 // 0 outside, 2 inside
    int ContainsSphere(Vec3 centre, float r) const;  // 0 outside, 1 crossing, 2 inside
    // False only when all four corners lie outside one plane: a quad larger
    // than the view (a full-screen background) counts as in view.
    bool MayContainQuad(const Vec3 corners[4]) const;

private:
    struct Plane {
        Vec3 normal;
        Vec3 point;
        float d = 0.0f;
        float Distance(Vec3 p) const { return normal.x * p.x + normal.y * p.y + normal.z * p.z + d; }
    };
    static Plane MakePlane(Vec3 a, Vec3 b, Vec3 c);

    Plane planes[6];
    Vec3 corners[8];
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    float aspect = 0.0f;
    float fovY = 0.0f;
    float tanHalf = 0.0f;
    float nearHalfW = 0.0f, nearHalfH = 0.0f, farHalfW = 0.0f, farHalfH = 0.0f;
};
