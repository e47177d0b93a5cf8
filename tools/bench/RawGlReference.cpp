/*
 * Replays a captured frame with a bare immediate-mode GL loop in the engine's context, timing
 * command issue and glFinish separately. Draw first resolves every quad's texture through
 * TextureOf, which caches textures made from files in `own` by picture path. It then saves GL
 * attributes and both matrices and clears the buffers. Each quad changes projection, depth test,
 * blend, cull, texturing and binding only when they differ from the previous quad. Everything
 * saved is restored afterwards.
 */
#include "RawGlReference.h"

#include <GL/gl.h>

#include "draw/TextureStore.h"
#include "platform/Files.h"
#include "platform/VirtualInput.h"

RawGlReference::Texture RawGlReference::TextureOf(const CapturedQuad& q) {
    Texture engines;
    engines.name = q.texture > 0 ? static_cast<unsigned>(q.texture) : 0u;
    engines.look = LookOfTexture(engines.name);
    // A look whose page is 0 is drawn from the engine's texture directly. Any other look gets a
    // texture of its own.
    if (engines.look.page == 0) return engines;
    auto it = own.find(q.picturePath);
    if (it != own.end()) return it->second;
    // A failed load still leaves an entry with name 0 under this path, and later calls return that
    // entry without loading again.
    Texture& made = own[q.picturePath];
    TexturePicture picture;
    if (picture.Load(Platform::ResolvePath(q.picturePath), true)) {
        // Pictures go into pages only clamped to their edges and filtered linearly.
        made.name = CreateTextureFromImage(picture.Texels(), GL_CLAMP, GL_LINEAR);
        made.look = picture.Look();
    }
    return made;
}

ReferenceTiming RawGlReference::Draw(const CapturedFrame& frame) {
    // Each quad's texture, found (and made) before the clock starts.
    textures.clear();
    for (const CapturedQuad& q : frame.quads) textures.push_back(TextureOf(q));
    // The attribute and matrix pushes here pair with the pops at the end, so the engine's state
    // survives the replay.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The clear alpha is forced to 1.
    glClearColor(frame.clearColour.r, frame.clearColour.g, frame.clearColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    ReferenceTiming t;
    const double start = Platform::NowMs();
    // Unknown initial state: the first quad sets everything.
    int screen = -1, blend = -1, cull = -1, textured = -1;
    GLuint bound = 0;
    for (size_t n = 0; n < frame.quads.size(); ++n) {
        const CapturedQuad& q = frame.quads[n];
        if (screen != q.screenSpace) {
            screen = q.screenSpace;
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(screen ? frame.screenProjection : frame.worldProjection);
            glMatrixMode(GL_MODELVIEW);
            if (screen)
                glDisable(GL_DEPTH_TEST);
            else
                glEnable(GL_DEPTH_TEST);
        }
        if (blend != q.blend) {
            blend = q.blend;
            if (blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (cull != q.cullFace) {
            cull = q.cullFace;
            if (cull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        const bool hasTexture = q.texture > 0;
        if (textured != hasTexture) {
            textured = hasTexture;
            if (textured)
                glEnable(GL_TEXTURE_2D);
            else
                glDisable(GL_TEXTURE_2D);
        }
        const Texture& texture = textures[n];
        if (hasTexture && bound != texture.name) {
            bound = texture.name;
            glBindTexture(GL_TEXTURE_2D, bound);
        }
        // The texture may hold only the part of the picture it needs.
        const TextureLook& look = texture.look;
        // The model-view matrix is replaced for every quad, since each quad's matrix already holds
        // the camera view or the screen placement.
        glLoadMatrixf(q.modelView);
        glColor4f(q.colour.r, q.colour.g, q.colour.b, q.colour.a);
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            // OnTexels turns picture coordinates into coordinates on the texture actually bound.
            glTexCoord2f(look.OnTexels(0, q.uv[i][0]), look.OnTexels(1, q.uv[i][1]));
            glVertex2f(q.xy[i][0], q.xy[i][1]);
        }
        glEnd();
    }
    // The timestamp is taken before glFinish, so draw covers only issuing the calls and finish
    // covers waiting for the rasteriser.
    const double drawn = Platform::NowMs();
    glFinish();
    const double finished = Platform::NowMs();
    t.draw = drawn - start;
    t.finish = finished - drawn;

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    return t;
}
