/*
 * Queues handed-over pictures, packs them in shelves into page textures and rewrites each
 * picture's look to sample its place there. Hold appends to g_held; Pack sorts by height, fills
 * each page shelf by shelf, uploads it and empties the queue. g_pictures counts the pictures in
 * each page, and Release deletes a page when its count falls to zero.
 */
#include "draw/TexturePages.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_CLAMP_TO_EDGE (OpenGL 1.2; Windows headers stop at 1.1)

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "draw/PictureShader.h"
#include "draw/TextureUpload.h"
#include "platform/GlShim.h"

namespace {

// A picture waiting for Pack; name is its own texture, the key lookOf and Release find it by.
struct Held {
    unsigned name;
    int width, height;  // border included
    PngImage texels;    // without it
};

bool g_enabled = true;
std::vector<Held> g_held;
std::map<unsigned, int> g_pictures;  // page name -> pictures in it

// The texels inside a border of copies of their edge texels, rows as given.
std::vector<unsigned char> Bordered(const PngImage& texels) {
    const int w = texels.Width(), h = texels.Height(), bw = w + 2;
    std::vector<unsigned char> out(static_cast<size_t>(bw) * (h + 2) * 4);
    for (int y = 0; y < h + 2; ++y) {
        // Clamping the source row makes the first and last output rows repeat the edge rows: for h
        // = 3, output rows 0 to 4 copy source rows 0, 0, 1, 2, 2.
        const unsigned char* src = texels.Pixels() + static_cast<size_t>(std::clamp(y - 1, 0, h - 1)) * w * 4;
        unsigned char* dst = out.data() + static_cast<size_t>(y) * bw * 4;
        std::copy(src, src + 4, dst);
        std::copy(src, src + static_cast<size_t>(w) * 4, dst + 4);
        std::copy(src + static_cast<size_t>(w - 1) * 4, src + static_cast<size_t>(w) * 4, dst + (bw - 1) * 4);
    }
    return out;
}

struct Spot {
    const Held* picture;
    int x, y;
};

// Uploads one page holding the pictures at their spots; its GL name, 0 when
// GL refused it.
unsigned MakePage(const std::vector<Spot>& spots, int width, int height) {
    // The page texture gets no texels at creation; glTexSubImage2D then writes each bordered
    // picture into its spot.
    const unsigned name = CreateTexture(width, height, nullptr, GL_CLAMP_TO_EDGE, GL_LINEAR);
    if (!name) return 0;
    for (const Spot& s : spots) {
        const std::vector<unsigned char> bordered = Bordered(s.picture->texels);
        glTexSubImage2D(GL_TEXTURE_2D, 0, s.x, s.y, s.picture->width, s.picture->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        bordered.data());
    }
    return name;
}

// Points the look of a picture placed at (x, y) of a page (border included)
// at its texels there.
void PointLook(TextureLook* look, unsigned page, const Held& picture, int x, int y, int pageWidth, int pageHeight) {
    // Composes with the look's existing mapping: a 10-texel-wide picture at x = 4 of a 64-wide
    // page gives at = 5, so an unscaled look gets scale 10/64, offset 5/64 and a sample box from
    // 5.5/64 to 14.5/64, the centres of its edge texels.
    const int size[2] = {picture.width - 2, picture.height - 2}, at[2] = {x + 1, y + 1};
    const int side[2] = {pageWidth, pageHeight};
    for (int i = 0; i < 2; ++i) {
        const float n = static_cast<float>(size[i]), p = static_cast<float>(at[i]), s = static_cast<float>(side[i]);
        look->texScale[i] = look->texScale[i] * n / s;
        look->texOffset[i] = (look->texOffset[i] * n + p) / s;
        look->sampleBox[i] = (p + 0.5f) / s;
        look->sampleBox[2 + i] = (p + n - 0.5f) / s;
    }
    look->page = page;
}

}  // namespace

namespace TexturePages {

// look.page must still be 0, so a picture already in a page is not taken again; the size test
// counts the two border texels.
bool Takes(const PngImage& texels, int wrap, int filter, const TextureLook& look) {
    const bool clamped = wrap == GL_CLAMP || wrap == GL_CLAMP_TO_EDGE;
    return g_enabled && clamped && filter == GL_LINEAR && !texels.Empty() && !look.pureColour && look.page == 0 &&
           texels.Width() + 2 <= kLargestSide && texels.Height() + 2 <= kLargestSide &&
           PictureShader::Program(true) != 0;
}

void Hold(unsigned name, PngImage&& texels) {
    const int width = texels.Width() + 2, height = texels.Height() + 2;
    g_held.push_back({name, width, height, std::move(texels)});
}

bool HasHeld() { return !g_held.empty(); }

void Pack(TextureLook* (*lookOf)(unsigned name)) {
    if (g_held.empty()) return;
    // Tallest first: shelves of like heights waste little.
    std::stable_sort(g_held.begin(), g_held.end(), [](const Held& a, const Held& b) { return a.height > b.height; });
    size_t next = 0;
    while (next < g_held.size()) {
        std::vector<Spot> spots;
        int x = 0, y = 0, shelf = 0, width = 0;
        for (; next < g_held.size(); ++next) {
            const Held& h = g_held[next];
            // A picture wider than the room left starts a new shelf on top of the tallest picture
            // of the current one.
            if (x + h.width > kPageSide) {  // the next shelf
                y += shelf;
                x = shelf = 0;
            }
            // next stays on this picture, which opens the following page; at a page's start any
            // picture no taller than kPageSide fits.
            if (y + h.height > kPageSide) break;  // the page is full
            spots.push_back({&h, x, y});
            x += h.width;
            shelf = std::max(shelf, h.height);
            width = std::max(width, x);
        }
        const int height = y + shelf;
        const unsigned page = MakePage(spots, width, height);
        for (const Spot& s : spots) {
            TextureLook* look = lookOf(s.picture->name);
            if (!look) continue;
            if (page) {
                PointLook(look, page, *s.picture, s.x, s.y, width, height);
                ++g_pictures[page];
            } else {  // no room for a page: the picture's own texture takes its texels after all
                const std::vector<unsigned char> bordered = Bordered(s.picture->texels);
                glBindTexture(GL_TEXTURE_2D, s.picture->name);
                glTexImage2D(GL_TEXTURE_2D, 0, GlShim::RgbaInternalFormat(), s.picture->width, s.picture->height, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, bordered.data());
                PointLook(look, 0, *s.picture, 0, 0, s.picture->width, s.picture->height);
            }
        }
        // A page no look was found for is never counted, so nothing would delete it later; it goes
        // now.
        if (page && g_pictures.count(page) == 0) {
            GLuint name = page;
            glDeleteTextures(1, &name);
        }
    }
    g_held.clear();
}

void Release(unsigned name, const TextureLook& look) {
    g_held.erase(std::remove_if(g_held.begin(), g_held.end(), [name](const Held& h) { return h.name == name; }),
                 g_held.end());
    // Page 0 means the picture is in no page, so only its held entry, if any, is dropped.
    auto it = look.page ? g_pictures.find(look.page) : g_pictures.end();
    if (it == g_pictures.end() || --it->second > 0) return;
    g_pictures.erase(it);
    GLuint page = look.page;
    glDeleteTextures(1, &page);
}

void SetEnabled(bool on) { g_enabled = on; }

int PageCount() { return static_cast<int>(g_pictures.size()); }

}  // namespace TexturePages
