#pragma once
// The one perspective camera looking down -z: viewport, projection, view,
// conversions between window pixels and world units on z = 0, and the pick
// ray for mouse clicks. Each scene places it every frame; with the window
// 1024 x 768 at z = 500 one world unit is about 1.33 pixels.
#include "draw/KivFrustum.h"
#include "draw/KivPlane.h"

// A segment from `origin` to `origin + direction`, for the registry's pick.
struct PickRay {
    Vec3 origin;
    Vec3 direction;
    Vec3 inverse;      // component-wise 1 / direction
    bool negative[3];  // inverse component < 0
    // Slab test against the axis-aligned box [min, max].
    bool HitsBox(Vec3 min, Vec3 max) const;
};

class CKivCamera : public CKivPlane {
public:
    static CKivCamera& Instance();
    static void DestroyInstance();
    ~CKivCamera() override = default;

    void OnWindowResize(int clientWidth, int clientHeight);  // viewport and tweak bars from the client size, pixels
    void SetViewport(int w, int h);
    int GetViewportWidth() const { return viewportWidth; }
    int GetViewportHeight() const { return viewportHeight; }
    float GetVisibleHalfHeight() const;
    void Move(Vec3 delta) { eye = eye + delta; }
    void ResetToDefaults();
    void Yaw(float degrees);
    void Pitch(float degrees);
    void Roll(float degrees);

    Vec2 ScreenToWorld(int x, int y) const;
    Vec2 WorldToScreen(float x, float y) const;
    float ScreenToWorldLength(float n) const;
    float WorldToScreenLength(float n) const;
    PickRay MakePickRay(int x, int y) const;

    // Loads the view into the model-view stack (the engine calls it every frame).
    void Draw() override;
    void ApplyView() { Draw(); }
    void Update(float) override {}

    using CKivPlane::SetPosition;
    void SetPosition(Vec3 value) override { eye = value; }
    void SetPosition(float x, float y, float z) override { eye = Vec3(x, y, z); }
    void SetPosition(float x, float y) override {
        eye.x = x;
        eye.y = y;
    }
    void MoveX(float amount) override { eye = eye + right * amount; }
    void MoveY(float amount) override { eye = eye + up * amount; }
    void MoveZ(float amount) override { eye = eye + direction * (-amount); }
    void SetEyeX(float v) { eye.x = v; }
    void SetEyeY(float v) { eye.y = v; }
    void SetEyeZ(float v) { eye.z = v; }
    void SetNearDistance(float v);
    void SetFarDistance(float v);
    void SetDirection(float x, float y, float z) { direction = Vec3(x, y, z); }
    Vec3 GetEye() const { return eye; }
    Vec2 GetEye2D() const { return {eye.x, eye.y}; }
    float GetNearDistance() const { return nearDistance; }
    float GetFarDistance() const { return farDistance; }
    Vec3 GetDirection() const { return direction; }
    const float* GetViewMatrix() const { return viewMatrix; }
    const float* GetCameraMatrix() const { return cameraMatrix; }
    // The view volume, rebuilt on every projection or view change.
    const CKivFrustum& GetFrustum() const { return frustum; }
    CKivFrustum& GetFrustum() { return frustum; }

private:
    CKivCamera();
    void BuildMatrices();
    void VisibleExtent(float* width, float* height) const;

    int viewportWidth = 0;
    int viewportHeight = 0;
    float fovY = 60.0f;
    Vec3 eye{0.0f, 30.0f, 10.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 direction{0.0f, 0.0f, -1.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    float nearDistance = 10.0f;
    float farDistance = 2000.0f;
    float yawTotal = 0.0f, pitchTotal = 0.0f, rollTotal = 0.0f;
    float viewMatrix[16];
    float cameraMatrix[16];
    float focalLength = 0.0f;
    float aspect = 1.0f;
    Vec3 target;
    CKivFrustum frustum;
};
