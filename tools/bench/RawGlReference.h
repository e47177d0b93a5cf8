#pragma once
// The floor: the captured quads drawn by a bare immediate-mode GL loop in the
// engine's own context and with its textures, switching state only when it
// changes. Leaves every GL state the engine relies on as it found it.
#include "QuadCapture.h"

struct ReferenceTiming {
    double draw = 0.0;    // ms issuing the draw calls
    double finish = 0.0;  // ms in glFinish (the rasteriser)
};

class RawGlReference {
public:
    ReferenceTiming Draw(const CapturedFrame& frame);
};
