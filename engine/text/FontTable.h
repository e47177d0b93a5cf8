#pragma once
// The font table: every TrueType/OpenType file of Data/Font/, loaded once at
// 24 pixels under its base file name, as an FTGL texture font. Drawing is in
// window pixels (x from the left, y from the top, at the first baseline).
#include <string>

struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
};

int LoadFontDirectory();  // number of fonts loaded
bool LoadFont(const std::string& path, int size, const std::string& name);
bool UnloadFont(const std::string& name);
void ReleaseAllFonts();
bool HasFont(const std::string& name);
std::string GetFontPath(const std::string& name);  // the file a font came from; "" when absent
// Draws one line in the current colour; (0, 0) and nothing drawn when the
// font is unknown. Inside a pass the planes gathered before it must have gone
// first (QuadBatch::Flush, before the colour is set).
TextSize DrawTextLine(const std::wstring& text, const std::string& fontName, int x, int y, float scaleX, float scaleY,
                      float rotation);
TextSize MeasureTextLine(const std::string& text, const std::string& fontName);
// Makes the font's glyph texture now. FTGL makes it with the first glyph, and
// for a font of many glyphs it is large (16 MB for the Korean fonts here, about
// 15 ms): a game calls this at start-up for the fonts its scenes use, so that
// no scene switch pays for it. False when the font is unknown.
bool PrepareFont(const std::string& fontName);
