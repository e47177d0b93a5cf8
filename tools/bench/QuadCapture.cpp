#include "QuadCapture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "core/KivWorld.h"
#include "draw/KivAnimation.h"
#include "draw/KivCamera.h"
#include "draw/KivNumber.h"
#include "draw/KivPlane.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"

namespace {

void Identity(float* m) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

void Apply(float* m, const float* by) {
    float out[16];
    MultiplyMatrix(m, by, out);
    std::memcpy(m, out, sizeof out);
}

void Translate(float* m, float x, float y, float z) {
    float t[16];
    Identity(t);
    t[12] = x;
    t[13] = y;
    t[14] = z;
    Apply(m, t);
}

// The matrix glRotatef builds for an angle in degrees about (x, y, z).
void Rotate(float* m, float degrees, float x, float y, float z) {
    if (degrees == 0.0f) return;
    const float len = std::sqrt(x * x + y * y + z * z);
    x /= len;
    y /= len;
    z /= len;
    const float a = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(a), s = std::sin(a), k = 1.0f - c;
    float r[16];
    Identity(r);
    r[0] = x * x * k + c;
    r[1] = y * x * k + z * s;
    r[2] = x * z * k - y * s;
    r[4] = x * y * k - z * s;
    r[5] = y * y * k + c;
    r[6] = y * z * k + x * s;
    r[8] = x * z * k + y * s;
    r[9] = y * z * k - x * s;
    r[10] = z * z * k + c;
    Apply(m, r);
}

void Scale(float* m, float x, float y, float z) {
    float t[16];
    Identity(t);
    t[0] = x;
    t[5] = y;
    t[10] = z;
    Apply(m, t);
}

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

    void Plane(const CKivPlane* plane, CapturedQuad::Source source, Vec3 position) {
        CapturedQuad q;
        q.source = source;
        q.screenSpace = plane->GetScreenSpace();
        float* m = q.modelView;
        if (q.screenSpace) {
            Identity(m);
            Translate(m, std::trunc(position.x), std::trunc(static_cast<float>(height) - position.y), 0.0f);
        } else {
            std::memcpy(m, view, 16 * sizeof(float));
            Translate(m, position.x, position.y, position.z);
        }
        Rotate(m, plane->GetRotationX(), 1, 0, 0);
        Rotate(m, plane->GetRotationY(), 0, 1, 0);
        Rotate(m, plane->GetRotationZ(), 0, 0, 1);
        const Vec2 scale = plane->GetScale();
        Scale(m, scale.x, scale.y, 0.0f);

        q.texture = plane->GetTextureName();
        q.picturePath = plane->GetTexturePath();
        q.colour = plane->GetColour();
        q.blend = plane->GetBlend();
        q.cullFace = plane->GetCullFace();

        const float hw = static_cast<float>(plane->GetHalfWidth()), hh = static_cast<float>(plane->GetHalfHeight());
        const Vec2 o = plane->GetQuadOffset();
        const float xy[4][2] = {
            {hw + o.x, hh + o.y}, {-hw + o.x, hh + o.y}, {-hw + o.x, -hh + o.y}, {hw + o.x, -hh + o.y}};
        std::memcpy(q.xy, xy, sizeof xy);
        const Vec2 lo = plane->GetTexCoordMin(), hi = plane->GetTexCoordMax();
        const float u0 = lo.x, v0 = lo.y, u1 = hi.x, v1 = hi.y;
        float uv[4][2];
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
                return;  // the engine draws nothing for other modes
        }
        std::memcpy(q.uv, uv, sizeof uv);
        blendLeft = q.screenSpace ? q.blend : false;
        cullLeft = q.cullFace;
        frame->quads.push_back(std::move(q));
    }

    // The same dispatch as the registry's draw and the objects' own Draw.
    void Object(const CKivObject* object) {
        if (IsType(object, "CKivText")) {
            ++frame->texts;
            return;
        }
        const auto* plane = static_cast<const CKivPlane*>(object);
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
            for (int i = 0; i < animation->GetFrameCount(); ++i) {
                const CKivPlane* f = animation->GetFrame(i);
                if (f && f->IsShown()) Plane(f, CapturedQuad::kFrame, f->GetPosition());
            }
            return;
        }
        Plane(plane, CapturedQuad::kPlane, plane->GetPosition());
    }
};

}  // namespace

void MultiplyMatrix(const float* a, const float* b, float* out) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

void CaptureLastFrame(CapturedFrame* frame) {
    CKivWorld& world = CKivWorld::Instance();
    const ScreenRect& screen = world.GetScreen();
    *frame = CapturedFrame();
    frame->width = screen.width;
    frame->height = screen.height;
    glGetFloatv(GL_PROJECTION_MATRIX, frame->worldProjection);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    frame->clearColour = Colour(clear[0], clear[1], clear[2], clear[3]);
    float* o = frame->screenProjection;
    Identity(o);
    o[0] = 2.0f / static_cast<float>(screen.width);
    o[5] = 2.0f / static_cast<float>(screen.height);
    o[10] = -1.0f;
    o[12] = -1.0f;
    o[13] = -1.0f;

    Capturer c{frame, CKivCamera::Instance().GetViewMatrix(), screen.width, screen.height};
    for (const auto& layer : world.GetLayerObjects())
        for (const CKivObject* object : layer.second)
            if (object->IsShown()) c.Object(object);

    CSceneWork& scenes = CSceneWork::Instance();
    if (CRootScene* scene = scenes.GetCurrent()) {
        const auto& objects = scene->GetObjects();
        for (auto layer = objects.rbegin(); layer != objects.rend(); ++layer)
            for (const auto& entry : layer->second)
                if (entry.second->IsShown() && entry.second->IsInView()) c.Object(entry.second);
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
    Identity(badge.modelView);
    badge.modelView[12] = std::trunc(static_cast<float>(screen.width - screen.x - 66));
    badge.modelView[13] = 10.0f;
    badge.texture = static_cast<int>(world.GetBadgeTexture());
    badge.colour = Colour(1, 1, 1, 1);
    badge.blend = c.blendLeft;
    badge.cullFace = c.cullLeft;
    const float bxy[4][2] = {{64, 8}, {-64, 8}, {-64, -8}, {64, -8}};
    const float buv[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    std::memcpy(badge.xy, bxy, sizeof bxy);
    std::memcpy(badge.uv, buv, sizeof buv);
    frame->quads.push_back(badge);

    if (world.IsCursorEnabled()) {
        for (const CKivPlane* cursor : {world.GetCursorPressed(), world.GetCursorNormal()})
            if (cursor->IsShown()) c.Plane(cursor, CapturedQuad::kCursor, cursor->GetPosition());
    }
}
