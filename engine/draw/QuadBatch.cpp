#include "draw/QuadBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "draw/GlState.h"
#include "draw/KivMatrix.h"
#include "draw/PictureShader.h"
#include "draw/ScreenProjection.h"

bool QuadState::operator==(const QuadState& o) const {
    return texture == o.texture && textured == o.textured && clamping == o.clamping && blend == o.blend &&
           cullFace == o.cullFace && depthTest == o.depthTest && screenWidth == o.screenWidth &&
           screenHeight == o.screenHeight && scissored == o.scissored &&
           (!scissored || std::equal(scissor, scissor + 4, o.scissor));
}

namespace {

// Where a quad may change pixels: a box in normalised device coordinates
// (-1 to 1 across the viewport), with a margin for the rasteriser's rounding.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
const Box kEverywhere = {-1e30f, -1e30f, 1e30f, 1e30f};

// Quads gathered under one state, in drawing order.
struct Run {
    QuadState state;
    std::vector<PlacedQuad> quads;
    std::vector<Box> boxes;
    Box bounds;
};

std::vector<Run> g_pending;  // the runs of the pass not yet drawn, in order
size_t g_used = 0;           // how many of g_pending hold quads (the rest keep their memory)
unsigned long long g_runs = 0;
float g_worldToClip[16];  // the camera's projection times view, read once per pass
bool g_worldToClipKnown = false;

Box BoxOf(const QuadState& state, const PlacedQuad& quad) {
    float toClip[16];
    QuadBatch::ClipMatrix(state, toClip);
    Box box = {1e30f, 1e30f, -1e30f, -1e30f};
    for (const float(&p)[3] : quad.xyz) {
        float clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = toClip[r] * p[0] + toClip[4 + r] * p[1] + toClip[8 + r] * p[2] + toClip[12 + r];
        if (!(clip[3] > 0.0f)) return kEverywhere;  // at or behind the eye
        box.x0 = std::min(box.x0, clip[0] / clip[3]);
        box.x1 = std::max(box.x1, clip[0] / clip[3]);
        box.y0 = std::min(box.y0, clip[1] / clip[3]);
        box.y1 = std::max(box.y1, clip[1] / clip[3]);
    }
    constexpr float kMargin = 0.01f;  // a few pixels at any window size the game uses
    return {box.x0 - kMargin, box.y0 - kMargin, box.x1 + kMargin, box.y1 + kMargin};
}

bool RunOverlaps(const Run& run, const Box& box) {
    if (!run.bounds.Overlaps(box)) return false;
    for (const Box& b : run.boxes)
        if (b.Overlaps(box)) return true;
    return false;
}

void Draw(const QuadState& state, const PlacedQuad* quads, size_t count) {
    GlState::SetBlend(state.blend);
    GlState::SetCullFace(state.cullFace);
    GlState::SetTexture2D(state.textured);
    if (state.textured) {
        GlState::SetPictureShader(true, state.clamping);
        GlState::BindTexture(state.texture);
    }
    GlState::SetDepthTest(state.depthTest);
    GlState::SetScissor(state.scissored ? state.scissor : nullptr);
    const bool screen = state.screenWidth > 0;
    if (screen) BeginScreenProjection(state.screenWidth, state.screenHeight);
    glBegin(GL_QUADS);
    // Every vertex gives every attribute: the browser's GL emulation lays
    // them out in one interleaved stream.
    for (const PlacedQuad* quad = quads; quad != quads + count; ++quad) {
        for (int i = 0; i < 4; ++i) {
            glColor4f(quad->colour.r, quad->colour.g, quad->colour.b, quad->colour.a);
            if (state.clamping) PictureShader::SetSampleBox(quad->sampleBox);
            glTexCoord2f(quad->uv[i][0], quad->uv[i][1]);
            glVertex3f(quad->xyz[i][0], quad->xyz[i][1], quad->xyz[i][2]);
        }
    }
    glEnd();
    if (screen) EndScreenProjection();
}

}  // namespace

namespace QuadBatch {

void Add(const QuadState& state, const PlacedQuad& quad) {
    if (!GlState::InPass()) {
        Draw(state, &quad, 1);
        ++g_runs;
        return;
    }
    const Box box = BoxOf(state, quad);
    // The quad joins the latest run of its state that it can reach: it may
    // move back past runs it shares no pixel with (drawn in either order they
    // give the same picture), but not past the depth test.
    for (size_t r = g_used; r-- > 0;) {
        Run& run = g_pending[r];
        if (run.state == state) {
            run.quads.push_back(quad);
            run.boxes.push_back(box);
            run.bounds = {std::min(run.bounds.x0, box.x0), std::min(run.bounds.y0, box.y0),
                          std::max(run.bounds.x1, box.x1), std::max(run.bounds.y1, box.y1)};
            return;
        }
        if (run.state.depthTest || state.depthTest || RunOverlaps(run, box)) break;
    }
    if (g_used == g_pending.size()) g_pending.emplace_back();
    Run& run = g_pending[g_used++];
    run.state = state;
    run.quads.assign(1, quad);
    run.boxes.assign(1, box);
    run.bounds = box;
}

void Flush() {
    for (size_t r = 0; r < g_used; ++r) Draw(g_pending[r].state, g_pending[r].quads.data(), g_pending[r].quads.size());
    g_runs += g_used;
    g_used = 0;
    g_worldToClipKnown = false;
}

unsigned long long RunsDrawn() { return g_runs; }

void ClipMatrix(const QuadState& state, float* toClip) {
    if (state.screenWidth > 0) {
        KivMatrix::Ortho2D(toClip, static_cast<float>(state.screenWidth), static_cast<float>(state.screenHeight));
        return;
    }
    // Inside a pass the camera stays as it is: its matrices are read once.
    if (!g_worldToClipKnown || !GlState::InPass()) {
        float projection[16], view[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, view);
        KivMatrix::Multiply(projection, view, g_worldToClip);
        g_worldToClipKnown = GlState::InPass();
    }
    std::copy(g_worldToClip, g_worldToClip + 16, toClip);
}

}  // namespace QuadBatch
