/*
 * Holds a camera's view volume as eight corner points and six planes, for culling points, spheres
 * and quads. SetProjection stores the near and far half-extents, and SetView reads them to place
 * the corners and build the planes from them, so SetProjection must run before SetView and SetView
 * must run again after any projection change. Each test reads only the planes, treating a negative
 * signed Distance as outside a plane.
 */
#include "draw/KivFrustum.h"

#include <cmath>

namespace {
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Normalize(Vec3 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return len > 0.0f ? v * (1.0f / len) : v;
}
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

// The winding of a, b and c sets which way the normal faces; d is chosen so that Distance(b) is 0.
CKivFrustum::Plane CKivFrustum::MakePlane(Vec3 a, Vec3 b, Vec3 c) {
    Plane p;
    p.normal = Normalize(Cross(c - b, a - b));
    p.point = b;
    p.d = -Dot(p.normal, b);
    return p;
}

// Example: fovY 90 and aspect 2 give tanHalf 1, so near distance 1 gives nearHalfH 1 and nearHalfW
// 2.
void CKivFrustum::SetProjection(float fovYDegrees, float aspectRatio, float nearD, float farD) {
    fovY = fovYDegrees;
    aspect = aspectRatio;
    nearDistance = nearD;
    farDistance = farD;
    tanHalf = std::tan(fovY * 3.14159265358979f / 180.0f / 2.0f);
    nearHalfH = nearDistance * tanHalf;
    nearHalfW = aspect * nearHalfH;
    farHalfH = farDistance * tanHalf;
    farHalfW = aspect * farHalfH;
}

void CKivFrustum::SetView(Vec3 eye, Vec3 target, Vec3 up) {
    // z points from the target back to the eye, so the view runs along -z; an up parallel to it
    // gives a zero x, which Normalize leaves as it is.
    Vec3 z = Normalize(eye - target);
    Vec3 x = Normalize(Cross(up, z));
    Vec3 y = Cross(z, x);
    // Centres of the near and far rectangles, in front of the eye along the view direction.
    Vec3 nc = eye - z * nearDistance;
    Vec3 fc = eye - z * farDistance;
    // near: top-left, top-right, bottom-left, bottom-right; then far likewise.
    corners[0] = nc + y * nearHalfH - x * nearHalfW;
    corners[1] = nc + y * nearHalfH + x * nearHalfW;
    corners[2] = nc - y * nearHalfH - x * nearHalfW;
    corners[3] = nc - y * nearHalfH + x * nearHalfW;
    corners[4] = fc + y * farHalfH - x * farHalfW;
    corners[5] = fc + y * farHalfH + x * farHalfW;
    corners[6] = fc - y * farHalfH - x * farHalfW;
    corners[7] = fc - y * farHalfH + x * farHalfW;
    const Vec3 &ntl = corners[0], &ntr = corners[1], &nbl = corners[2], &nbr = corners[3];
    const Vec3 &ftl = corners[4], &ftr = corners[5], &fbl = corners[6], &fbr = corners[7];
    // Each corner order is chosen so that the normal faces into the volume, which the Contains
    // tests rely on.
    planes[0] = MakePlane(ntr, ntl, ftl);  // top
    planes[1] = MakePlane(nbl, nbr, fbr);  // bottom
    planes[2] = MakePlane(ntl, nbl, fbl);  // left
    planes[3] = MakePlane(nbr, ntr, fbr);  // right
    planes[4] = MakePlane(ntl, ntr, nbr);  // near
    planes[5] = MakePlane(ftr, ftl, fbl);  // far
}

int CKivFrustum::ContainsPoint(Vec3 p) const {
    for (const Plane& plane : planes)
        if (plane.Distance(p) < 0.0f) return 0;
    return 2;
}

int CKivFrustum::ContainsSphere(Vec3 centre, float r) const {
    int result = 2;
    for (const Plane& plane : planes) {
        float d = plane.Distance(centre);
        // Example: r 1 and d 0.5 is not outside, but it marks the sphere as crossing.
        if (d < -r) return 0;
        if (d < r) result = 1;
    }
    return result;
}

bool CKivFrustum::MayContainQuad(const Vec3 quad[4]) const {
    for (const Plane& plane : planes) {
        int outside = 0;
        for (int i = 0; i < 4; ++i) outside += plane.Distance(quad[i]) < 0.0f;
        // Only a quad whose four corners all lie outside one plane is rejected, so some quads that
        // miss the volume still pass.
        if (outside == 4) return false;
    }
    return true;
}
