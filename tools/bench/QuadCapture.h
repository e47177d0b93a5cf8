#pragma once
// What one engine frame put on screen, as plain quads: for every plane the
// registry drew (animation frames and number digits included), the engine's
// own overlays (fade rectangle, badge, cursor), in drawing order, with the
// transform, picture, colour and GL switches the engine used for it. The two
// reference renderers replay this list; texts are counted, not captured.
#include <string>
#include <vector>

#include "core/KivTypes.h"

struct CapturedQuad {
    enum Source { kPlane, kFrame, kDigit, kFade, kBadge, kCursor };
    Source source = kPlane;
    bool screenSpace = false;  // orthographic window pixels, depth test off
    float modelView[16] = {};  // column-major, as glLoadMatrixf takes it
    int texture = 0;           // GL name; untextured when <= 0
    std::string picturePath;   // the file behind `texture` (empty for the badge)
    Colour colour;
    bool blend = false;
    bool cullFace = true;
    float xy[4][2] = {};  // top-right, top-left, bottom-left, bottom-right
    float uv[4][2] = {};
};

struct CapturedFrame {
    float worldProjection[16] = {};   // the camera's projection
    float screenProjection[16] = {};  // gluOrtho2D(0, W, 0, H)
    Colour clearColour;
    int width = 0;
    int height = 0;
    int texts = 0;  // text objects drawn by the engine (not replayed)
    std::vector<CapturedQuad> quads;
};

// Reads the frame the engine drew last; call right after a frame, with the
// engine's GL context current.
void CaptureLastFrame(CapturedFrame* frame);
