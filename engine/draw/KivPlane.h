#pragma once
// CKivPlane: the engine's one drawable primitive, a rectangle with a picture,
// placed in the 2D world (world units, seen through the camera) or pinned to
// the window (pixels from the top-left, y down). Rotations are in degrees and
// applied x, then y, then z about the plane's origin; scale acts about the
// origin; quadOffset shifts the picture from the origin before scaling.
// The plane never owns its texture (the texture stores do); it owns its
// physics record.
#include <string>

#include "core/KivTypes.h"
#include "draw/KivObject.h"

class CRootScene;
struct KivBody;          // physics record of a plane (engine/physics)
struct KivBodySettings;  // shape and material for CreateBody (engine/physics)
struct b2JointDef;
struct TextureLook;
struct QuadState;

// GL enums the game passes to the texture setters (GL_CLAMP, GL_LINEAR).
constexpr int KIV_GL_CLAMP = 0x2900;
constexpr int KIV_GL_LINEAR = 0x2601;

// Which way the picture is drawn on the quad.
enum class FlipMode : int { kMirrorX = 0, kMirrorY = 1, kMirrorBoth = 2, kAsLoaded = 3 };

class CKivPlane : public CKivObject {
public:
    CKivPlane();
    // Untextured rectangle: position (x, y, 0), size in pixels or units.
    CKivPlane(Vec2 position, Vec2 size);
    ~CKivPlane() override;

    // --- CKivObject ---
    void Update(float seconds) override;  // follows the physics body, if any
    void Draw() override;

    // Where this object's drawing meets the depth buffer: nowhere (screen
    // space), on one plane facing the camera at world z = *z, or anywhere
    // (turned out of that plane). The scene's draw leaves the depth test off
    // when it cannot change a pixel.
    enum class DepthUse { None, Flat, Any };
    virtual DepthUse GetDepthUse(float* z) const;
    // Folds one more drawing of an object into `use`/`z`.
    static void CombineDepthUse(DepthUse* use, float* z, DepthUse more, float moreZ);

    // --- Physics link (does nothing while no physics world exists) ---
    virtual bool DestroyBody();
    virtual void SetCullFace(bool value) { cullFace = value; }
    virtual bool GetCullFace() const { return cullFace; }
    virtual bool CreateBody(bool enable, const KivBodySettings* settings, CKivPlane* jointTo, int jointKind,
                            b2JointDef* jointDef, Vec2 anchorA, Vec2 anchorB);
    virtual void SetBodySettings(const KivBodySettings* settings);
    virtual bool HasBody() const { return hasBody; }
    virtual KivBody* GetBody() const { return body; }

    // --- Size (pixels before scaling) ---
    virtual void SetWidth(int value) { width = value; }
    virtual void SetHeight(int value) { height = value; }
    virtual void SetHalfWidth(int value) { halfWidth = value; }
    virtual void SetHalfHeight(int value) { halfHeight = value; }
    virtual int GetWidth() const { return width; }
    virtual int GetHeight() const { return height; }
    virtual int GetHalfWidth() const { return halfWidth; }
    virtual int GetHalfHeight() const { return halfHeight; }

    // --- Bounding quad (kept only while tracking) ---
    virtual void SetTrackBounds(bool value) { trackBounds = value; }
    virtual void SetBoundLeft(float value);
    virtual void SetBoundRight(float value);
    virtual void SetBoundTop(float value);
    virtual void SetBoundBottom(float value);
    virtual void SetBoundOffset(Vec2 value);
    virtual void SetBoundOffset(float x, float y);
    virtual void SetRadiusMargin(float value);
    virtual void SetCircleOffset(Vec2 value);
    virtual void SetCircleOffset(float x, float y);
    virtual void SetBounds(const BoundQuad& value) { bounds = value; }
    virtual void UpdateBounds();
    virtual void StoreBounds(Vec3 topLeft, Vec3 bottomLeft, Vec3 topRight, Vec3 bottomRight);

    // --- Look ---
    virtual void SetQuadOffset(float x, float y);
    virtual void SetQuadOffset(Vec2 value);
    virtual void SetBlend(bool value) { blend = value; }
    virtual void SetViewTested(bool value) { viewTested = value; }
    virtual void SetFlipMode(FlipMode mode) { flipMode = mode; }
    virtual void SetScreenSpace(bool value);  // always switches screen mode on
    virtual void SetScale(Vec2 value);
    // x < 0 gives 0; y <= 0 gives x (uniform). A box body takes the scaled size.
    virtual void SetScale(float x, float y);
    virtual Vec2 GetScale() const { return scale; }
    virtual void SetColour(const Colour& value) { colour = value; }  // unclamped
    virtual void SetColour(float r, float g, float b, float a);      // each clamped to 0..1
    virtual void SetAlpha(float value) { colour.a = value; }         // unclamped
    virtual void SetRotationX(float degrees);
    virtual void SetRotationY(float degrees);
    virtual void SetRotationZ(float degrees);
    virtual void SetTexCoords(Vec2 min, Vec2 max);

    // --- Placement ---
    virtual void SetPosition(Vec3 value);
    virtual void SetPosition(float x, float y, float z);
    virtual void SetPosition(Vec2 value);  // x and y; z kept
    virtual void SetPosition(float x, float y);
    virtual void MoveX(float dx);
    virtual void MoveY(float dy);
    virtual void MoveZ(float dz);
    virtual const char* GetTypeName() const { return "CKivPlane"; }

    // --- Non-virtual ---
    void SetShown(bool value) { shown = value; }
    // Picture from the global store; false (plane unchanged) when the path has
    // no extension or the file cannot be loaded.
    bool SetTexture(const std::string& path, int wrap, int filter, bool quiet);
    // Picture from the scene's store; false (plane unchanged) when it cannot be loaded.
    bool SetSceneTexture(CRootScene* scene, const std::string& path, int wrap, int filter, bool quiet);
    BoundQuad GetBounds() const { return bounds; }
    Vec3 GetPosition() const { return position; }
    Vec2 GetPosition2D() const { return {position.x, position.y}; }
    const std::string& GetName() const { return name; }
    void SetName(const std::string& value) { name = value; }
    void SetLayer(int value) { layer = value; }
    void SetNumber(int value) { number = value; }
    int GetNumber() const { return number; }
    bool GetBlend() const { return blend; }
    bool GetScreenSpace() const { return screenSpace; }
    bool GetTrackBounds() const { return trackBounds; }
    FlipMode GetFlipMode() const { return flipMode; }
    float GetRotationX() const { return rotationX; }
    float GetRotationY() const { return rotationY; }
    float GetRotationZ() const { return rotationZ; }
    bool IsViewTested() const { return viewTested; }
    Colour GetColour() const { return colour; }
    int GetTextureName() const { return textureName; }
    const std::string& GetTexturePath() const { return texturePath; }
    const std::string& GetTextureBaseName() const { return textureBaseName; }
    Vec2 GetQuadOffset() const { return quadOffset; }
    Vec2 GetTexCoordMin() const { return uvMin; }
    Vec2 GetTexCoordMax() const { return uvMax; }
    const float* GetModelViewMatrix() const { return modelViewMatrix; }

    // Local corners (top-right, top-left, bottom-left, bottom-right) and
    // their texture coordinates.
    struct Quad {
        float xy[4][2];
        float uv[4][2];
    };

protected:
    // The quad as drawn, with the flip mode's texture coordinates; false when
    // the mode draws nothing.
    bool MakeQuad(Quad* quad) const;
    // Adds the quad, its corners placed by `placing` (in the world, or in
    // window pixels for screen space), to the quads drawn
    // under `state` in `shade`, its texture coordinates mapped onto the texels
    // the look says the texture holds. `trimmed` (a blended picture without
    // the depth test): only the part of the quad showing the picture's
    // visible part, nothing when none of it shows; at full alpha the rows
    // where the picture is opaque draw without blending. A blended quad at
    // alpha 0 without the depth test changes nothing and is left out.
    void DrawQuad(const float* placing, QuadState state, const TextureLook& look, bool trimmed, bool opaqueAtFullAlpha,
                  const Colour& shade) const;
    // Applies a loaded texture's name and size to this plane.
    void TakeTexture(const std::string& path, int texture, int halfW, int halfH);

    // Body side of the setters (KivPlaneBody.cpp); each does nothing without a body.
    void PushBodyTransform();  // body pose = (position.x, position.y, rotationZ)
    void PushBodyBoxSize();    // box fixture follows the scaled size
    bool PushBodyVelocityX(float vx);
    bool PushBodyVelocityY(float vy);
    void FollowBody();  // plane pose = body pose

    std::string texturePath;
    std::string textureBaseName;
    std::string name;
    int number = 99999;
    Colour colour;
    Vec2 scale{1.0f, 1.0f};
    Vec3 position;
    Vec2 uvMax{1.0f, 1.0f};
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 quadOffset;
    BoundQuad bounds;
    KivBody* body = nullptr;
    bool trackBounds = false;
    bool screenSpace = false;
    bool blend = false;
    bool viewTested = true;
    bool hasBody = false;
    bool cullFace = true;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationZ = 0.0f;
    int textureName = -1;
    int halfWidth = 50;
    int halfHeight = 50;
    int width = 100;
    int height = 100;
    FlipMode flipMode = FlipMode::kAsLoaded;
    float modelViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float boundLeft = 0.0f;
    float boundRight = 0.0f;
    float boundTop = 0.0f;
    float boundBottom = 0.0f;
    float radiusMargin = 0.0f;
    Vec2 boundOffset;
    Vec2 circleOffset;
};
