/*
 * Tests TextureStore: loading PNG files into GL textures, half sizes, entries, decode counts and
 * release. Every PngSuite file goes through a clamped store and a repeating store. The repeating
 * texture's texels must match the table checksum, and the clamped texture must hold only a box of
 * them, placed through the entry's TextureLook. Bad files must return -1, leave the store and the
 * out-parameters as they were, and print a line on stderr only for files that exist. A repeated
 * path must reuse the first texture. A scene store must stay apart from the global store.
 * HeaderSize and TexelsOf read sizes and texels back without going through the loader.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "PngSuiteTable.h"
#include "draw/TextureRecycler.h"
#include "draw/TextureStore.h"

namespace {

// Used as a wrap and filter that differ from KIV_GL_CLAMP and KIV_GL_LINEAR.
constexpr int kGlRepeat = 0x2901, kGlNearest = 0x2600;
// Preset into the half-size outputs so a failed load can be seen to leave them unwritten.
constexpr int kUntouched = -12345;

class TextureStoreTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp ends the test before any GL call, since every case needs a current
    // context.
    void SetUp() override { ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)"; }
    kivtest::TempDir dir;
};

// The size in the IHDR chunk, read independently of the loader under test.
bool HeaderSize(const std::string& path, int* width, int* height) {
    std::ifstream file(path, std::ios::binary);
    // The first 24 bytes are the 8-byte signature, the IHDR length and type, then width at offset
    // 16 and height at offset 20.
    unsigned char b[24] = {};
    if (!file.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    // PNG stores integers big-endian, so the first byte is the most significant.
    auto be32 = [](const unsigned char* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; };
    *width = be32(b + 16);
    *height = be32(b + 20);
    return true;
}

// The texels of a texture, bottom row first, and its size.
std::vector<unsigned char> TexelsOf(GLuint texture, int* size) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size[0]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size[1]);
    // The buffer is sized from the level-0 size just queried, at 4 bytes a texel.
    std::vector<unsigned char> texels(static_cast<size_t>(size[0]) * size[1] * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

}  // namespace

TEST_F(TextureStoreTest, PngSuiteLoadsValidFilesAtTheirSizeAndRefusesCorruptOnes) {
    const std::string folder = TARNWICK_SOURCE_DIR "/tests/testdata/pngsuite";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png") files.push_back(entry.path().filename().string());
    // Sorting gives a fixed order across platforms; directory_iterator order is unspecified.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 175u) << folder;

    // A repeating texture keeps every texel; one clamped to its edges only
    // those a sample can reach (see TexturePicture), here in a texture of its
    // own rather than a page.
    const kivtest::NoPages noPages;
    TextureStore store, repeating;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string path = folder + "/" + file;
        // Suite files whose names begin with 'x' are the corrupt ones that must be refused.
        const bool corrupt = file[0] == 'x';
        int halfWidth = kUntouched, halfHeight = kUntouched;
        // Count is taken before the load so that a refusal can be seen to add nothing.
        const size_t count = store.Count();
        const int name = store.Load(path, KIV_GL_CLAMP, KIV_GL_LINEAR, &halfWidth, &halfHeight, false);
        if (corrupt) {
            EXPECT_EQ(name, -1);
            EXPECT_EQ(store.Count(), count);
            EXPECT_EQ(store.Find(path), nullptr);
            EXPECT_EQ(halfWidth, kUntouched);
            EXPECT_EQ(halfHeight, kUntouched);
            continue;
        }
        int width = 0, height = 0;
        ASSERT_TRUE(HeaderSize(path, &width, &height));
        EXPECT_GT(name, 0);
        // Half sizes use integer division, so 101 x 75 gives 50 and 37.
        EXPECT_EQ(halfWidth, width / 2);
        EXPECT_EQ(halfHeight, height / 2);
        const TextureEntry* entry = store.Find(path);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->width, width);
        EXPECT_EQ(entry->height, height);
        const TextureLook& look = entry->look;

        // The repeating texture holds the decoded pixels as they are, bottom row first.
        const int whole = repeating.Load(path, kGlRepeat, KIV_GL_LINEAR, &halfWidth, &halfHeight, false);
        ASSERT_GT(whole, 0);
        const auto row = std::find_if(std::begin(kivtest::kPngSuite), std::end(kivtest::kPngSuite),
                                      [&](const kivtest::PngSuiteRow& r) { return file == r.file; });
        ASSERT_NE(row, std::end(kivtest::kPngSuite));
        int texels[2] = {};
        std::vector<unsigned char> pixels = TexelsOf(static_cast<GLuint>(whole), texels);
        // A picture of a single colour is uploaded as a 1 x 1 texture.
        if (look.pureColour) {
            // One colour goes up as one texel of it.
            EXPECT_EQ(texels[0] * texels[1], 1);
            pixels.resize(size_t(width) * height * 4);
            // The buffer is widened to width x height texels by copying the first texel, so the
            // table checksum applies; for width 2 and height 1, bytes 4..7 repeat bytes 0..3.
            for (size_t i = 4; i < pixels.size(); ++i) pixels[i] = pixels[i % 4];
        } else {
            EXPECT_EQ(texels[0], width);
            EXPECT_EQ(texels[1], height);
        }
        EXPECT_EQ(kivtest::PixelChecksum(pixels.data(), pixels.size()), row->checksum);
        // A single-colour picture has no trimmed box to check.
        if (look.pureColour) continue;

        // The clamped one: a box of those texels, the picture's coordinates
        // mapped onto it, and alpha 0 everywhere outside it.
        int kept[2] = {};
        const std::vector<unsigned char> box = TexelsOf(static_cast<GLuint>(name), kept);
        int from[2] = {};
        const int size[2] = {width, height};
        for (int i = 0; i < 2; ++i) {
            // The box starts at -texOffset x kept texels. For example, a 10-texel box from column
            // 3 of a 16-wide picture gives texOffset -0.3 and texScale 1.6, so from = 3 and 1.6 x
            // 10 = 16.
            from[i] = static_cast<int>(std::lround(-look.texOffset[i] * static_cast<float>(kept[i])));
            ASSERT_GE(from[i], 0);
            // The box must lie wholly inside the picture.
            ASSERT_LE(from[i] + kept[i], size[i]);
            EXPECT_FLOAT_EQ(look.texScale[i] * static_cast<float>(kept[i]), static_cast<float>(size[i]));
        }
        if (look.opaque) {
            // An opaque picture loses no texel, so its box is the whole picture.
            EXPECT_TRUE(kept[0] == width && kept[1] == height);
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* texel = &pixels[(size_t(y) * width + x) * 4];
                const int bx = x - from[0], by = y - from[1];
                // Texels outside the box must be fully transparent in the decoded picture; texels
                // inside must match the box exactly.
                if (bx < 0 || by < 0 || bx >= kept[0] || by >= kept[1]) {
                    ASSERT_EQ(texel[3], 0) << "cut away at " << x << ", " << y;
                    continue;
                }
                ASSERT_TRUE(std::equal(texel, texel + 4, &box[(size_t(by) * kept[0] + bx) * 4]))
                    << "kept at " << x << ", " << y;
            }
    }
    // Releasing first means the GL error check also covers the deletes.
    store.ReleaseAll();
    repeating.ReleaseAll();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST_F(TextureStoreTest, BadFilesGiveMinusOneAndNothingElse) {
    // A folder with a .png name and an empty file must both fail without output.
    std::filesystem::create_directory(dir / "folder.png");
    { std::ofstream empty(dir / "empty.png"); }
    // A well-formed header announcing 60000 x 60000, which would make the
    // decoder allocate gigabytes before it notices the data is missing.
    std::vector<unsigned char> forged = kivtest::png::Signature();
    kivtest::png::Chunk(forged, "IHDR", kivtest::png::Header(60000, 60000));
    // The same IDAT bytes as in PngImageTest; the oversized header must stop the load before they
    // matter.
    kivtest::png::Chunk(forged, "IDAT", {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01});
    kivtest::png::Chunk(forged, "IEND", {});
    ASSERT_TRUE(kivtest::png::WriteBytes(dir / "giant.png", forged));

    ASSERT_TRUE(kivtest::png::WriteBytes(dir / "text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', '\n'}));
    ASSERT_TRUE(kivtest::png::WriteBytes(dir / "photo.png", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'}));

    // A file that is there but is no usable picture is named on stderr once;
    // a missing one, a folder or an empty file say nothing.
    const struct {
        const char* file;
        int stderrLines;
    } cases[] = {{"missing.png", 0}, {"folder.png", 0}, {"empty.png", 0},
                 {"giant.png", 1},   {"text.png", 1},   {"photo.png", 1}};
    // The global store lasts across tests, so its count and decode count are read again for each
    // case.
    TextureStore& store = GlobalTextureStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = c.file;
        const size_t count = store.Count();
        const int decodes = store.DecodeCount();
        int halfWidth = kUntouched, halfHeight = kUntouched;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(LoadTexture(dir / file, KIV_GL_CLAMP, KIV_GL_LINEAR, &halfWidth, &halfHeight, false), -1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Each message ends with a newline, so counting newlines counts lines.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.stderrLines) << said;
        if (c.stderrLines) {
            // The message must name the file.
            EXPECT_NE(said.find(file), std::string::npos) << said;
        }
        EXPECT_EQ(halfWidth, kUntouched);
        EXPECT_EQ(halfHeight, kUntouched);
        EXPECT_EQ(store.Count(), count);
        // A refused file leaves DecodeCount unchanged, even when its bytes were read.
        EXPECT_EQ(store.DecodeCount(), decodes);
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
        // Asked quietly, the same file is refused without a word.
        ::testing::internal::CaptureStderr();
        // The last argument asks for a quiet load, which must print nothing at all.
        EXPECT_EQ(LoadTexture(dir / file, KIV_GL_CLAMP, KIV_GL_LINEAR, &halfWidth, &halfHeight, true), -1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(TextureStoreTest, RepeatedPathReturnsTheFirstTextureDecodedOnce) {
    const std::string path = dir / "once.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(path, 101, 75, 0xFF0000FF));
    TextureStore store;
    int hw = 0, hh = 0;
    const int first = store.Load(path, KIV_GL_CLAMP, KIV_GL_LINEAR, &hw, &hh, false);
    ASSERT_GT(first, 0);
    EXPECT_EQ(hw, 50);
    EXPECT_EQ(hh, 37);

    int hw2 = 0, hh2 = 0;
    // The second request, with other wrap and filter, gets the first name back without a second
    // decode.
    EXPECT_EQ(store.Load(path, kGlRepeat, kGlNearest, &hw2, &hh2, false), first);
    EXPECT_EQ(hw2, 50);
    EXPECT_EQ(hh2, 37);
    EXPECT_EQ(store.DecodeCount(), 1);
    EXPECT_EQ(store.Count(), 1u);

    // The first request decided wrap and filter; clamping stays at the edge.
    const TextureEntry* entry = store.Find(path);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->wrap, KIV_GL_CLAMP);
    EXPECT_EQ(entry->filter, KIV_GL_LINEAR);
    GLint wrap = 0, filter = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(first));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    // KIV_GL_CLAMP shows up in GL as GL_CLAMP_TO_EDGE.
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(filter, GL_LINEAR);
    store.ReleaseAll();
}

TEST_F(TextureStoreTest, SceneStoreIsSeparateFromTheGlobalStore) {
    const std::string path = dir / "shared.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(path, 16, 16, 0x00FF00FF));
    kivtest::TestScene scene;
    int hw = 0, hh = 0;
    const int global = LoadTexture(path, KIV_GL_CLAMP, KIV_GL_LINEAR, &hw, &hh, false);
    const int local = scene.LoadSceneTexture(path, KIV_GL_CLAMP, KIV_GL_LINEAR, &hw, &hh, false);
    ASSERT_GT(global, 0);
    ASSERT_GT(local, 0);
    // The same path gives two textures, one owned by each store.
    EXPECT_NE(global, local);

    scene.ReleaseSceneTextures();
    EXPECT_EQ(scene.GetTextureStore().Count(), 0u);
    // The scene's texture waits for the next scene; the global one stays the global store's.
    EXPECT_EQ(TextureRecycler::Instance().KeptName(path, KIV_GL_CLAMP, KIV_GL_LINEAR), static_cast<unsigned>(local));
    // Releasing the scene must neither delete the global texture nor remove its entry.
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(global)));
    EXPECT_NE(GlobalTextureStore().Find(path), nullptr);
}
