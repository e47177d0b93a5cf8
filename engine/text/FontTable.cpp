#include "text/FontTable.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <map>
#include <memory>
#include <vector>

#include "core/KivUtils.h"
#include "draw/GlState.h"
#include "draw/KivCamera.h"
#include "draw/ScreenProjection.h"
#include "platform/Files.h"
#include "text/PagedTextureFont.h"

namespace {

const char* kFontFolder = "Data/Font/";

struct FontEntry {
    // The face reads its file from this view for as long as it lives, so it
    // is declared first and closed after it.
    Platform::FileView file;
    std::unique_ptr<PagedTextureFont> font;
    std::string path;
};

std::map<std::string, FontEntry>& Fonts() {
    static std::map<std::string, FontEntry> fonts;
    return fonts;
}

PagedTextureFont* FindFont(const std::string& name) {
    auto it = Fonts().find(name);
    return it == Fonts().end() ? nullptr : it->second.font.get();
}

TextSize SizeOf(const FTBBox& box) {
    return {box.Upper().Xf() - box.Lower().Xf(), box.Upper().Yf() - box.Lower().Yf()};
}

}  // namespace

int LoadFontDirectory() {
    int loaded = 0;
    for (const Platform::DirEntry& entry : Platform::ListDirectory(kFontFolder)) {
        if (entry.isDirectory) continue;
        // Exactly these four spellings; "Ttf" or "ttc" are not fonts here.
        const std::string extension = GetExtension(entry.name);
        if (extension != "otf" && extension != "ttf" && extension != "OTF" && extension != "TTF") continue;
        if (LoadFont(kFontFolder + entry.name, 24, StripExtension(entry.name))) ++loaded;
    }
    return loaded;
}

bool LoadFont(const std::string& path, int size, const std::string& name) {
    if (HasFont(name)) UnloadFont(name);
    const std::string real = Platform::ResolvePath(path);
    if (!Platform::IsRegularFile(real) || size <= 0) return false;
    // Opened through the platform layer rather than by name, so that a font
    // named in any script ("으뜸체.ttf") opens on every system. Mapped, not
    // read: a face reads little of its file (the Hangul face is 4.5 MiB).
    Platform::FileView file;
    if (!file.Open(real)) return false;
    std::unique_ptr<PagedTextureFont> font(new PagedTextureFont(file.Data(), file.Size()));
    if (font->Error() != 0) return false;
    if (!font->FaceSize(static_cast<unsigned>(size), 72)) return false;
    // Glyphs are looked up by Unicode code point: the wide strings we render
    // are UTF-32. Without an explicit map some faces render every glyph empty.
    font->CharMap(FT_ENCODING_UNICODE);
    font->UseDisplayList(true);
    Fonts()[name] = FontEntry{std::move(file), std::move(font), path};
    return true;
}

bool UnloadFont(const std::string& name) { return Fonts().erase(name) > 0; }

void ReleaseAllFonts() { Fonts().clear(); }

bool HasFont(const std::string& name) { return FindFont(name) != nullptr; }

std::string GetFontPath(const std::string& name) {
    auto it = Fonts().find(name);
    return it == Fonts().end() ? std::string() : it->second.path;
}

TextSize DrawTextLine(const std::wstring& text, const std::string& fontName, int x, int y, float scaleX, float scaleY,
                      float rotation) {
    PagedTextureFont* font = FindFont(fontName);
    if (!font) return {};
    const CKivCamera& camera = CKivCamera::Instance();
    const int w = camera.GetViewportWidth(), h = camera.GetViewportHeight();

    BeginScreenProjection(w, h);
    // y is measured from the top of the viewport; GL counts from the bottom.
    glTranslatef(static_cast<float>(x), static_cast<float>(h - y), 0.0f);
    glRotatef(rotation, 0.0f, 0.0f, 1.0f);
    glScalef(scaleX, scaleY, 0.0f);

    // Glyphs blend their coverage over what is there (the blend function is
    // the engine's one, source alpha over); blending is put back after.
    const bool blendWas = glIsEnabled(GL_BLEND) == GL_TRUE;
    GlState::SetBlend(true);
    GlState::SetTexture2D(true);
    GlState::SetPictureShader(false);  // glyph pages are alpha only: the fixed-function pipeline colours them
    GlState::SetDepthTest(false);
    GlState::SetScissor(nullptr);  // a plane before may have left its box
    font->Render(text.c_str());
    GlState::ForgetTexture();  // the font binds its own glyph textures
    GlState::SetTexture2D(false);
    GlState::SetDepthTest(true);
    GlState::SetBlend(blendWas);

    EndScreenProjection();
    return SizeOf(font->BBox(text.c_str()));
}

TextSize MeasureTextLine(const std::string& text, const std::string& fontName) {
    PagedTextureFont* font = FindFont(fontName);
    if (!font) return {};
    const TextSize size = SizeOf(font->BBox(text.c_str()));
    GlState::ForgetTexture();  // a glyph met for the first time binds its page
    return size;
}

bool PrepareFont(const std::string& fontName) {
    PagedTextureFont* font = FindFont(fontName);
    if (!font) return false;
    font->BBox("0");  // any glyph makes the first page
    GlState::ForgetTexture();
    return true;
}
