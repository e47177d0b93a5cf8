#include "draw/KivPlane.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/KivUtils.h"
#include "core/KivWorld.h"
#include "draw/GlState.h"
#include "draw/KivMatrix.h"
#include "draw/QuadBatch.h"
#include "draw/TexturePages.h"
#include "draw/TextureStore.h"
#include "scene/RootScene.h"

namespace {
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

CKivPlane::CKivPlane() {
    SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    SetScale(1.0f, -1.0f);
    SetPosition(0.0f, 0.0f, 0.0f);
    SetTexCoords(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
}

CKivPlane::CKivPlane(Vec2 pos, Vec2 size) {
    position = Vec3(pos.x, pos.y, 0.0f);
    scale = Vec2(1.0f, 1.0f);
    halfWidth = static_cast<int>(size.x / 2.0f);
    halfHeight = static_cast<int>(size.y / 2.0f);
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    // Texture range stays (0,0)-(0,0): this form is for untextured rectangles.
    uvMin = Vec2(0.0f, 0.0f);
    uvMax = Vec2(0.0f, 0.0f);
}

CKivPlane::~CKivPlane() { DestroyBody(); }

void CKivPlane::Update(float) { FollowBody(); }

bool CKivPlane::MakeQuad(Quad* quad) const {
    const float hw = static_cast<float>(halfWidth), hh = static_cast<float>(halfHeight);
    const float ox = quadOffset.x, oy = quadOffset.y;
    const float uMin = uvMin.x, vMin = uvMin.y, uMax = uvMax.x, vMax = uvMax.y;
    // Texture coordinates of top-right, top-left, bottom-left, bottom-right.
    float(&uv)[4][2] = quad->uv;
    switch (flipMode) {
        case FlipMode::kMirrorX:
            uv[0][0] = uMin;
            uv[0][1] = vMax;
            uv[1][0] = uMax;
            uv[1][1] = vMax;
            uv[2][0] = uMax;
            uv[2][1] = vMin;
            uv[3][0] = uMin;
            uv[3][1] = vMin;
            break;
        case FlipMode::kMirrorY:
            uv[0][0] = uMax;
            uv[0][1] = vMin;
            uv[1][0] = uMin;
            uv[1][1] = vMin;
            uv[2][0] = uMin;
            uv[2][1] = vMax;
            uv[3][0] = uMax;
            uv[3][1] = vMax;
            break;
        case FlipMode::kMirrorBoth:
            uv[0][0] = uMin;
            uv[0][1] = vMin;
            uv[1][0] = uMax;
            uv[1][1] = vMin;
            uv[2][0] = uMax;
            uv[2][1] = vMax;
            uv[3][0] = uMin;
            uv[3][1] = vMax;
            break;
        case FlipMode::kAsLoaded:
            uv[0][0] = uMax;
            uv[0][1] = vMax;
            uv[1][0] = uMin;
            uv[1][1] = vMax;
            uv[2][0] = uMin;
            uv[2][1] = vMin;
            uv[3][0] = uMax;
            uv[3][1] = vMin;
            break;
        default:
            return false;  // a mode cast from an unknown number draws nothing
    }
    const float corners[4][2] = {{hw + ox, hh + oy}, {-hw + ox, hh + oy}, {-hw + ox, -hh + oy}, {hw + ox, -hh + oy}};
    std::copy(&corners[0][0], &corners[0][0] + 8, &quad->xy[0][0]);
    return true;
}

namespace {

// Moves the quad's sides in to the part showing `visible` of the texture;
// false when nothing of the quad shows it.
bool TrimQuad(const float* visible, CKivPlane::Quad* quad) {
    float(&xy)[4][2] = quad->xy;
    float(&uv)[4][2] = quad->uv;
    const float uMin = std::min(uv[0][0], uv[1][0]), uMax = std::max(uv[0][0], uv[1][0]);
    const float vMin = std::min(uv[1][1], uv[2][1]), vMax = std::max(uv[1][1], uv[2][1]);
    if (uMin == uMax || vMin == vMax) return true;
    // u runs along x and v along y in every flip mode: move each side in
    // to the visible part, at the place the texture has there.
    // A visible part reaching an edge of the texture reaches on past it:
    // coordinates beyond the edge sample the edge texels.
    const float u0 = visible[0] > 0.0f ? std::max(uMin, visible[0]) : uMin;
    const float u1 = visible[2] < 1.0f ? std::min(uMax, visible[2]) : uMax;
    const float v0 = visible[1] > 0.0f ? std::max(vMin, visible[1]) : vMin;
    const float v1 = visible[3] < 1.0f ? std::min(vMax, visible[3]) : vMax;
    if (u0 >= u1 || v0 >= v1) return false;  // nothing of it would show
    const float xPerU = (xy[1][0] - xy[0][0]) / (uv[1][0] - uv[0][0]);
    const float yPerV = (xy[2][1] - xy[1][1]) / (uv[2][1] - uv[1][1]);
    for (int i = 0; i < 4; ++i) {
        const float u = uv[i][0] == uMin ? u0 : u1, v = uv[i][1] == vMin ? v0 : v1;
        if (u != uv[i][0]) xy[i][0] += (u - uv[i][0]) * xPerU;
        if (v != uv[i][1]) xy[i][1] += (v - uv[i][1]) * yPerV;
        uv[i][0] = u;
        uv[i][1] = v;
    }
    return true;
}

// Whether every texture coordinate of the quad lies inside the picture.
bool InsidePicture(const CKivPlane::Quad& quad) {
    for (const float(&uv)[2] : quad.uv)
        if (uv[0] < 0.0f || uv[0] > 1.0f || uv[1] < 0.0f || uv[1] > 1.0f) return false;
    return true;
}

// The quad's corners placed by `placing`, its texture coordinates mapped
// onto the texels the look says the texture holds.
PlacedQuad Place(const float* placing, const CKivPlane::Quad& quad, const TextureLook& look, const Colour& colour) {
    PlacedQuad placed;
    for (int i = 0; i < 4; ++i) {
        KivMatrix::TransformPoint(placing, quad.xy[i][0], quad.xy[i][1], placed.xyz[i]);
        for (int axis = 0; axis < 2; ++axis) placed.uv[i][axis] = look.OnTexels(axis, quad.uv[i][axis]);
    }
    placed.colour = colour;
    std::copy(look.sampleBox, look.sampleBox + 4, placed.sampleBox);
    return placed;
}

// What turns placed corners into window positions: the matrices they are
// drawn under and the viewport.
struct WindowTransform {
    float toClip[16];
    GLint viewport[4];
};

WindowTransform CurrentWindowTransform(const QuadState& state) {
    WindowTransform t;
    QuadBatch::ClipMatrix(state, t.toClip);
    glGetIntegerv(GL_VIEWPORT, t.viewport);
    return t;
}

// Window positions of the placed corners; false when a corner lies at or
// behind the eye.
bool WindowCorners(const WindowTransform& t, const PlacedQuad& quad, float (&window)[4][2]) {
    const float* m = t.toClip;
    for (int i = 0; i < 4; ++i) {
        const float* at = quad.xyz[i];
        float clip[4];
        for (int r = 0; r < 4; ++r) clip[r] = m[r] * at[0] + m[4 + r] * at[1] + m[8 + r] * at[2] + m[12 + r];
        if (!(clip[3] > 0.0f)) return false;
        window[i][0] = t.viewport[0] + (clip[0] / clip[3] + 1.0f) * 0.5f * t.viewport[2];
        window[i][1] = t.viewport[1] + (clip[1] / clip[3] + 1.0f) * 0.5f * t.viewport[3];
    }
    return true;
}

// The window box (x, y, width, height) holding every pixel whose centre
// the corners enclose; false when it is empty.
bool WindowBox(const float (&window)[4][2], int* box) {
    float minX = window[0][0], minY = window[0][1], maxX = minX, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, window[i][0]);
        maxX = std::max(maxX, window[i][0]);
        minY = std::min(minY, window[i][1]);
        maxY = std::max(maxY, window[i][1]);
    }
    // A pixel more on each side against rounding in the rasteriser's setup.
    const float left = std::floor(minX) - 1.0f, bottom = std::floor(minY) - 1.0f;
    const float right = std::ceil(maxX) + 1.0f, top = std::ceil(maxY) + 1.0f;
    const float limit = 1 << 20;  // far outside any window, still an int
    box[0] = static_cast<int>(std::max(left, -limit));
    box[1] = static_cast<int>(std::max(bottom, -limit));
    box[2] = static_cast<int>(std::min(right, limit)) - box[0];
    box[3] = static_cast<int>(std::min(top, limit)) - box[1];
    return box[2] > 0 && box[3] > 0;
}

// Window rows [first, end) of each opaque band of the picture that the quad
// covers, when the quad stands upright in the window; how many there are.
// A row counts when its pixel centres sample inside the band, with a row to
// spare on each side against rounding.
int OpaqueRows(const CKivPlane::Quad& quad, const float (&window)[4][2], const TextureLook& look, int (*rows)[2]) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 1.0f / 256.0f; };
    // Corners: top-right, top-left, bottom-left, bottom-right.
    if (!same(window[0][1], window[1][1]) || !same(window[2][1], window[3][1]) || !same(window[1][0], window[2][0]) ||
        !same(window[0][0], window[3][0]))
        return 0;
    const float vTop = quad.uv[1][1], vBottom = quad.uv[2][1];
    if (vTop == vBottom) return 0;
    const float yPerV = (window[1][1] - window[2][1]) / (vTop - vBottom);
    int count = 0;
    for (int i = 0; i < look.opaqueBands; ++i) {
        const float y0 = window[2][1] + (look.opaqueRows[i][0] - vBottom) * yPerV;
        const float y1 = window[2][1] + (look.opaqueRows[i][1] - vBottom) * yPerV;
        const int first = static_cast<int>(std::ceil(std::min(y0, y1) - 0.5f)) + 1;
        const int end = static_cast<int>(std::floor(std::max(y0, y1) - 0.5f));
        if (first >= end) continue;
        rows[count][0] = first;
        rows[count][1] = end;
        ++count;
    }
    if (count == 2 && rows[0][0] > rows[1][0]) std::swap(rows[0], rows[1]);  // a flip turns the order
    return count;
}

// Adds the quad kept to the box's rows [first, end) only.
void AddRows(QuadState state, const PlacedQuad& quad, const int* box, int first, int end) {
    const int top = std::min(end, box[1] + box[3]), bottom = std::max(first, box[1]);
    if (bottom >= top) return;
    state.scissored = true;
    const int rows[4] = {box[0], bottom, box[2], top - bottom};
    std::copy(rows, rows + 4, state.scissor);
    QuadBatch::Add(state, quad);
}

// A picture with opaque bands, at full alpha: the rows where it is opaque
// draw without blending (the same pixels), the rest of the window box of
// `trimmed` (its part showing the picture's visible part) blends. Every piece
// is the whole quad kept to rows by the scissor, so each pixel gets the very
// values the whole quad would give it. False when the quad does not stand
// upright in the window.
bool AddInBands(const QuadState& state, const CKivPlane::Quad& quad, const PlacedQuad& whole, const PlacedQuad& trimmed,
                const TextureLook& look) {
    const WindowTransform toWindow = CurrentWindowTransform(state);
    float window[4][2];
    int box[4];
    if (!WindowCorners(toWindow, trimmed, window) || !WindowBox(window, box)) return false;
    int opaque[2][2];
    const int bands = WindowCorners(toWindow, whole, window) ? OpaqueRows(quad, window, look, opaque) : 0;
    if (bands == 0) return false;
    QuadState unblended = state;
    unblended.blend = false;
    for (int i = 0; i < bands; ++i) AddRows(unblended, whole, box, opaque[i][0], opaque[i][1]);
    int from = box[1];
    for (int i = 0; i < bands; ++i) {
        AddRows(state, whole, box, from, opaque[i][0]);
        from = std::max(from, opaque[i][1]);
    }
    AddRows(state, whole, box, from, box[1] + box[3]);
    return true;
}

}  // namespace

void CKivPlane::DrawQuad(const float* placing, QuadState state, const TextureLook& look, bool trimmed,
                         bool opaqueAtFullAlpha, const Colour& shade) const {
    // Blended at alpha 0 it changes no pixel, and without the depth test it
    // leaves no depth either (a plane faded all the way out).
    if (state.blend && !state.depthTest && !(shade.a > 0.0f)) return;
    Quad quad;
    if (!MakeQuad(&quad)) return;
    Quad drawn = quad;
    if (trimmed && !TrimQuad(look.visible, &drawn)) return;  // nothing of the picture shows
    // A picture in a page samples only its own texels (and their border)
    // where the quad keeps to its visible part and its coordinates; anywhere
    // else the clamping program holds the samples inside it.
    state.clamping = look.page != 0 && (!trimmed || !InsidePicture(drawn));
    const PlacedQuad placed = Place(placing, drawn, look, shade);
    if (trimmed && opaqueAtFullAlpha && look.opaqueBands > 0) {
        QuadState banded = state;
        banded.clamping = look.page != 0;  // whole quads, kept to rows by the scissor
        if (AddInBands(banded, quad, Place(placing, quad, look, shade), placed, look)) return;
    }
    QuadBatch::Add(state, placed);
}

void CKivPlane::Draw() {
    if (TexturePages::HasHeld()) {  // pictures loaded since the last draw go into pages first
        PackHeldPictures();
        GlState::ForgetTexture();
    }
    const TextureLook& look = LookOfTexture(textureName > 0 ? static_cast<unsigned>(textureName) : 0u);
    // A picture of one pure colour gives the same pixels as its colour alone,
    // without sampling.
    const bool textured = textureName > 0 && !look.pureColour;
    Colour shade = colour;
    if (textureName > 0 && look.pureColour)
        shade = Colour(colour.r * look.colour[0], colour.g * look.colour[1], colour.b * look.colour[2],
                       colour.a * look.colour[3]);
    QuadState state;
    state.textured = textured;
    state.texture = textured ? (look.page ? look.page : static_cast<unsigned>(textureName)) : 0u;
    // Blending an opaque picture at full alpha gives back the picture itself.
    state.blend = blend && !(textureName > 0 && look.opaque && colour.a >= 1.0f);
    state.cullFace = GetCullFace();
    // Blended without the depth test, texels of alpha 0 change no pixel: the
    // quad is trimmed to the part that shows the rest.
    state.depthTest = !screenSpace && GlState::DepthTestAllowed();
    const bool trimmed = textured && state.blend && !state.depthTest;

    float m[16];
    KivMatrix::Identity(m);
    if (screenSpace) {
        const ScreenRect& screen = CKivWorld::Instance().GetScreen();
        state.screenWidth = screen.width;
        state.screenHeight = screen.height;
        // Window pixels from the top-left, snapped to whole pixels.
        KivMatrix::Translate(m, std::trunc(position.x), std::trunc(static_cast<float>(screen.height) - position.y),
                             0.0f);
    } else {
        // World units: the quad is placed in the world and drawn under the
        // camera's matrices as GL holds them.
        if (state.depthTest) GlState::NoteDepthWrites();
        KivMatrix::Translate(m, position.x, position.y, position.z);
    }
    KivMatrix::Rotate(m, rotationX, 1, 0, 0);
    KivMatrix::Rotate(m, rotationY, 0, 1, 0);
    KivMatrix::Rotate(m, rotationZ, 0, 0, 1);
    KivMatrix::Scale(m, scale.x, scale.y, 0.0f);
    if (!screenSpace) {
        float view[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, view);
        KivMatrix::Multiply(view, m, modelViewMatrix);
    }
    DrawQuad(m, state, look, trimmed, colour.a >= 1.0f, shade);

    if (!GlState::InPass()) {
        // Afterwards: no texturing, the depth test on and blending as asked
        // (window pixels), or neither texturing nor blending (world).
        GlState::SetScissor(nullptr);
        GlState::SetTexture2D(false);
        if (screenSpace) GlState::SetDepthTest(true);
        GlState::SetBlend(screenSpace && blend);
    }
    GlState::SetBlendAfterDraw(screenSpace && blend);

    if (!screenSpace && CKivWorld::Instance().IsDebugDraw() && trackBounds) {
        QuadBatch::Flush();
        GlState::SetTexture2D(false);
        GlState::SetBlend(false);
        glColor3f(1, 0, 0);
        glBegin(GL_LINES);
        const int pairs[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
        for (const auto& p : pairs) {
            glVertex3f(bounds.corner[p[0]].x, bounds.corner[p[0]].y, bounds.corner[p[0]].z);
            glVertex3f(bounds.corner[p[1]].x, bounds.corner[p[1]].y, bounds.corner[p[1]].z);
        }
        glEnd();
        glColor3f(1, 1, 1);
        glBegin(GL_LINE_LOOP);
        for (int a = 0; a < 360; ++a) {
            float r = DegToRad(static_cast<float>(a));
            glVertex3f(bounds.centreX + bounds.radius * std::cos(r), bounds.centreY + bounds.radius * std::sin(r),
                       bounds.centreZ);
        }
        glEnd();
    }
}

CKivPlane::DepthUse CKivPlane::GetDepthUse(float* z) const {
    if (screenSpace) return DepthUse::None;
    if (rotationX != 0.0f || rotationY != 0.0f) return DepthUse::Any;
    *z = position.z;
    return DepthUse::Flat;
}

void CKivPlane::CombineDepthUse(DepthUse* use, float* z, DepthUse more, float moreZ) {
    if (more == DepthUse::None || *use == DepthUse::Any) return;
    if (more == DepthUse::Any || (*use == DepthUse::Flat && *z != moreZ)) {
        *use = DepthUse::Any;
        return;
    }
    *use = DepthUse::Flat;
    *z = moreZ;
}

// --- Bounds ---

void CKivPlane::SetBoundLeft(float v) {
    boundLeft = v;
    if (trackBounds) UpdateBounds();
}
void CKivPlane::SetBoundRight(float v) {
    boundRight = v;
    if (trackBounds) UpdateBounds();
}
void CKivPlane::SetBoundTop(float v) {
    boundTop = v;
    if (trackBounds) UpdateBounds();
}
void CKivPlane::SetBoundBottom(float v) {
    boundBottom = v;
    if (trackBounds) UpdateBounds();
}
void CKivPlane::SetBoundOffset(Vec2 v) {
    boundOffset = v;
    if (trackBounds) UpdateBounds();
}
void CKivPlane::SetBoundOffset(float x, float y) { SetBoundOffset(Vec2(x, y)); }
void CKivPlane::SetRadiusMargin(float v) {
    radiusMargin = v;
    if (trackBounds) UpdateBounds();
}
void CKivPlane::SetCircleOffset(Vec2 v) {
    circleOffset = v;
    if (trackBounds) UpdateBounds();
}
void CKivPlane::SetCircleOffset(float x, float y) { SetCircleOffset(Vec2(x, y)); }

void CKivPlane::UpdateBounds() {
    const float hw = static_cast<float>(halfWidth), hh = static_cast<float>(halfHeight);
    const float ox = quadOffset.x, oy = quadOffset.y;
    auto place = [&](float x, float y) { return Vec3(x * scale.x + position.x, y * scale.y + position.y, position.z); };
    StoreBounds(place(-hw + ox, hh + oy), place(-hw + ox, -hh + oy), place(hw + ox, hh + oy), place(hw + ox, -hh + oy));
}

void CKivPlane::StoreBounds(Vec3 topLeft, Vec3 bottomLeft, Vec3 topRight, Vec3 bottomRight) {
    Vec3 c[4] = {topLeft, bottomLeft, topRight, bottomRight};
    c[0].x += boundLeft;
    c[1].x += boundLeft;
    c[2].x += boundRight;
    c[3].x += boundRight;
    c[0].y += boundTop;
    c[2].y += boundTop;
    c[1].y += boundBottom;
    c[3].y += boundBottom;
    for (int i = 0; i < 4; ++i) {
        c[i].z = position.z;
        bounds.corner[i] = c[i];
    }
    bounds.centreX = (c[1].x + c[2].x) / 2.0f + circleOffset.x;
    bounds.centreY = (c[1].y + c[2].y) / 2.0f + circleOffset.y;
    bounds.centreZ = position.z;
    bounds.radius = static_cast<float>(halfWidth) * scale.x + radiusMargin;
}

// --- Look ---

void CKivPlane::SetQuadOffset(float x, float y) { quadOffset = Vec2(x, y); }
void CKivPlane::SetQuadOffset(Vec2 v) { quadOffset = v; }
void CKivPlane::SetScreenSpace(bool) { screenSpace = true; }
void CKivPlane::SetScale(Vec2 v) { SetScale(v.x, v.y); }

void CKivPlane::SetScale(float x, float y) {
    scale.x = x < 0.0f ? 0.0f : x;
    scale.y = y > 0.0f ? y : x;
    PushBodyBoxSize();
    if (trackBounds) UpdateBounds();
}

void CKivPlane::SetColour(float r, float g, float b, float a) {
    colour = Colour(Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a));
}

void CKivPlane::SetRotationX(float degrees) { rotationX = degrees; }
void CKivPlane::SetRotationY(float degrees) { rotationY = degrees; }

void CKivPlane::SetRotationZ(float degrees) {
    rotationZ = degrees;
    if (!hasBody || !body) return;
    PushBodyTransform();
    if (trackBounds) UpdateBounds();
}

void CKivPlane::SetTexCoords(Vec2 min, Vec2 max) {
    uvMin = min;
    uvMax = max;
}

// --- Placement ---

void CKivPlane::SetPosition(Vec3 v) { SetPosition(v.x, v.y, v.z); }

void CKivPlane::SetPosition(float x, float y, float z) {
    position = Vec3(x, y, z);
    PushBodyTransform();
    if (trackBounds) UpdateBounds();
}

void CKivPlane::SetPosition(Vec2 v) { SetPosition(v.x, v.y); }

void CKivPlane::SetPosition(float x, float y) {
    position.x = x;
    position.y = y;
    PushBodyTransform();
    if (trackBounds) UpdateBounds();
}

void CKivPlane::MoveX(float dx) {
    if (hasBody && PushBodyVelocityX(dx)) {
        UpdateBounds();
        return;
    }
    position.x += dx;
    if (!trackBounds) return;
    for (Vec3& c : bounds.corner) c.x += dx;
    bounds.centreX += dx;
}

void CKivPlane::MoveY(float dy) {
    if (hasBody && PushBodyVelocityY(dy)) {
        UpdateBounds();
        return;
    }
    position.y += dy;
    if (!trackBounds) return;
    for (Vec3& c : bounds.corner) c.y += dy;
    bounds.centreY += dy;
}

void CKivPlane::MoveZ(float dz) {
    if (hasBody && body) return;
    position.z += dz;
    if (!trackBounds) return;
    for (Vec3& c : bounds.corner) c.z += dz;
    bounds.centreZ += dz;
}

// --- Textures ---

void CKivPlane::TakeTexture(const std::string& path, int texture, int halfW, int halfH) {
    texturePath = path;
    textureBaseName = GetBaseName(path);
    textureName = texture;
    halfWidth = halfW;
    halfHeight = halfH;
    height = 2 * halfHeight;
    width = 2 * halfWidth;
}

bool CKivPlane::SetTexture(const std::string& path, int wrap, int filter, bool quiet) {
    if (GetExtension(path).empty()) return false;
    int hw = 0, hh = 0;
    const int texture = LoadTexture(path, wrap, filter, &hw, &hh, quiet);
    if (texture == -1) return false;
    TakeTexture(path, texture, hw, hh);
    return true;
}

bool CKivPlane::SetSceneTexture(CRootScene* scene, const std::string& path, int wrap, int filter, bool quiet) {
    if (!scene) return false;
    int hw = 0, hh = 0;
    const int texture = scene->LoadSceneTexture(path, wrap, filter, &hw, &hh, quiet);
    if (texture == -1) return false;
    TakeTexture(path, texture, hw, hh);
    return true;
}
