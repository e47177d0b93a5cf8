#pragma once
// Pages: textures holding many small pictures side by side, so that planes
// drawing different pictures one after another bind one texture and go to GL
// as one draw (see QuadBatch). On a software rasteriser every change of the
// bound texture costs more than the quad it draws.
//
// A store hands over each picture it decodes that is clamped to its edges,
// linearly filtered and small enough; the picture waits (its texels held
// here) until the next draw packs every waiting picture into new pages, each
// page only as large as its pictures need. So the pictures a scene loads
// together share pages. Each picture sits inside a border of copies of its
// edge texels: a sample within the picture's own coordinates (0 to 1) gives
// what clamping to its edges would. Beyond them the picture program holds the
// samples inside the picture (the look's sample box); fixed-function
// texturing cannot, so pictures go into pages only where that program runs.
//
// The picture keeps a GL texture name of its own (a texture without texels)
// under which the stores, the recycler and the planes know it; once packed
// its look says which page holds its texels and where. A page goes with the
// last picture in it. Main thread only, GL context current.
#include "draw/PngImage.h"
#include "draw/TexturePicture.h"

namespace TexturePages {

constexpr int kPageSide = 1024;  // the largest page, texels a side
// The largest picture, border included: the level's look-alikes and marks
// fit, and a page's unused corners stay small.
constexpr int kLargestSide = kPageSide / 4;

// Whether the picture goes into a page: clamped, linear, small enough, more
// than one colour, and the picture program runs.
bool Takes(const PngImage& texels, int wrap, int filter, const TextureLook& look);
// Takes the picture's texels over until Pack.
void Hold(unsigned name, PngImage&& texels);
bool HasHeld();
// Packs every held picture into new pages and points its look (`lookOf`
// gives it by name) at its place. Leaves the last page made bound.
void Pack(TextureLook* (*lookOf)(unsigned name));
// The picture is deleted: a held one is dropped, a packed one leaves its page
// (the page goes when it was the last one in it).
void Release(unsigned name, const TextureLook& look);

// Test hook: with false no picture goes into a page. On at start.
void SetEnabled(bool on);
int PageCount();  // pages in use

}  // namespace TexturePages
