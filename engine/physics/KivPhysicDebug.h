#pragma once
// CKivPhysicDebug: Box2D's debug drawing in immediate-mode OpenGL, in world
// units into whatever view is current. Box2D's flags (SetFlags) choose what
// the world asks for. GL state touched: the blend switch (solid shapes turn
// it on and leave it off), the blend function, the current colour and the
// point size (always left at 1). Needs a current GL context.
#include <box2d/box2d.h>

class CKivPhysicDebug : public b2Draw {
public:
    CKivPhysicDebug() = default;
    ~CKivPhysicDebug() override = default;

    // --- Called by the world ---
    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& colour) override;
    // Half-bright translucent fill, then an opaque outline; blending ends off.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;  // 16-point loop
    // Fill and outline as a solid polygon, plus a radius line along `axis`.
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    // Red x axis and green y axis, 0.4 units long.
    void DrawTransform(const b2Transform& xf) override;
    // A point of `size` pixels; the point size is 1 again afterwards.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;

    // --- Called by the physics root ---
    // Overlay text at window pixel (x, y); draws nothing.
    void DrawText(int x, int y, const char* format, ...);
    void DrawBox(const b2Vec2& lower, const b2Vec2& upper, const b2Color& colour);  // axis-aligned outline

    // The circles' 16 vertices are this far apart (pi / 8).
    static constexpr float kCircleStep = 0.3926991f;
    static constexpr int kCircleVertices = 16;
};
