/*
 * Tests PngImage, which decodes a PNG file or memory buffer into RGBA bytes stored bottom row
 * first, and its static SaveRgbBottomUp writer. Each PngSuite file is checked against its row in
 * PngSuiteTable.h by size and pixel checksum, and a row of width 0 marks a file that must be
 * refused. Files forged from a chosen IHDR probe the side limit kMaxSide and the decoded-size
 * budget. Each refusal must leave the image empty, with an Error() that starts with the expected
 * reason. A picture saved from RGB bytes must load back with the same bytes and alpha 255.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "PngSuiteTable.h"
#include "draw/PngImage.h"

namespace {

namespace png = kivtest::png;
using Bytes = std::vector<unsigned char>;

// TARNWICK_SOURCE_DIR must expand to a string literal, because it is joined to the path by literal
// concatenation.
const std::string kSuite = TARNWICK_SOURCE_DIR "/tests/testdata/pngsuite";

// If the file cannot be opened, both iterators compare equal at once and the result is an empty
// vector.
Bytes ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A PNG with the given IHDR fields and one IDAT holding `idat` (not
// necessarily valid data: the limits are checked before it is read).
Bytes Forged(uint32_t width, uint32_t height, unsigned char bitDepth, unsigned char colourType, const Bytes& idat) {
    Bytes ihdr = png::Header(width, height);
    // Bytes 8 and 9 of the IHDR data are bit depth and colour type, which follow the two 4-byte
    // sides.
    ihdr[8] = bitDepth;
    ihdr[9] = colourType;
    Bytes file = png::Signature();
    png::Chunk(file, "IHDR", ihdr);
    png::Chunk(file, "IDAT", idat);
    png::Chunk(file, "IEND", {});
    return file;
}

// Passed as the IDAT payload of forged files; each forged case must be refused on its header
// before this data is read.
const Bytes kEmptyDeflate = {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01};

}  // namespace

TEST(PngImage, PngSuiteDecodesToTheTable) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite))
        if (entry.path().extension() == ".png") ++files;
    // Counting the folder first means that a suite file added without a table row fails here, not
    // silently.
    ASSERT_EQ(files, std::size(kivtest::kPngSuite)) << "a suite file without a row";

    PngImage image;
    for (const kivtest::PngSuiteRow& row : kivtest::kPngSuite) {
        SCOPED_TRACE(row.file);
        const bool loaded = image.LoadFile(kSuite + "/" + row.file);
        // A width of 0 marks a file the decoder must refuse, and no pixels may remain from the
        // previous successful load.
        if (row.width == 0) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(image.Empty());
            EXPECT_EQ(image.Pixels(), nullptr);
            EXPECT_FALSE(image.Error().empty());
            continue;
        }
        ASSERT_TRUE(loaded) << image.Error();
        EXPECT_EQ(image.Width(), row.width);
        EXPECT_EQ(image.Height(), row.height);
        // The checksum covers width x height x 4 RGBA bytes; the size_t cast keeps the product out
        // of int range.
        EXPECT_EQ(kivtest::PixelChecksum(image.Pixels(), size_t(row.width) * row.height * 4), row.checksum);
        EXPECT_TRUE(image.Error().empty());
    }
}

TEST(PngImage, RowsAreStoredBottomFirst) {
    kivtest::TempDir dir;
    // Top row red then green; bottom row blue then half-transparent white.
    const std::string path = dir / "corners.png";
    ASSERT_TRUE(kivtest::WritePng(path, 2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF80}));
    PngImage image;
    ASSERT_TRUE(image.LoadFile(path)) << image.Error();
    // Bottom row first: blue (0,0,255,255) and the half-transparent white (alpha 128) come before
    // red and green.
    const Bytes expected = {0, 0, 255, 255, 255, 255, 255, 128, 255, 0, 0, 255, 0, 255, 0, 255};
    EXPECT_EQ(Bytes(image.Pixels(), image.Pixels() + 16), expected);
}

TEST(PngImage, RefusedInputsLeaveTheImageEmpty) {
    const Bytes valid = ReadAll(kSuite + "/basn6a08.png");
    ASSERT_GT(valid.size(), 100u);
    Bytes badCrc = valid;
    badCrc[valid.size() - 20] ^= 0x01;  // inside the last IDAT: its CRC no longer matches
    Bytes tooWide = Forged(PngImage::kMaxSide + 1, 1, 8, 6, kEmptyDeflate);
    Bytes tooTall = Forged(1, PngImage::kMaxSide + 1, 8, 6, kEmptyDeflate);
    Bytes giant = Forged(60000, 60000, 8, 6, kEmptyDeflate);
    // Sides within the limit, but more than the decoded-size budget.
    Bytes overBudget = Forged(4097, 4096, 8, 6, kEmptyDeflate);
    Bytes wideOverBudget = Forged(2049, 4096, 16, 6, kEmptyDeflate);  // 8 bytes a pixel while decoding
    // Dropping the last 12 bytes removes the IEND chunk: length, type and CRC, with no data.
    Bytes noEnd(valid.begin(), valid.end() - 12);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;  // the start of Error()
    } cases[] = {
        {"nothing", {}, "not a PNG"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\n'}, "not a PNG"},
        {"jpeg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01}, "not a PNG"},
        {"bmp", Bytes{'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0}, "not a PNG"},
        {"signature only", png::Signature(), "truncated"},
        {"no IEND", noEnd, "truncated"},
        {"bad IDAT checksum", badCrc, "bad"},
        {"side above the limit", tooWide, "bad or oversized header"},
        {"height above the limit", tooTall, "bad or oversized header"},
        {"60000 x 60000", giant, "bad or oversized header"},
        {"over the budget", overBudget, "picture too large"},
        {"16-bit over the budget", wideOverBudget, "picture too large"},
    };
    PngImage image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid load before each case shows that a failed load clears a picture already held,
        // rather than leaving it.
        ASSERT_TRUE(image.LoadMemory(valid.data(), valid.size()));
        EXPECT_FALSE(image.LoadMemory(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(image.Empty());
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
        EXPECT_EQ(image.Pixels(), nullptr);
        // rfind with position 0 matches only at the start, so this is a prefix test on Error().
        EXPECT_EQ(image.Error().rfind(c.reason, 0), 0u) << image.Error();
    }
    // No part of a file short of its last byte decodes.
    for (size_t cut = 0; cut < valid.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(image.LoadMemory(valid.data(), cut));
        EXPECT_TRUE(image.Empty());
    }
}

TEST(PngImage, LargestSideDecodes) {
    kivtest::TempDir dir;
    const std::string path = dir / "strip.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(path, PngImage::kMaxSide, 1, 0x10203040));
    PngImage image;
    ASSERT_TRUE(image.LoadFile(path)) << image.Error();
    EXPECT_EQ(image.Width(), PngImage::kMaxSide);
    EXPECT_EQ(image.Height(), 1);
    // The last pixel of the one-row strip starts at (kMaxSide - 1) * 4.
    const unsigned char* last = image.Pixels() + (PngImage::kMaxSide - 1) * 4;
    EXPECT_EQ(Bytes(last, last + 4), (Bytes{0x10, 0x20, 0x30, 0x40}));
}

TEST(PngImage, SavedPictureDecodesToTheSamePixels) {
    kivtest::TempDir dir;
    const int width = 7, height = 5;
    Bytes rgb(size_t(width) * height * 3);
    // The values wrap modulo 256 and vary between neighbours, for example byte 0 = 11 and byte 1 =
    // 48.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i * 37 + 11);
    const std::string path = dir / "shot.png";
    ASSERT_TRUE(PngImage::SaveRgbBottomUp(path, width, height, rgb.data()));

    PngImage image;
    ASSERT_TRUE(image.LoadFile(path)) << image.Error();
    ASSERT_EQ(image.Width(), width);
    ASSERT_EQ(image.Height(), height);
    for (size_t p = 0; p < size_t(width) * height; ++p) {
        SCOPED_TRACE(p);
        // Rows are bottom first both in the saved input and in Pixels(), so pixel p maps straight
        // to rgb[p*3..p*3+2].
        EXPECT_EQ(Bytes(image.Pixels() + p * 4, image.Pixels() + p * 4 + 4),
                  (Bytes{rgb[p * 3], rgb[p * 3 + 1], rgb[p * 3 + 2], 255}));
    }

    // A zero side, null data and an unwritable folder must each return false.
    EXPECT_FALSE(PngImage::SaveRgbBottomUp(dir / "none.png", 0, 5, rgb.data()));
    EXPECT_FALSE(PngImage::SaveRgbBottomUp(dir / "none.png", 7, 5, nullptr));
    EXPECT_FALSE(PngImage::SaveRgbBottomUp(dir / "missing-folder/shot.png", width, height, rgb.data()));
    // The two refusals aimed at none.png must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}
