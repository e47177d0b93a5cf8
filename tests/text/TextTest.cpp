/*
 * Tests the text object: how SetText splits a string into positioned lines, its defaults, and how
 * drawing places ink, picks Unicode glyphs, restores GL state and keeps its colour within a scene
 * pass. Tests in the Text suite need no loaded font and use an unknown name. TextDraw loads the
 * Gothic face under kFont in SetUp and unloads it in TearDown, so each test starts with a fresh
 * load. Drawn frames are read back and searched for bright pixels with FindInk.
 */
#include <FTGL/ftgl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "text/FontTable.h"
#include "text/KivText.h"

namespace {

const char* kFont = "tkGothic";

class TextDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)";
        ASSERT_TRUE(LoadFont(kivtest::kGothic, 24, kFont));
    }
    void TearDown() override { UnloadFont(kFont); }

    // Draws a white text alone on a black frame and returns the frame.
    std::vector<unsigned char> DrawAlone(const std::string& value, float x, float y) {
        CKivText text(kFont, value, 0, 5);
        text.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        text.SetPosition(x, y);
        kivtest::BeginFrame();
        text.Draw();
        kivtest::EndFrame();
        return kivtest::ReadFrame();
    }
};

}  // namespace

TEST(Text, SetTextMakesOneLinePerPieceAtThePenPosition) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        Lines lines;
    };
    // An empty string gives no lines and a trailing newline adds no empty line, but an empty piece
    // between two newlines is kept. Every line starts at the pen position.
    const Case cases[] = {
        {"Level 1", {"Level 1"}},
        {"first\nsecond", {"first", "second"}},
        {"", {}},
        {"trailing\n", {"trailing"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\xEB\xA0\x88\xEB\xB2\xA8", {"\xEB\xA0\x88\xEB\xB2\xA8"}},  // "레벨"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An unknown font is enough here, because only the split and the positions are checked,
        // not glyph sizes.
        CKivText text("tkNoSuchFont", "NULL", 0, 5);
        text.SetPosition(10.0f, 20.0f);
        text.SetText(c.text);
        EXPECT_EQ(text.GetText(), c.text);
        Lines bytes;
        for (const TextLine& line : text.GetLines()) {
            bytes.push_back(line.bytes);
            EXPECT_EQ(line.x, 10.0f);
            EXPECT_EQ(line.y, 20.0f);
        }
        EXPECT_EQ(bytes, c.lines);
    }
}

TEST(Text, DefaultsAndWideLines) {
    CKivText text;
    // A default text holds the literal string NULL rather than an empty string.
    EXPECT_EQ(text.GetText(), "NULL");
    EXPECT_EQ(text.GetFontName(), "\xEC\x9C\xBC\xEB\x9C\xB8\xEC\xB2\xB4");  // "으뜸체"
    EXPECT_FALSE(text.IsViewTested());
    EXPECT_EQ(text.GetColour(), Colour(0.0f, 0.0f, 0.0f, 1.0f));
    text.SetText("\xEB\xA0\x88\xEB\xB2\xA8 1");
    ASSERT_EQ(text.GetLines().size(), 1u);
    // The wide form holds one wchar_t per character decoded from the UTF-8 bytes, so the two
    // three-byte characters become two elements, followed by the space and the digit.
    EXPECT_EQ(text.GetLines()[0].wide, (std::wstring{wchar_t(0xB808), wchar_t(0xBCA8), L' ', L'1'}));
}

TEST_F(TextDraw, MovingATextLaysItOutAgain) {
    CKivText text(kFont, "one\ntwo", 0, 5);
    text.SetPosition(Vec2(30.0f, 40.0f));
    for (const TextLine& line : text.GetLines()) {
        EXPECT_EQ(line.x, 30.0f);
        EXPECT_EQ(line.y, 40.0f);
        EXPECT_GT(line.width, 0.0f);
        EXPECT_GT(line.height, 0.0f);
    }
}

TEST_F(TextDraw, FirstBaselineSitsAtThePenPosition) {
    // Nanum's capitals dip about a pixel below the baseline, so the ink is
    // predicted from the face's own outline box: a row or column counts as
    // ink once the glyph covers at least half of it.
    FTTextureFont face(kivtest::kGothic.c_str());
    ASSERT_TRUE(face.FaceSize(24, 72));
    const FTBBox box = face.BBox("H");
    const int baseline = kivtest::kHeight - 20;  // 748 from the bottom
    // Half-coverage rule: with the lower edge at about -1, 748 - 1 - 0.5 = 746.5, which rounds up
    // to row 747, the first row the glyph covers by at least half.
    const int firstRow = static_cast<int>(std::ceil(baseline + box.Lower().Yf() - 0.5f));
    const int firstColumn = static_cast<int>(std::ceil(10 + box.Lower().Xf() - 0.5f));
    ASSERT_NEAR(box.Lower().Yf(), -1.0f, 0.1f);

    const kivtest::InkBox ink = kivtest::FindInk(DrawAlone("H", 10.0f, 20.0f));
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.minY, firstRow);
    EXPECT_EQ(ink.minX, firstColumn);
    // The top row uses floor because the same half-coverage rule applies at the upper edge.
    EXPECT_EQ(ink.maxY, static_cast<int>(std::floor(baseline + box.Upper().Yf() - 0.5f)));
}

TEST_F(TextDraw, KoreanGlyphsRenderThroughTheUnicodeMap) {
    // An unmapped face draws every character as the same box; real glyphs differ.
    const kivtest::InkBox ga = kivtest::FindInk(DrawAlone("\xEA\xB0\x80", 100.0f, 100.0f));  // "가"
    const std::vector<unsigned char> gaFrame = kivtest::ReadFrame();
    const kivtest::InkBox na = kivtest::FindInk(DrawAlone("\xEB\x82\x98", 100.0f, 100.0f));  // "나"
    const std::vector<unsigned char> naFrame = kivtest::ReadFrame();
    EXPECT_GT(ga.count, 40);
    EXPECT_GT(na.count, 40);
    // Comparing whole frames tells the two glyphs apart even if their ink counts or boxes happened
    // to match.
    EXPECT_NE(gaFrame, naFrame);
    EXPECT_GT(MeasureTextLine("\xEA\xB0\x80\xEB\x82\x98", kFont).width, 30.0f);
}

TEST_F(TextDraw, DrawRestoresGlStateAndMatrixStacks) {
    CKivText text(kFont, "State\nkept", 0, 5);
    text.SetPosition(100.0f, 100.0f);
    // A negative y scale and a rotation give Draw real transforms to undo. Both blend settings are
    // tried, so Draw must restore whichever state it found.
    text.SetScale(1.5f, -1.0f);
    text.SetRotationZ(15.0f);
    for (bool blend : {false, true}) {
        SCOPED_TRACE(blend ? "blend on" : "blend off");
        kivtest::BeginFrame();
        if (blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        const kivtest::GlState before = kivtest::GlState::Capture();
        text.Draw();
        kivtest::ExpectStateRestored(before, kivtest::GlState::Capture(), blend);
        kivtest::EndFrame();
    }
}

// In a scene's pass the planes before a text are drawn when the text is; the
// text still shows in its own colour, not in the last plane's.
TEST_F(TextDraw, AfterPlanesInAPassATextKeepsItsColour) {
    kivtest::TestScene scene;
    auto* plane = new CKivPlane(Vec2(-300.0f, -200.0f), Vec2(60.0f, 60.0f));
    plane->SetColour(1.0f, 0.0f, 0.0f, 1.0f);
    scene.AddObject(10, "plane", plane);  // drawn first
    auto* text = new CKivText(kFont, "HHH", 0, 5);
    text->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    text->SetPosition(200.0f, 200.0f);
    scene.AddObject(0, "text", text);
    kivtest::BeginFrame();
    scene.Draw(nullptr);
    kivtest::EndFrame();
    const std::vector<unsigned char> frame = kivtest::ReadFrame();
    int white = 0, red = 0;
    for (size_t i = 0; i < frame.size(); i += 4) {
        white += frame[i] > 200 && frame[i + 1] > 200 && frame[i + 2] > 200;
        red += frame[i] > 200 && frame[i + 1] < 50 && frame[i + 2] < 50;
    }
    EXPECT_GT(white, 40) << "the text's ink in white";
    EXPECT_GT(red, 1000) << "the plane";
    scene.ReleaseAll();
}
