#pragma once
// A picture decoded for a texture: what its pixels allow the drawing to skip
// (its look), and only the texels a draw can reach.
//
// Clamped to its edges, a picture keeps the box of its visible texels with the
// ring of transparent ones around it: a linear or nearest sample outside the
// ring reaches transparent texels only, and blended they change no pixel. The
// game's 500 x 500 marks keep 13 to 78 % of their texels this way. A picture
// of one colour keeps one texel. The look's texture coordinates then map the
// picture onto the texels kept, so a plane still places and trims its quad in
// the picture's own coordinates. Drawn without blending, the cut-away texels
// would have shown their colours under alpha 0; the ring's colours stretch out
// instead. A repeating picture is kept whole.
//
// Decoding ahead makes these on its worker thread (LoadFile), so that the
// scene switch only uploads them.
#include <string>
#include <utility>

#include "draw/PngImage.h"

// What a picture's pixels allow the drawing to skip, found once when it is
// decoded: blending a picture that is opaque everywhere, and sampling one
// that is a single colour whose channels are each 0 or 255 (then the picture
// times any colour is that colour times these exactly).
struct TextureLook {
    bool opaque = false;      // every alpha is 255
    bool pureColour = false;  // every pixel is `colour`, each channel 0 or 255
    float colour[4] = {};     // 0 or 1 each, when pureColour
    // Texture coordinates (u0, v0, u1, v1) of the part a blended draw can
    // change: outside it every texel a nearest or linear sample reaches is
    // fully transparent. The whole picture unless clamped to its edges.
    float visible[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // Up to two bands of rows (v0, v1, rising) where every texel a sample can
    // reach has alpha 255: a picture opaque but for a window, say. Only bands
    // of kMinOpaqueRows rows or more count.
    static constexpr int kMinOpaqueRows = 16;
    int opaqueBands = 0;
    float opaqueRows[2][2] = {};
    // Where the texture holds only part of the picture (see TexturePicture):
    // the picture's u samples the texture at u * texScale[0] + texOffset[0],
    // and v likewise. Everything above stays in the picture's coordinates.
    float texScale[2] = {1.0f, 1.0f};
    float texOffset[2] = {0.0f, 0.0f};
    // The page holding the texels with other pictures' (see TexturePages), 0
    // when the texture is the picture's own. In a page, samples stay inside
    // `sampleBox` (u0, v0, u1, v1 of the page: the centres of the picture's
    // edge texels) as clamping to the picture's edges would keep them.
    unsigned page = 0;
    float sampleBox[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // Where the texture is sampled for the picture's coordinate along an axis
    // (0: u, 1: v).
    float OnTexels(int axis, float coord) const { return coord * texScale[axis] + texOffset[axis]; }
};

// The look of decoded RGBA8 pixels, rows from the bottom (v = 0). `visible`
// holds for sampling clamped to the edges; a store loading the picture with
// another wrap makes it whole.
TextureLook FindTextureLook(const unsigned char* rgba, int width, int height);

class TexturePicture {
public:
    // Decodes the file and keeps what a texture clamped to its edges needs.
    bool LoadFile(const std::string& file) { return Load(file, true); }
    bool Load(const std::string& file, bool clampedToEdges);
    // The same from a picture already decoded, which it takes over.
    void Take(PngImage&& decoded, bool clampedToEdges);

    const PngImage& Texels() const { return texels; }    // what the texture holds
    PngImage TakeTexels() { return std::move(texels); }  // hands them over, leaving none
    int Width() const { return width; }                  // the picture's own size
    int Height() const { return height; }
    const TextureLook& Look() const { return look; }
    bool Whole() const { return texels.Width() == width && texels.Height() == height; }
    const std::string& Error() const { return texels.Error(); }

private:
    PngImage texels;
    int width = 0;
    int height = 0;
    TextureLook look;
};
