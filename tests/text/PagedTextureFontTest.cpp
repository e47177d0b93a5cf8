// The engine's paged texture font against FTGL's own texture font: the same
// glyphs in the same places, from small pages instead of one texture sized
// for the whole face.
#include <FTGL/ftgl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/Files.h"
#include "text/PagedTextureFont.h"

namespace {

class PagedFont : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)";
        ASSERT_TRUE(Platform::ReadWholeFile(kivtest::kGothic, &bytes));
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(reference.FaceSize(24, 72));
        reference.CharMap(FT_ENCODING_UNICODE);
        paged.reset(new PagedTextureFont(bytes.data(), bytes.size()));
        ASSERT_EQ(paged->Error(), 0);
        ASSERT_TRUE(paged->FaceSize(24, 72));
        paged->CharMap(FT_ENCODING_UNICODE);
    }

    // White text on black at window pixel (x, y) from the bottom-left,
    // turned and scaled about its pen position, as the game draws texts.
    static std::vector<unsigned char> Draw(FTFont& font, const std::wstring& text, float x, float y, float scale,
                                           float degrees) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0.0, kivtest::kWidth, 0.0, kivtest::kHeight, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(x, y, 0.0f);
        glRotatef(degrees, 0.0f, 0.0f, 1.0f);
        glScalef(scale, scale, 1.0f);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        font.Render(text.c_str());
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glFinish();
        return kivtest::ReadFrame();
    }

    // The largest difference of one channel between two frames.
    static int LargestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int largest = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
        return largest;
    }

    std::vector<unsigned char> bytes;
    FTTextureFont reference{kivtest::kGothic.c_str()};
    std::unique_ptr<PagedTextureFont> paged;
};

}  // namespace

TEST_F(PagedFont, DrawsWhatFtglsTextureFontDraws) {
    struct Case {
        const char* name;
        float x, y, scale, degrees;
        int tolerance;  // sampled between texels, rounding may differ by one
    };
    const Case cases[] = {
        {"one texel to a pixel", 40.0f, 600.0f, 1.0f, 0.0f, 0},
        {"scaled and turned", 40.5f, 300.25f, 1.7f, 12.0f, 1},
    };
    const std::wstring text = L"Tarnwick 0123 \xC2A4\xD30C\xC774\xB97C \xCC3E\xC544\xB77C!";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> expected = Draw(reference, text, c.x, c.y, c.scale, c.degrees);
        const std::vector<unsigned char> drawn = Draw(*paged, text, c.x, c.y, c.scale, c.degrees);
        EXPECT_GT(kivtest::FindInk(drawn).count, 500) << "the text shows";
        EXPECT_LE(LargestDifference(drawn, expected), c.tolerance);
    }
    EXPECT_EQ(paged->PageCount(), 1u);
}

// Hundreds of syllables fill page after page; each glyph keeps drawing from
// its own page, whatever texture was bound in between.
TEST_F(PagedFont, GlyphsSpreadOverPagesAndDrawFromTheirOwn) {
    std::wstring many;
    for (wchar_t syllable = 0xAC00; syllable < 0xAC00 + 900; ++syllable) many += syllable;
    Draw(*paged, many, 0.0f, 400.0f, 1.0f, 0.0f);
    ASSERT_GE(paged->PageCount(), 2u);
    const std::wstring sample = many.substr(many.size() - 6);  // all on the last page

    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    const std::vector<unsigned char> expected = Draw(reference, sample, 40.0f, 500.0f, 1.0f, 0.0f);
    Draw(*paged, sample, 40.0f, 500.0f, 1.0f, 0.0f);  // FTGL now takes its last page as bound
    glBindTexture(GL_TEXTURE_2D, other);
    const std::vector<unsigned char> drawn = Draw(*paged, sample, 40.0f, 500.0f, 1.0f, 0.0f);
    glDeleteTextures(1, &other);
    EXPECT_EQ(LargestDifference(drawn, expected), 0);
}
