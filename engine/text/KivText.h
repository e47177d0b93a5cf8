#pragma once
// CKivText: a UTF-8 text drawn with one font of the font table, in window
// pixels: position (x from the left, y from the top) is the pen position at
// the baseline of the first glyph. Lines split at "\n"; texts are never culled.
#include <string>
#include <vector>

#include "draw/KivPlane.h"

struct TextLine {
    std::string bytes;
    std::wstring wide;
    float width = 0.0f;
    float height = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};

class CKivText : public CKivPlane {
public:
    CKivText();  // font "으뜸체", text "NULL", align 0, spacing 5
    CKivText(const std::string& fontName, const std::string& text, int alignMode, int lineSpacing);
    ~CKivText() override = default;

    void SetText(const std::string& value);
    const std::string& GetText() const { return text; }
    void SetLineSpacing(int value);
    void SetAlignMode(int value);
    const std::vector<TextLine>& GetLines() const { return lines; }
    const std::string& GetFontName() const { return fontName; }

    void Update(float) override {}
    void Draw() override;
    DepthUse GetDepthUse(float*) const override { return DepthUse::None; }  // window pixels, depth test off
    void UpdateLayout() override;
    using CKivPlane::SetPosition;
    void SetPosition(Vec2 value) override;
    void SetPosition(float x, float y) override;
    const char* GetTypeName() const override { return "CKivText"; }

private:
    std::string fontName;
    std::string unused;
    std::string text;
    int alignMode = 0;
    int lineSpacing = 5;
    std::vector<TextLine> lines;
};
