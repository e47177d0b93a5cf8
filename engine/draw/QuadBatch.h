#pragma once
// Quads whose corners the CPU has already placed, drawn in runs: during a
// drawing pass the quads under the same GL switches go to GL as one draw,
// instead of one draw (and one matrix) per plane. A quad joins the latest run
// of its switches when the runs gathered after that one share no pixel with
// it (their window boxes apart) and none of them, nor it, uses the depth
// test: drawn in either order such quads give the same picture. Otherwise it
// starts a run of its own after them. The runs go to GL, in order, at Flush;
// outside a pass each quad is drawn at once.
//
// Anything that draws inside a pass without going through here (a text)
// calls Flush first. Main thread only, GL context current.
#include "core/KivTypes.h"

// The GL switches a quad is drawn under.
struct QuadState {
    unsigned texture = 0;  // bound when textured
    bool textured = false;
    // Through the picture program that holds samples inside each quad's
    // sample box (a picture in a page).
    bool clamping = false;
    bool blend = false;
    bool cullFace = true;
    bool depthTest = true;
    // 0: the corners are world coordinates, drawn under the matrices GL has
    // (the camera's). Otherwise they are window pixels from the bottom-left
    // of a window this wide and high, drawn under an orthographic projection.
    int screenWidth = 0;
    int screenHeight = 0;
    // Drawn only inside the window box (x, y, width, height) when set.
    bool scissored = false;
    int scissor[4] = {};

    bool operator==(const QuadState& o) const;
    bool operator!=(const QuadState& o) const { return !(*this == o); }
};

// One placed quad: corners (x, y, z) in the order the plane gives them, their
// texture coordinates on the texels the texture holds, one colour, and the
// box its samples stay in when drawn clamping.
struct PlacedQuad {
    float xyz[4][3];
    float uv[4][2];
    Colour colour;
    float sampleBox[4];
};

namespace QuadBatch {

void Add(const QuadState& state, const PlacedQuad& quad);
// Draws the quads gathered so far. The switches and the current colour stay
// as the last run set them: flush before setting a colour to draw in.
void Flush();
// The matrix taking corners placed under `state` to clip coordinates: the
// window's orthographic projection, or the camera's projection times its view.
void ClipMatrix(const QuadState& state, float* toClip);
// Runs drawn so far (one GL draw each), for the benchmark.
unsigned long long RunsDrawn();

}  // namespace QuadBatch
