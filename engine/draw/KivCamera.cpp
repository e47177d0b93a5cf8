/*
 * Keeps a single lazily created perspective camera. SetViewport loads the projection and the
 * frustum's projection, and Draw rebuilds the view and camera matrices from eye, direction and up
 * before loading the view. The pixel and world conversions work through VisibleExtent, which sizes
 * the visible area at z = 0 from the eye's distance. MakePickRay carries a pixel through the
 * camera matrix to build a world-space segment that HitsBox tests against boxes.
 */
#include "draw/KivCamera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "platform/TweakBar.h"

namespace {
CKivCamera* g_camera = nullptr;

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 Normalize(Vec3 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero-length vector is returned unchanged instead of dividing by zero.
    return len > 0.0f ? v * (1.0f / len) : v;
}
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

bool PickRay::HitsBox(Vec3 min, Vec3 max) const {
    const Vec3 bounds[2] = {min, max};
    // negative picks, for each axis, which box face the segment reaches first, so tmin is the
    // entry distance and tmax the exit distance.
    float tmin = (bounds[negative[0]].x - origin.x) * inverse.x;
    float tmax = (bounds[1 - negative[0]].x - origin.x) * inverse.x;
    float tymin = (bounds[negative[1]].y - origin.y) * inverse.y;
    float tymax = (bounds[1 - negative[1]].y - origin.y) * inverse.y;
    if (tmin > tymax || tymin > tmax) return false;
    if (tymin > tmin) tmin = tymin;
    if (tymax < tmax) tmax = tymax;
    float tzmin = (bounds[negative[2]].z - origin.z) * inverse.z;
    float tzmax = (bounds[1 - negative[2]].z - origin.z) * inverse.z;
    if (tmin > tzmax || tzmin > tmax) return false;
    if (tzmin > tmin) tmin = tzmin;
    if (tzmax < tmax) tmax = tzmax;
    // t runs from 0 at origin to 1 at origin + direction, so only hits inside that segment count.
    return tmin < 1.0f && tmax > 0.0f;
}

CKivCamera& CKivCamera::Instance() {
    // The camera is created on first use. After DestroyInstance the next call builds a fresh one.
    if (!g_camera) g_camera = new CKivCamera;
    return *g_camera;
}

void CKivCamera::DestroyInstance() {
    delete g_camera;
    g_camera = nullptr;
}

CKivCamera::CKivCamera() {
    ResetToDefaults();
    BuildMatrices();
}

void CKivCamera::ResetToDefaults() {
    fovY = 60.0f;
    eye = Vec3(0.0f, 30.0f, 10.0f);
    right = Vec3(1.0f, 0.0f, 0.0f);
    direction = Vec3(0.0f, 0.0f, -1.0f);
    up = Vec3(0.0f, 1.0f, 0.0f);
    nearDistance = 10.0f;
    farDistance = 2000.0f;
    yawTotal = pitchTotal = rollTotal = 0.0f;
    // With fovY 60, focalLength = 1 / tan(30°), which is about 1.732.
    focalLength = 1.0f / std::tan(fovY * 0.5f * 3.14159265358979f / 180.0f);
}

void CKivCamera::OnWindowResize(int clientWidth, int clientHeight) {
    SetViewport(clientWidth, clientHeight);
    TwWindowSize(clientWidth, clientHeight);
}

void CKivCamera::SetViewport(int w, int h) {
    // A zero height becomes 1, so the aspect division cannot fail.
    if (h == 0) h = 1;
    if (w != viewportWidth || h != viewportHeight) {
        viewportWidth = w;
        viewportHeight = h;
        aspect = static_cast<float>(w) / static_cast<float>(h);
        glViewport(0, 0, w, h);
    }
    // The projection is reloaded even when the size is unchanged, so near and far changes take
    // effect through this path.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovY, static_cast<double>(w) / h, nearDistance, farDistance);
    glMatrixMode(GL_MODELVIEW);
    frustum.SetProjection(fovY, aspect, nearDistance, farDistance);
}

void CKivCamera::SetNearDistance(float v) {
    nearDistance = v;
    SetViewport(viewportWidth, viewportHeight);
}

void CKivCamera::SetFarDistance(float v) {
    farDistance = v;
    SetViewport(viewportWidth, viewportHeight);
}

float CKivCamera::GetVisibleHalfHeight() const {
    // For example, with eye.z = 500 the result is 500 × tan 30°, about 288.7, so 577.4 units span
    // 768 pixels, about 1.33 pixels per unit.
    return std::fabs(eye.z) * std::tan(fovY * 0.5f * 3.14159265358979f / 180.0f);
}

void CKivCamera::BuildMatrices() {
    target = eye + direction;
    Vec3 f = Normalize(target - eye);
    Vec3 s = Normalize(Cross(f, up));
    Vec3 u = Normalize(Cross(s, f));
    // Column-major: columns s, u, -f, then the eye.
    const float cam[16] = {s.x, s.y, s.z, 0, u.x, u.y, u.z, 0, -f.x, -f.y, -f.z, 0, eye.x, eye.y, eye.z, 1};
    for (int i = 0; i < 16; ++i) cameraMatrix[i] = cam[i];
    // This is the inverse of cameraMatrix: the rotation is transposed and the eye's offsets are
    // projected onto each axis.
    const float view[16] = {s.x, u.x, -f.x, 0, s.y,          u.y,          -f.y,        0,
                            s.z, u.z, -f.z, 0, -Dot(s, eye), -Dot(u, eye), Dot(f, eye), 1};
    for (int i = 0; i < 16; ++i) viewMatrix[i] = view[i];
}

void CKivCamera::Draw() {
    BuildMatrices();
    glMatrixMode(GL_MODELVIEW);
    // Popping and then pushing keeps the stack depth the same from frame to frame, with the new
    // view in the entry left on top.
    glPopMatrix();
    glLoadMatrixf(viewMatrix);
    glPushMatrix();
    frustum.SetView(eye, target, up);
}

void CKivCamera::Yaw(float degrees) {
    yawTotal += degrees;
    float a = degrees * 0.017453292519943295f;
    // The direction turns toward right, and right is rebuilt from the new direction and the old
    // up.
    direction = Normalize(direction * std::cos(a) + right * std::sin(a));
    right = Cross(direction, up);
}

void CKivCamera::Pitch(float degrees) {
    pitchTotal += degrees;
    float a = degrees * 0.017453292519943295f;
    direction = Normalize(direction * std::cos(a) + up * std::sin(a));
    up = Cross(right, direction);
}

void CKivCamera::Roll(float degrees) {
    rollTotal += degrees;
    float a = degrees * 0.017453292519943295f;
    right = Normalize(right * std::cos(a) + up * std::sin(a));
    up = Cross(direction, right) * -1.0f;
}

void CKivCamera::VisibleExtent(float* extentWidth, float* extentHeight) const {
    const float vw = static_cast<float>(viewportWidth), vh = static_cast<float>(viewportHeight);
    // The shorter viewport side gets the field-of-view height; the longer side is scaled by the
    // aspect. At 1024 × 768 with eye.z = 500 this gives 769.8 × 577.4.
    if (vh < vw) {
        *extentHeight = 2.0f * GetVisibleHalfHeight();
        *extentWidth = *extentHeight * vw / vh;
    } else {
        *extentWidth = 2.0f * GetVisibleHalfHeight();
        *extentHeight = *extentWidth / (vw / vh);
    }
}

Vec2 CKivCamera::ScreenToWorld(int x, int y) const {
    float w, h;
    VisibleExtent(&w, &h);
    // Window y grows downward, hence the flip. The centre pixel maps to eye.x, eye.y.
    return {(static_cast<float>(x) / viewportWidth - 0.5f) * w + eye.x,
            (0.5f - static_cast<float>(y) / viewportHeight) * h + eye.y};
}

Vec2 CKivCamera::WorldToScreen(float x, float y) const {
    float w, h;
    VisibleExtent(&w, &h);
    const float vw = static_cast<float>(viewportWidth), vh = static_cast<float>(viewportHeight);
    return {vw * ((x - eye.x) / w + 0.5f), vh - vh * ((y - eye.y) / h + 0.5f)};
}

float CKivCamera::ScreenToWorldLength(float n) const {
    float w, h;
    VisibleExtent(&w, &h);
    // viewportWidth / w gives pixels per world unit, about 1.33 in the example above.
    return n / (viewportWidth / w);
}

float CKivCamera::WorldToScreenLength(float n) const {
    float w, h;
    VisibleExtent(&w, &h);
    return n * (viewportWidth / w);
}

PickRay CKivCamera::MakePickRay(int mx, int my) const {
    const float vx = static_cast<float>(mx) - viewportWidth / 2.0f;
    const float vy = viewportHeight / 2.0f - static_cast<float>(my);
    // Placing the image plane at focalLength × half the height makes a pixel at the top edge sit
    // 30° above the axis when fovY is 60.
    const float vz = -focalLength * viewportHeight / 2.0f;
    const float* m = cameraMatrix;
    Vec3 world(m[0] * vx + m[4] * vy + m[8] * vz + m[12], m[1] * vx + m[5] * vy + m[9] * vz + m[13],
               m[2] * vx + m[6] * vy + m[10] * vz + m[14]);
    PickRay ray;
    ray.origin = eye;
    // The scale makes t = 1 lie far past the image point, so boxes deep in the scene fall inside
    // the segment.
    ray.direction = (world - eye) * 32000.0f;
    ray.inverse = Vec3(1.0f / ray.direction.x, 1.0f / ray.direction.y, 1.0f / ray.direction.z);
    ray.negative[0] = ray.inverse.x < 0.0f;
    ray.negative[1] = ray.inverse.y < 0.0f;
    ray.negative[2] = ray.inverse.z < 0.0f;
    return ray;
}
