#pragma once
// The floor: the captured quads drawn by a bare immediate-mode GL loop in the
// engine's own context and with its textures, switching state only when it
// changes. Leaves every GL state the engine relies on as it found it.
// A picture the engine keeps in a page (TexturePages) is drawn from a texture
// of its own, made from its file on first use: a fixed-function loop cannot
// keep its samples inside one picture of a page.
#include <map>
#include <string>
#include <vector>

#include "QuadCapture.h"
#include "draw/TexturePicture.h"

struct ReferenceTiming {
    double draw = 0.0;    // ms issuing the draw calls
    double finish = 0.0;  // ms in glFinish (the rasteriser)
};

class RawGlReference {
public:
    ReferenceTiming Draw(const CapturedFrame& frame);

private:
    struct Texture {
        unsigned name = 0;
        TextureLook look;
    };
    // The texture a quad's picture is drawn from, and its look.
    Texture TextureOf(const CapturedQuad& q);
    std::map<std::string, Texture> own;  // by picture path
    std::vector<Texture> textures;       // of the frame's quads, in order
};
