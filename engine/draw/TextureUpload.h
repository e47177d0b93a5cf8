#pragma once
// Making GL textures: the sampling and unpacking every texture of the engine
// is made with (pictures, pages of pictures, glyph pages), and the upload of
// RGBA8 texels. Main thread only, GL context current.

// The wrap a texture is really given: GL_CLAMP blends the edge texels with
// the border colour under linear filtering, a dark seam at every sprite edge,
// so it clamps to the edge instead.
int EdgeSafeWrap(int wrap);
// Wrap (edge-safe), filter, GL_MODULATE and tightly packed unpacking for the
// texture bound to GL_TEXTURE_2D.
void SetUpBoundTexture(int wrap, int filter);
// Uploads width x height RGBA8 texels (rows from the bottom, so v = 1 is the
// top; nullptr leaves them unset) as a new texture, set up as above and left
// bound; 0 when it is larger than GL allows or GL refuses it.
unsigned CreateTexture(int width, int height, const unsigned char* rgba, int wrap, int filter);
