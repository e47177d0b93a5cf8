/*
 * Rebuilds, from engine state left after a frame, the list of quads the engine drew, in drawing
 * order. CaptureLastFrame resets the frame and reads the GL projection and clear colour. It then
 * walks the world's layer objects, the current scene's layers, the fade plane, a badge and the
 * cursors. Capturer::Object splits numbers and animations into their planes and counts texts.
 * Capturer::Plane turns each plane into one CapturedQuad with its matrix, corners and texture
 * coordinates. Capturer also remembers the blend and cull switches of the last captured plane, and
 * the badge takes those values.
 */
#include "QuadCapture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "core/KivWorld.h"
#include "draw/KivAnimation.h"
#include "draw/KivCamera.h"
#include "draw/KivMatrix.h"
#include "draw/KivNumber.h"
#include "draw/KivPlane.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"

namespace {

// The type name is read through a CKivPlane pointer whatever the object's real class. The dispatch
// in Object relies on the name alone.
bool IsType(const CKivObject* object, const char* type) {
    return std::strcmp(static_cast<const CKivPlane*>(object)->GetTypeName(), type) == 0;
}

// Tracks the blend and cull switches as CKivPlane::Draw leaves them, so the
// badge (which sets neither) is replayed in the state the engine drew it in.
struct Capturer {
    CapturedFrame* frame;
    const float* view;
    int width, height;
    bool blendLeft = false;
    bool cullLeft = true;

    // Screen-space planes get whole-pixel translations with y measured from the top: with height
    // 600, y=100 becomes 500. World planes start from a copy of the camera view. Rotations X, Y, Z
    // and then the scale follow, with a zero z scale.
    void Plane(const CKivPlane* plane, CapturedQuad::Source source, Vec3 position) {
        CapturedQuad q;
        q.source = source;
        q.screenSpace = plane->GetScreenSpace();
        float* m = q.modelView;
        if (q.screenSpace) {
            KivMatrix::Identity(m);
            KivMatrix::Translate(m, std::trunc(position.x), std::trunc(static_cast<float>(height) - position.y), 0.0f);
        } else {
            std::memcpy(m, view, 16 * sizeof(float));
            KivMatrix::Translate(m, position.x, position.y, position.z);
        }
        KivMatrix::Rotate(m, plane->GetRotationX(), 1, 0, 0);
        KivMatrix::Rotate(m, plane->GetRotationY(), 0, 1, 0);
        KivMatrix::Rotate(m, plane->GetRotationZ(), 0, 0, 1);
        const Vec2 scale = plane->GetScale();
        KivMatrix::Scale(m, scale.x, scale.y, 0.0f);

        q.texture = plane->GetTextureName();
        q.picturePath = plane->GetTexturePath();
        q.colour = plane->GetColour();
        q.blend = plane->GetBlend();
        q.cullFace = plane->GetCullFace();

        const float hw = static_cast<float>(plane->GetHalfWidth()), hh = static_cast<float>(plane->GetHalfHeight());
        const Vec2 o = plane->GetQuadOffset();
        // The corners follow CapturedQuad's order, top-right first, each shifted by the quad
        // offset.
        const float xy[4][2] = {
            {hw + o.x, hh + o.y}, {-hw + o.x, hh + o.y}, {-hw + o.x, -hh + o.y}, {hw + o.x, -hh + o.y}};
        std::memcpy(q.xy, xy, sizeof xy);
        const Vec2 lo = plane->GetTexCoordMin(), hi = plane->GetTexCoordMax();
        const float u0 = lo.x, v0 = lo.y, u1 = hi.x, v1 = hi.y;
        float uv[4][2];
        // The four cases differ only in which of u0/u1 and v0/v1 each corner takes. For example,
        // kMirrorX swaps the u of the top-right and top-left corners relative to kAsLoaded.
        switch (plane->GetFlipMode()) {
            case FlipMode::kMirrorX: {
                const float t[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
                std::memcpy(uv, t, sizeof t);
                break;
            }
            case FlipMode::kMirrorY: {
                const float t[4][2] = {{u1, v0}, {u0, v0}, {u0, v1}, {u1, v1}};
                std::memcpy(uv, t, sizeof t);
                break;
            }
            case FlipMode::kMirrorBoth: {
                const float t[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                std::memcpy(uv, t, sizeof t);
                break;
            }
            case FlipMode::kAsLoaded: {
                const float t[4][2] = {{u1, v1}, {u0, v1}, {u0, v0}, {u1, v0}};
                std::memcpy(uv, t, sizeof t);
                break;
            }
            default:
                // A plane with an unlisted mode is not added, and blendLeft and cullLeft keep the
                // values of the previous quad.
                return;  // the engine draws nothing for other modes
        }
        std::memcpy(q.uv, uv, sizeof uv);
        // A world-space plane always leaves blend recorded as off, whatever its own setting.
        blendLeft = q.screenSpace ? q.blend : false;
        cullLeft = q.cullFace;
        frame->quads.push_back(std::move(q));
    }

    // The same dispatch as the registry's draw and the objects' own Draw.
    void Object(const CKivObject* object) {
        // Texts add only to the count, so they never reach the quad list.
        if (IsType(object, "CKivText")) {
            ++frame->texts;
            return;
        }
        const auto* plane = static_cast<const CKivPlane*>(object);
        // Digits are laid out left to right. Each step is the previous digit's width times the x
        // scale, truncated: width 20 at scale 1.5 advances 30. A missing digit frame is skipped
        // without taking space.
        if (IsType(object, "CKivNumber")) {
            const auto* number = static_cast<const CKivNumber*>(object);
            const Vec3 p = number->GetPosition();
            float x = p.x, advance = 0.0f;
            for (int place = 0; place < number->GetDigitCount(); ++place) {
                const CKivPlane* digit = number->GetFrame(number->GetDigit(place));
                if (!digit) continue;
                if (place > 0) x += advance;
                Plane(digit, CapturedQuad::kDigit, number->manualLayout ? digit->GetPosition() : Vec3(x, p.y, p.z));
                advance = std::trunc(static_cast<float>(digit->GetWidth()) * number->GetScale().x);
            }
            return;
        }
        if (IsType(object, "CKivAnimation")) {
            const auto* animation = static_cast<const CKivAnimation*>(object);
            // Every shown frame of an animation is captured, not just one of them.
            for (int i = 0; i < animation->GetFrameCount(); ++i) {
                const CKivPlane* f = animation->GetFrame(i);
                if (f && f->IsShown()) Plane(f, CapturedQuad::kFrame, f->GetPosition());
            }
            return;
        }
        // Every other type is captured as a single plane at its own position.
        Plane(plane, CapturedQuad::kPlane, plane->GetPosition());
    }
};

}  // namespace

void CaptureLastFrame(CapturedFrame* frame) {
    CKivWorld& world = CKivWorld::Instance();
    const ScreenRect& screen = world.GetScreen();
    *frame = CapturedFrame();
    frame->width = screen.width;
    frame->height = screen.height;
    // This reads whatever projection GL holds after the frame, so it must run before anything
    // changes it.
    glGetFloatv(GL_PROJECTION_MATRIX, frame->worldProjection);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    frame->clearColour = Colour(clear[0], clear[1], clear[2], clear[3]);
    KivMatrix::Ortho2D(frame->screenProjection, static_cast<float>(screen.width), static_cast<float>(screen.height));

    Capturer c{frame, CKivCamera::Instance().GetViewMatrix(), screen.width, screen.height};
    // World layer objects come first; the current scene's layers follow in reverse key order, then
    // the fade plane, the badge and the cursors.
    for (const auto& layer : world.GetLayerObjects())
        for (const CKivObject* object : layer.second)
            if (object->IsShown()) c.Object(object);

    CSceneWork& scenes = CSceneWork::Instance();
    if (CRootScene* scene = scenes.GetCurrent()) {
        const auto& objects = scene->GetObjects();
        for (auto layer = objects.rbegin(); layer != objects.rend(); ++layer)
            for (const auto& entry : layer->second)
                if (entry.second->IsShown() && entry.second->IsInView()) c.Object(entry.second);
        // The fade plane is added only while a fade is running and the plane exists.
        if (scenes.IsFading() && scenes.GetFadePlane()) {
            const CKivPlane* fade = scenes.GetFadePlane();
            c.Plane(fade, CapturedQuad::kFade, fade->GetPosition());
        }
    }

    // The badge: window pixels, white, its own texture, whatever blend and
    // cull state the last plane left behind.
    CapturedQuad badge;
    badge.source = CapturedQuad::kBadge;
    badge.screenSpace = true;
    KivMatrix::Identity(badge.modelView);
    // The x position is measured back from the right edge and also offset by screen.x. The result
    // is truncated to a whole pixel.
    badge.modelView[12] = std::trunc(static_cast<float>(screen.width - screen.x - 66));
    badge.modelView[13] = 10.0f;
    badge.texture = static_cast<int>(world.GetBadgeTexture());
    badge.colour = Colour(1, 1, 1, 1);
    badge.blend = c.blendLeft;
    badge.cullFace = c.cullLeft;
    // The badge is a 128 by 16 rectangle centred on its origin, with the whole texture mapped on.
    const float bxy[4][2] = {{64, 8}, {-64, 8}, {-64, -8}, {64, -8}};
    const float buv[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    std::memcpy(badge.xy, bxy, sizeof bxy);
    std::memcpy(badge.uv, buv, sizeof buv);
    frame->quads.push_back(badge);

    if (world.IsCursorEnabled()) {
        // The pressed cursor comes before the normal one, and each is added only if shown.
        for (const CKivPlane* cursor : {world.GetCursorPressed(), world.GetCursorNormal()})
            if (cursor->IsShown()) c.Plane(cursor, CapturedQuad::kCursor, cursor->GetPosition());
    }
}
