// PagedTextureFont: an FTGL texture font whose glyphs go into small texture
// pages made as glyphs are first drawn. FTGL's own texture font makes one
// texture sized for every glyph of the face at once, 16 MiB for a face with
// the Hangul syllables, of which a game draws a few dozen.
#pragma once

#include <FTGL/ftgl.h>

#include <vector>

class PagedTextureFont : public FTFont {
public:
    // The face reads from these bytes for as long as the font lives.
    PagedTextureFont(const unsigned char* bytes, size_t size);
    ~PagedTextureFont() override;

    // A new size drops every glyph and page.
    bool FaceSize(const unsigned int size, const unsigned int res = 72) override;

    // Texture pages made so far.
    size_t PageCount() const { return pages.size(); }

    static constexpr int kPageSize = 512;  // texels on a side
    static constexpr int kPadding = 3;     // empty texels around each glyph

protected:
    FTGlyph* MakeGlyph(FT_GlyphSlot slot) override;

private:
    void DropPages();
    // Makes room for a w x h bitmap: its place on the last page, or on a new one.
    void Place(int w, int h);

    std::vector<unsigned> pages;        // GL texture names
    int pageWidth = 0, pageHeight = 0;  // of the last page
    int x = 0, y = 0;                   // where the next glyph goes on the last page
    int rowHeight = 0;                  // tallest glyph on the current row
};
