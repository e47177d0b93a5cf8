/*
 * Implements Box2D's debug drawing callbacks with immediate-mode OpenGL: each method sets the
 * current colour and emits glBegin/glEnd primitives in world units. The solid variants first draw
 * a blended, half-bright fill and then an opaque outline over it. Circles are a fixed 16-vertex
 * polygon from a shared helper, and DrawText draws nothing.
 */
#include "physics/KivPhysicDebug.h"

#include <GL/gl.h>

#include <cmath>

namespace {

void EmitCircle(const b2Vec2& centre, float radius) {
    // Vertex i sits at angle i * pi/8, so the 16 points run from 0 to 15pi/8, and the loop or fan
    // closes the last edge back to the first.
    for (int i = 0; i < CKivPhysicDebug::kCircleVertices; ++i) {
        const float theta = CKivPhysicDebug::kCircleStep * static_cast<float>(i);
        glVertex2f(centre.x + radius * std::cos(theta), centre.y + radius * std::sin(theta));
    }
}

void EmitVertices(const b2Vec2* vertices, int32 count) {
    for (int32 i = 0; i < count; ++i) glVertex2f(vertices[i].x, vertices[i].y);
}

void BeginTranslucentFill(const b2Color& colour) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With alpha 0.5 and halved rgb, a red shape (1, 0, 0) gives 0.25 red plus half of what the
    // pixel held.
    glColor4f(0.5f * colour.r, 0.5f * colour.g, 0.5f * colour.b, 0.5f);
}

}  // namespace

void CKivPhysicDebug::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& colour) {
    glColor3f(colour.r, colour.g, colour.b);
    glBegin(GL_LINE_LOOP);
    EmitVertices(vertices, vertexCount);
    glEnd();
}

void CKivPhysicDebug::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& colour) {
    BeginTranslucentFill(colour);
    glBegin(GL_TRIANGLE_FAN);
    EmitVertices(vertices, vertexCount);
    glEnd();
    // Blending is left off whatever it was before, so the outline with alpha 1 draws opaque.
    glDisable(GL_BLEND);

    glColor4f(colour.r, colour.g, colour.b, 1.0f);
    glBegin(GL_LINE_LOOP);
    EmitVertices(vertices, vertexCount);
    glEnd();
}

void CKivPhysicDebug::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) {
    glColor3f(colour.r, colour.g, colour.b);
    glBegin(GL_LINE_LOOP);
    EmitCircle(centre, radius);
    glEnd();
}

void CKivPhysicDebug::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) {
    BeginTranslucentFill(colour);
    glBegin(GL_TRIANGLE_FAN);
    EmitCircle(centre, radius);
    glEnd();
    glDisable(GL_BLEND);

    glColor4f(colour.r, colour.g, colour.b, 1.0f);
    glBegin(GL_LINE_LOOP);
    EmitCircle(centre, radius);
    glEnd();

    // The radius line runs from the centre to centre + radius * axis; with a unit axis it ends on
    // the circle and shows the body's rotation.
    const b2Vec2 tip = centre + radius * axis;
    glBegin(GL_LINES);
    glVertex2f(centre.x, centre.y);
    glVertex2f(tip.x, tip.y);
    glEnd();
}

void CKivPhysicDebug::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) {
    glColor3f(colour.r, colour.g, colour.b);
    glBegin(GL_LINES);
    glVertex2f(p1.x, p1.y);
    glVertex2f(p2.x, p2.y);
    glEnd();
}

void CKivPhysicDebug::DrawTransform(const b2Transform& xf) {
    const float axisScale = 0.4f;
    const b2Vec2 p1 = xf.p;
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex2f(p1.x, p1.y);
    b2Vec2 p2 = p1 + axisScale * xf.q.GetXAxis();
    glVertex2f(p2.x, p2.y);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex2f(p1.x, p1.y);
    p2 = p1 + axisScale * xf.q.GetYAxis();
    glVertex2f(p2.x, p2.y);
    glEnd();
}

void CKivPhysicDebug::DrawPoint(const b2Vec2& p, float size, const b2Color& colour) {
    // glPointSize must be called outside glBegin/glEnd; it is reset to 1 below so later points are
    // not enlarged.
    glPointSize(size);
    glBegin(GL_POINTS);
    glColor3f(colour.r, colour.g, colour.b);
    glVertex2f(p.x, p.y);
    glEnd();
    glPointSize(1.0f);
}

void CKivPhysicDebug::DrawText(int, int, const char*, ...) {
    // Overlay text has no font here; the lines stay invisible on purpose.
}

void CKivPhysicDebug::DrawBox(const b2Vec2& lower, const b2Vec2& upper, const b2Color& colour) {
    glColor3f(colour.r, colour.g, colour.b);
    glBegin(GL_LINE_LOOP);
    glVertex2f(lower.x, lower.y);
    glVertex2f(upper.x, lower.y);
    glVertex2f(upper.x, upper.y);
    glVertex2f(lower.x, upper.y);
    glEnd();
}
