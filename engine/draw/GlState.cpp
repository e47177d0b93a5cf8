#include "draw/GlState.h"

#include <GL/gl.h>

#include <algorithm>

#include "draw/PictureShader.h"

namespace {

// -1: unknown (sent on the next call); 0 or 1 as last sent.
struct Switches {
    int blend = -1;
    int cullFace = -1;
    int texture2D = -1;
    int depthTest = -1;
    int scissor = -1;
    int scissorBox[4] = {};
    long long boundTexture = -1;
    long long program = -1;
};

bool g_inPass = false;
bool g_depthAllowed = true;
bool g_blendAfter = false;   // blending as a plane drawn alone would leave it
bool g_depthWritten = true;  // unknown before the first clear
Switches g_sent;

void Switch(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// Sends the switch unless it is known to be in place already.
void Set(GLenum capability, int* sent, bool on) {
    if (g_inPass && *sent == static_cast<int>(on)) return;
    Switch(capability, on);
    if (g_inPass) *sent = on ? 1 : 0;
}

}  // namespace

namespace GlState {

void BeginPass(bool depthTest) {
    g_sent = Switches();
    g_inPass = true;
    g_depthAllowed = depthTest;
    if (depthTest) g_depthWritten = true;
    g_blendAfter = glIsEnabled(GL_BLEND) == GL_TRUE;
    if (!depthTest) Set(GL_DEPTH_TEST, &g_sent.depthTest, false);
}

void EndPass() {
    if (!g_inPass) return;
    // Inside the pass planes skipped putting back what the next one sets
    // anyway; put it back once, as the last plane alone would have left it.
    // Every kind of object leaves the depth test on behind it.
    if (!g_depthAllowed || g_sent.depthTest != 1) glEnable(GL_DEPTH_TEST);
    if (g_sent.texture2D != 0) glDisable(GL_TEXTURE_2D);
    if (g_sent.blend != static_cast<int>(g_blendAfter)) Switch(GL_BLEND, g_blendAfter);
    if (g_sent.scissor != 0) glDisable(GL_SCISSOR_TEST);
    if (g_sent.program != 0) PictureShader::Use(0);
    g_inPass = false;
    g_depthAllowed = true;
}

bool InPass() { return g_inPass; }
bool DepthTestAllowed() { return !g_inPass || g_depthAllowed; }

void SetBlend(bool on) { Set(GL_BLEND, &g_sent.blend, on); }
void SetCullFace(bool on) { Set(GL_CULL_FACE, &g_sent.cullFace, on); }
void SetTexture2D(bool on) {
    Set(GL_TEXTURE_2D, &g_sent.texture2D, on);
    if (!on) SetPictureShader(false);
}

void SetPictureShader(bool on, bool clamping) {
    const unsigned program = on ? PictureShader::Program(clamping) : 0;
    if (g_inPass && g_sent.program == static_cast<long long>(program)) return;
    PictureShader::Use(program);
    if (g_inPass) g_sent.program = program;
}

void SetDepthTest(bool on) {
    if (!g_inPass || g_depthAllowed) Set(GL_DEPTH_TEST, &g_sent.depthTest, on);
}

void BindTexture(unsigned name) {
    if (g_inPass && g_sent.boundTexture == static_cast<long long>(name)) return;
    glBindTexture(GL_TEXTURE_2D, name);
    if (g_inPass) g_sent.boundTexture = name;
}

void SetScissor(const int* box) {
    Set(GL_SCISSOR_TEST, &g_sent.scissor, box != nullptr);
    if (!box || (g_inPass && std::equal(box, box + 4, g_sent.scissorBox))) return;
    glScissor(box[0], box[1], box[2], box[3]);
    if (g_inPass) std::copy(box, box + 4, g_sent.scissorBox);
}

void ForgetTexture() { g_sent.boundTexture = -1; }

void SetBlendAfterDraw(bool on) { g_blendAfter = on; }

void NoteDepthWrites() { g_depthWritten = true; }

bool TakeDepthWrites() {
    const bool written = g_depthWritten;
    g_depthWritten = false;
    return written;
}

}  // namespace GlState
