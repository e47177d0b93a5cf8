/*
 * Tests CKivNumber: how a value becomes its text and digits, and, with the shared window, where
 * each digit's frame lands and what is drawn. The fixture writes ten solid digit pictures into its
 * throw-away folder and loads them through a scene with nothing of its own. Each drawing case sets
 * scale, place and value, draws one frame between BeginFrame and EndFrame, then checks frame
 * positions or read-back pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "draw/KivNumber.h"

namespace {

class NumberDraw : public ::testing::Test {
protected:
    // An assertion in SetUp stops the test before any GL call when the shared window failed to
    // open.
    void SetUp() override { ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)"; }

    // Ten digit pictures of the given width; digit 0 green, 1 red, the rest blue.
    std::vector<std::string> DigitPictures(int width) {
        std::vector<std::string> paths;
        for (int d = 0; d < 10; ++d) {
            const uint32_t colour = d == 0 ? 0x00FF00FF : (d == 1 ? 0xFF0000FF : 0x0000FFFF);
            // The width is in the file name, so each width gets its own ten files and a repeated
            // width writes the same files again.
            paths.push_back(dir / ("w" + std::to_string(width) + "_" + std::to_string(d) + ".png"));
            EXPECT_TRUE(kivtest::WriteSolidPng(paths.back(), width, 20, colour));
        }
        return paths;
    }

    kivtest::TempDir dir;
    kivtest::TestScene scene;
};

}  // namespace

TEST(Number, SetValueSplitsIntoDigitsMostSignificantFirst) {
    struct Case {
        int value;
        std::string text;
        std::vector<int> digits;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit in an int; it
    // too shows 0.
    const Case cases[] = {
        {0, "0", {0}},
        {7, "7", {7}},
        {407, "407", {4, 0, 7}},
        {1000, "1000", {1, 0, 0, 0}},
        {2147483647, "2147483647", {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}},
        // No picture shows a minus sign: below zero the number shows 0.
        {-5, "0", {0}},
        {-2147483647 - 1, "0", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CKivNumber number(10);
        number.SetValue(c.value);
        EXPECT_EQ(number.GetValueText(), c.text);
        std::vector<int> digits;
        // Place 0 is read first, so the list matches only when place 0 holds the leading digit.
        for (int p = 0; p < number.GetDigitCount(); ++p) digits.push_back(number.GetDigit(p));
        EXPECT_EQ(digits, c.digits);
        number.ReleaseFrames();
    }
}

TEST_F(NumberDraw, PlacesFollowTheWholeUnitWidthOfThePreviousDigit) {
    struct Case {
        int pictureWidth;
        float scale;
        float advance;
    };
    // 20 * 1.53 = 30.6 truncates to 30; a 21-pixel picture counts as 20.
    const Case cases[] = {{20, 1.5f, 30}, {20, 1.53f, 30}, {21, 1.0f, 20}, {21, 1.5f, 30}, {20, 1.0f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pictureWidth) + " px at scale " + std::to_string(c.scale));
        CKivNumber number(10);
        ASSERT_TRUE(number.LoadFrames(&scene, DigitPictures(c.pictureWidth)));
        // A y scale of -1 is not positive, so y follows x (see the Plane SetScale test).
        number.SetScale(c.scale, -1.0f);
        number.SetPosition(-50.0f, 10.0f, 0.0f);
        number.SetValue(10);
        kivtest::BeginFrame();
        number.Draw();
        kivtest::EndFrame();
        // For value 10, frame 1 holds the leading digit at the number's own x and frame 0 sits one
        // advance to its right.
        EXPECT_FLOAT_EQ(number.GetFrame(1)->GetPosition().x, -50.0f);
        EXPECT_FLOAT_EQ(number.GetFrame(0)->GetPosition().x - number.GetFrame(1)->GetPosition().x, c.advance);
        EXPECT_FLOAT_EQ(number.GetFrame(0)->GetPosition().y, 10.0f);
        number.ReleaseFrames();
    }
}

TEST_F(NumberDraw, RepeatedDigitsAreDrawnOncePerPlace) {
    enum Ink { Red, Green, None };
    struct Case {
        bool manualLayout;
        Ink places[5];  // what is seen at x = 100, 120, 140, 160, 180
    };
    const Case cases[] = {
        {false, {Red, Green, Green, Green, None}},
        // Manual layout leaves every frame at the number's own position.
        {true, {Green, None, None, None, None}},
    };
    const std::vector<std::string> pictures = DigitPictures(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manualLayout ? "manual layout" : "laid out");
        CKivNumber number(10);
        ASSERT_TRUE(number.LoadFrames(&scene, pictures));
        number.SetScreenSpace(true);
        number.SetPosition(100.0f, 100.0f);
        number.manualLayout = c.manualLayout;
        // 1000 shows one 1 and three 0s, so the green at 120, 140 and 160 comes from three draws
        // of the one 0 frame.
        number.SetValue(1000);
        kivtest::BeginFrame();
        number.Draw();
        kivtest::EndFrame();
        const int rgb[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 0}};
        for (int p = 0; p < 5; ++p) {
            // Screen y counts from the top and read-back rows from the bottom, so row kHeight -
            // 100 is screen y 100.
            const kivtest::Rgba seen = kivtest::ReadPixel(100 + 20 * p, kivtest::kHeight - 100);
            const int* e = rgb[c.places[p]];
            EXPECT_TRUE(kivtest::Near(seen, e[0], e[1], e[2])) << "place " << p << " " << kivtest::Describe(seen);
        }
        number.ReleaseFrames();
    }
}
