#include "draw/QuadBatch.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "draw/GlState.h"
#include "draw/PictureShader.h"
#include "draw/ScreenProjection.h"

bool QuadState::operator==(const QuadState& o) const {
    return texture == o.texture && textured == o.textured && clamping == o.clamping && blend == o.blend &&
           cullFace == o.cullFace && depthTest == o.depthTest && screenWidth == o.screenWidth &&
           screenHeight == o.screenHeight && scissored == o.scissored &&
           (!scissored || std::equal(scissor, scissor + 4, o.scissor));
}

namespace {

QuadState g_state;
unsigned long long g_runs = 0;
std::vector<PlacedQuad> g_quads;  // all drawn under g_state

void Draw(const QuadState& state, const std::vector<PlacedQuad>& quads) {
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
    for (const PlacedQuad& quad : quads) {
        for (int i = 0; i < 4; ++i) {
            glColor4f(quad.colour.r, quad.colour.g, quad.colour.b, quad.colour.a);
            if (state.clamping) PictureShader::SetSampleBox(quad.sampleBox);
            glTexCoord2f(quad.uv[i][0], quad.uv[i][1]);
            glVertex3f(quad.xyz[i][0], quad.xyz[i][1], quad.xyz[i][2]);
        }
    }
    glEnd();
    if (screen) EndScreenProjection();
}

}  // namespace

namespace QuadBatch {

namespace {
void DrawGathered() {
    if (g_quads.empty()) return;
    Draw(g_state, g_quads);
    g_quads.clear();
    ++g_runs;
}
}  // namespace

void Add(const QuadState& state, const PlacedQuad& quad) {
    if (!g_quads.empty() && state != g_state) DrawGathered();
    g_state = state;
    g_quads.push_back(quad);
    if (!GlState::InPass()) DrawGathered();
}

void Flush() { DrawGathered(); }

unsigned long long RunsDrawn() { return g_runs; }

}  // namespace QuadBatch
