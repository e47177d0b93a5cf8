#include "text/PagedTextureFont.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_CLAMP_TO_EDGE (OpenGL 1.2; Windows headers stop at 1.1)

#include <algorithm>
#include <vector>

#include "draw/TextureUpload.h"

namespace {

#ifdef __EMSCRIPTEN__
// The browser's FTGL uploads glyphs as white luminance with the coverage as
// alpha (WebGL draws alpha-only textures black).
constexpr GLenum kPageFormat = GL_LUMINANCE_ALPHA;
constexpr int kBytesPerTexel = 2;
#else
constexpr GLenum kPageFormat = GL_ALPHA;
constexpr int kBytesPerTexel = 1;
#endif

unsigned MakePage(int width, int height) {
    const std::vector<unsigned char> clear(static_cast<size_t>(width) * height * kBytesPerTexel, 0);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetUpBoundTexture(GL_CLAMP_TO_EDGE, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, kPageFormat, width, height, 0, kPageFormat, GL_UNSIGNED_BYTE, clear.data());
    return name;
}

// FTGL's texture glyph keeps the texture it bound last in a variable of its
// own and binds only when a glyph's page differs from it, so a texture bound
// by anyone else in between would be drawn from. Each glyph binds its page
// itself first.
class PagedGlyph : public FTTextureGlyph {
public:
    PagedGlyph(FT_GlyphSlot slot, unsigned texture, int x, int y, int pageWidth, int pageHeight)
        : FTTextureGlyph(slot, static_cast<int>(texture), x, y, pageWidth, pageHeight), page(texture) {}

    const FTPoint& Render(const FTPoint& pen, int renderMode) override {
        glBindTexture(GL_TEXTURE_2D, page);
        return FTTextureGlyph::Render(pen, renderMode);
    }

private:
    unsigned page;
};

}  // namespace

PagedTextureFont::PagedTextureFont(const unsigned char* bytes, size_t size) : FTFont(bytes, size) {
    // As FTGL's texture font loads its glyphs.
    GlyphLoadFlags(FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
}

PagedTextureFont::~PagedTextureFont() { DropPages(); }

bool PagedTextureFont::FaceSize(const unsigned int size, const unsigned int res) {
    DropPages();
    return FTFont::FaceSize(size, res);
}

void PagedTextureFont::DropPages() {
    if (!pages.empty()) glDeleteTextures(static_cast<GLsizei>(pages.size()), pages.data());
    pages.clear();
}

void PagedTextureFont::Place(int w, int h) {
    if (!pages.empty() && x + w + kPadding > pageWidth) {  // next row
        x = kPadding;
        y += rowHeight + kPadding;
        rowHeight = 0;
    }
    if (pages.empty() || y + h + kPadding > pageHeight) {
        // A glyph larger than a page gets a page of its own size.
        pageWidth = std::max(kPageSize, w + 2 * kPadding);
        pageHeight = std::max(kPageSize, h + 2 * kPadding);
        pages.push_back(MakePage(pageWidth, pageHeight));
        x = y = kPadding;
        rowHeight = 0;
    }
}

FTGlyph* PagedTextureFont::MakeGlyph(FT_GlyphSlot slot) {
    // The bitmap's size decides its place; the glyph then draws it there
    // (rendering a slot that already holds its bitmap does nothing more).
    // A glyph that cannot be rendered still advances the pen, as in FTGL.
    int w = 0, h = 0;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->format == FT_GLYPH_FORMAT_BITMAP) {
        w = static_cast<int>(slot->bitmap.width);
        h = static_cast<int>(slot->bitmap.rows);
    }
    Place(w, h);
    FTGlyph* glyph = new PagedGlyph(slot, pages.back(), x, y, pageWidth, pageHeight);
    x += w + kPadding;
    rowHeight = std::max(rowHeight, h);
    return glyph;
}
