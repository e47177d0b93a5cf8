// Scene stores hand their textures on to the next scene through the recycler:
// a picture the next scene loads again is not decoded again, and what the
// stores promise (sizes, names, separation from the global store, release)
// stays as it was.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "draw/TextureRecycler.h"
#include "draw/TextureStore.h"

namespace {

constexpr int kGlRepeat = 0x2901, kGlNearest = 0x2600;
constexpr int kUntouched = -12345;

class TextureRecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kivtest::WorldReady()) << "no GL context (run under xvfb-run)";
        TextureRecycler::Instance().Clear();
    }
    void TearDown() override { TextureRecycler::Instance().Clear(); }
    kivtest::TempDir dir;
};

// Four quadrants of different colours, so a copy that loses or flips rows shows.
std::vector<uint32_t> Quadrants(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            pixels[static_cast<size_t>(y) * width + x] =
                right ? (bottom ? 0x2040C0FFu : 0xC02040FFu) : (bottom ? 0x40C020FFu : 0xFFFFFF80u);
        }
    return pixels;
}

std::vector<unsigned char> TexturePixels(unsigned name, int width, int height) {
    int size[2] = {};
    std::vector<unsigned char> pixels = kivtest::PictureTexels(name, size);
    EXPECT_TRUE(size[0] == width && size[1] == height);
    return pixels;
}

struct Sampling {
    int wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;
};

Sampling SamplingOf(unsigned name) {
    Sampling s;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s.wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &s.wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &s.minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &s.magFilter);
    return s;
}

int Load(kivtest::TestScene& scene, const std::string& path, int* hw, int* hh, int wrap = KIV_GL_CLAMP,
         int filter = KIV_GL_LINEAR) {
    return scene.LoadSceneTexture(path, wrap, filter, hw, hh, false);
}

}  // namespace

// One scene loads a 101 x 75 picture and is released; then, after something
// happens to the file or with other settings, a second scene loads the path.
TEST_F(TextureRecycleTest, SecondSceneTakesThePictureOnlyWhenNothingChanged) {
    enum class Between { Nothing, Rewritten, Removed, Touched };
    struct Case {
        const char* what;
        Between between;
        int wrap, filter;           // of the second scene's request
        int decodes;                // by the second scene
        int halfWidth, halfHeight;  // -1: the load fails
        bool recycled;              // the second scene got the kept texture
    };
    const Case cases[] = {
        {"same file, same settings", Between::Nothing, KIV_GL_CLAMP, KIV_GL_LINEAR, 0, 50, 37, true},
        {"other wrap and filter: decided afresh", Between::Nothing, kGlRepeat, kGlNearest, 1, 50, 37, false},
        {"file rewritten at another size", Between::Rewritten, KIV_GL_CLAMP, KIV_GL_LINEAR, 1, 20, 10, false},
        {"file touched", Between::Touched, KIV_GL_CLAMP, KIV_GL_LINEAR, 1, 50, 37, false},
        {"file removed", Between::Removed, KIV_GL_CLAMP, KIV_GL_LINEAR, 0, -1, -1, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / ("pic" + std::to_string(index++) + ".png");
        ASSERT_TRUE(kivtest::WritePng(path, 101, 75, Quadrants(101, 75)));

        kivtest::TestScene first;
        int hw = 0, hh = 0;
        const int firstName = Load(first, path, &hw, &hh);
        ASSERT_GT(firstName, 0);
        const std::vector<unsigned char> firstPixels = TexturePixels(static_cast<unsigned>(firstName), 101, 75);
        first.ReleaseSceneTextures();
        EXPECT_EQ(first.GetTextureStore().Count(), 0u);
        EXPECT_EQ(first.GetTextureStore().Find(path), nullptr);
        const unsigned kept = TextureRecycler::Instance().KeptName(path, KIV_GL_CLAMP, KIV_GL_LINEAR);
        EXPECT_EQ(kept, static_cast<unsigned>(firstName)) << "the store's own texture, handed over, not copied";
        ASSERT_TRUE(glIsTexture(kept));

        if (c.between == Between::Rewritten) {
            ASSERT_TRUE(kivtest::WriteSolidPng(path, 40, 20, 0x0000FFFF));
        } else if (c.between == Between::Removed) {
            std::filesystem::remove(path);
        } else if (c.between == Between::Touched) {
            std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
        }

        kivtest::TestScene second;
        int hw2 = kUntouched, hh2 = kUntouched;
        const int name = Load(second, path, &hw2, &hh2, c.wrap, c.filter);
        const TextureStore& store = second.GetTextureStore();
        EXPECT_EQ(store.DecodeCount(), c.decodes);
        if (c.halfWidth < 0) {
            EXPECT_EQ(name, -1);
            EXPECT_EQ(hw2, kUntouched);
            EXPECT_EQ(hh2, kUntouched);
            EXPECT_EQ(store.Count(), 0u);
            EXPECT_EQ(store.Find(path), nullptr);
            second.ReleaseSceneTextures();
            EXPECT_TRUE(glIsTexture(kept)) << "a store that loaded nothing leaves the kept textures";
            continue;
        }
        ASSERT_GT(name, 0);
        EXPECT_EQ(hw2, c.halfWidth);
        EXPECT_EQ(hh2, c.halfHeight);
        EXPECT_EQ(static_cast<unsigned>(name) == kept, c.recycled);
        const TextureEntry* entry = store.Find(path);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->textureName, static_cast<unsigned>(name));
        EXPECT_EQ(entry->wrap, c.wrap);
        EXPECT_EQ(entry->filter, c.filter);
        EXPECT_EQ(entry->halfWidth, c.halfWidth);
        EXPECT_EQ(entry->halfHeight, c.halfHeight);
        EXPECT_EQ(entry->width, c.between == Between::Rewritten ? 40 : 101);
        EXPECT_EQ(entry->height, c.between == Between::Rewritten ? 20 : 75);
        const Sampling s = SamplingOf(static_cast<unsigned>(name));
        const int edgeWrap = c.wrap == KIV_GL_CLAMP ? GL_CLAMP_TO_EDGE : c.wrap;
        EXPECT_EQ(s.wrapS, edgeWrap);
        EXPECT_EQ(s.wrapT, edgeWrap);
        EXPECT_EQ(s.minFilter, c.filter);
        EXPECT_EQ(s.magFilter, c.filter);
        if (c.between != Between::Rewritten) {
            EXPECT_EQ(TexturePixels(static_cast<unsigned>(name), 101, 75), firstPixels);
        }
        // A second request in the same store is a plain hit.
        int hw3 = 0, hh3 = 0;
        EXPECT_EQ(Load(second, path, &hw3, &hh3, kGlRepeat, kGlNearest), name);
        EXPECT_EQ(hw3, c.halfWidth);
        EXPECT_EQ(hh3, c.halfHeight);
        EXPECT_EQ(store.DecodeCount(), c.decodes);
        EXPECT_EQ(store.Count(), 1u);
        second.ReleaseSceneTextures();
        EXPECT_EQ(TextureRecycler::Instance().KeptName(path, c.wrap, c.filter), static_cast<unsigned>(name))
            << "handed over in turn";
        if (!c.recycled) {
            EXPECT_FALSE(glIsTexture(kept)) << "an untaken kept texture goes with the following release";
        }
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
    }
}

// Only the last released scene's leftovers live on: what the following scene
// does not take is deleted when that scene is released in turn, and a texture
// a scene took stays valid until that scene's own release.
TEST_F(TextureRecycleTest, UntakenPicturesGoWithTheFollowingRelease) {
    const std::string shared = dir / "shared.png", only = dir / "only.png", other = dir / "other.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(shared, 16, 8, 0xFF0000FF));
    ASSERT_TRUE(kivtest::WriteSolidPng(only, 12, 12, 0x00FF00FF));
    ASSERT_TRUE(kivtest::WriteSolidPng(other, 6, 4, 0x0000FFFF));
    TextureRecycler& recycler = TextureRecycler::Instance();
    int hw = 0, hh = 0;

    kivtest::TestScene a;
    ASSERT_GT(Load(a, shared, &hw, &hh), 0);
    ASSERT_GT(Load(a, only, &hw, &hh), 0);
    a.ReleaseSceneTextures();
    const unsigned keptShared = recycler.KeptName(shared, KIV_GL_CLAMP, KIV_GL_LINEAR);
    const unsigned keptOnly = recycler.KeptName(only, KIV_GL_CLAMP, KIV_GL_LINEAR);
    ASSERT_NE(keptShared, 0u);
    ASSERT_NE(keptOnly, 0u);
    EXPECT_EQ(recycler.Count(), 2u);

    // Releasing a store that loaded nothing keeps the leftovers.
    kivtest::TestScene empty;
    empty.ReleaseSceneTextures();
    EXPECT_EQ(recycler.Count(), 2u);

    kivtest::TestScene b;
    const int taken = Load(b, shared, &hw, &hh);
    EXPECT_EQ(static_cast<unsigned>(taken), keptShared);
    EXPECT_EQ(hw, 8);
    EXPECT_EQ(hh, 4);
    EXPECT_EQ(b.GetTextureStore().DecodeCount(), 0);
    EXPECT_EQ(recycler.KeptName(shared, KIV_GL_CLAMP, KIV_GL_LINEAR), 0u) << "taken, not shared";
    EXPECT_TRUE(glIsTexture(keptOnly));

    // Another scene released meanwhile replaces the leftovers but not b's texture.
    kivtest::TestScene c;
    ASSERT_GT(Load(c, other, &hw, &hh), 0);
    c.ReleaseSceneTextures();
    EXPECT_FALSE(glIsTexture(keptOnly)) << "nobody took it before the next release";
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(taken))) << "b owns it until b is released";
    EXPECT_EQ(recycler.Count(), 1u);
    const unsigned keptOther = recycler.KeptName(other, KIV_GL_CLAMP, KIV_GL_LINEAR);
    EXPECT_NE(keptOther, 0u);

    b.ReleaseSceneTextures();
    EXPECT_FALSE(glIsTexture(keptOther));
    EXPECT_EQ(recycler.KeptName(shared, KIV_GL_CLAMP, KIV_GL_LINEAR), static_cast<unsigned>(taken))
        << "b hands it over again";
    EXPECT_EQ(recycler.Count(), 1u);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// Told which files the next scene loads, a release keeps only those: a copy
// of any other picture would wait through the whole next scene unused.
TEST_F(TextureRecycleTest, AReleaseKeepsOnlyTheFilesTheNextSceneLoads) {
    const std::string used = dir / "used.png", unused = dir / "unused.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(used, 16, 8, 0xFF0000FF));
    ASSERT_TRUE(kivtest::WriteSolidPng(unused, 12, 12, 0x00FF00FF));
    TextureRecycler& recycler = TextureRecycler::Instance();
    int hw = 0, hh = 0;
    struct Case {
        const char* what;
        std::vector<std::string> nextFiles;  // none: nothing is known of the next scene
        bool keepsUnused;
    };
    const Case cases[] = {
        {"the next scene's files known", {used, dir / "absent.png"}, false},
        {"nothing known of the next scene", {}, true},
    };
    for (const Case& c : cases) {
        recycler.Clear();
        kivtest::TestScene scene;
        ASSERT_GT(Load(scene, used, &hw, &hh), 0) << c.what;
        ASSERT_GT(Load(scene, unused, &hw, &hh), 0) << c.what;
        recycler.KeepOnly(c.nextFiles);
        scene.ReleaseSceneTextures();
        recycler.KeepAll();
        EXPECT_NE(recycler.KeptName(used, KIV_GL_CLAMP, KIV_GL_LINEAR), 0u) << c.what;
        EXPECT_EQ(recycler.KeptName(unused, KIV_GL_CLAMP, KIV_GL_LINEAR) != 0u, c.keepsUnused) << c.what;
    }
    // KeepAll lifts the choice for the releases after.
    kivtest::TestScene later;
    ASSERT_GT(Load(later, unused, &hw, &hh), 0);
    later.ReleaseSceneTextures();
    EXPECT_NE(recycler.KeptName(unused, KIV_GL_CLAMP, KIV_GL_LINEAR), 0u);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// The global store neither gives to nor takes from the recycler, and scene
// stores never hand out the global store's texture.
TEST_F(TextureRecycleTest, GlobalStoreIsLeftAlone) {
    const std::string both = dir / "both.png", sceneFirst = dir / "scene-first.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(both, 30, 10, 0xFFFF00FF));
    ASSERT_TRUE(kivtest::WriteSolidPng(sceneFirst, 10, 30, 0x00FFFFFF));
    TextureStore& global = GlobalTextureStore();
    TextureRecycler& recycler = TextureRecycler::Instance();
    int hw = 0, hh = 0;

    const int globalName = LoadTexture(both, KIV_GL_CLAMP, KIV_GL_LINEAR, &hw, &hh, false);
    ASSERT_GT(globalName, 0);
    const int globalDecodes = global.DecodeCount();
    const size_t globalCount = global.Count();

    kivtest::TestScene a;
    const int first = Load(a, both, &hw, &hh);
    ASSERT_GT(Load(a, sceneFirst, &hw, &hh), 0);
    EXPECT_NE(first, globalName);
    a.ReleaseSceneTextures();

    kivtest::TestScene b;
    const int second = Load(b, both, &hw, &hh);
    EXPECT_EQ(b.GetTextureStore().DecodeCount(), 0);
    EXPECT_NE(second, globalName);
    EXPECT_EQ(hw, 15);
    EXPECT_EQ(hh, 5);

    // A global miss decodes and leaves the scene's copy where it is.
    const unsigned keptSceneFirst = recycler.KeptName(sceneFirst, KIV_GL_CLAMP, KIV_GL_LINEAR);
    ASSERT_NE(keptSceneFirst, 0u);
    const int globalOwn = LoadTexture(sceneFirst, KIV_GL_CLAMP, KIV_GL_LINEAR, &hw, &hh, false);
    ASSERT_GT(globalOwn, 0);
    EXPECT_NE(static_cast<unsigned>(globalOwn), keptSceneFirst);
    EXPECT_EQ(global.DecodeCount(), globalDecodes + 1);
    EXPECT_EQ(recycler.KeptName(sceneFirst, KIV_GL_CLAMP, KIV_GL_LINEAR), keptSceneFirst);
    EXPECT_EQ(hw, 5);
    EXPECT_EQ(hh, 15);

    b.ReleaseSceneTextures();
    EXPECT_EQ(global.Count(), globalCount + 1);
    ASSERT_NE(global.Find(both), nullptr);
    EXPECT_EQ(global.Find(both)->textureName, static_cast<unsigned>(globalName));
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(globalName)));
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(globalOwn)));
    EXPECT_NE(recycler.KeptName(both, KIV_GL_CLAMP, KIV_GL_LINEAR), 0u);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// Engine shutdown releases the global store and deletes the kept textures too.
TEST_F(TextureRecycleTest, ReleasingAllTexturesDeletesTheKeptOnes) {
    const std::string path = dir / "kept.png";
    ASSERT_TRUE(kivtest::WriteSolidPng(path, 8, 8, 0xFFFFFFFF));
    int hw = 0, hh = 0;
    kivtest::TestScene scene;
    ASSERT_GT(Load(scene, path, &hw, &hh), 0);
    scene.ReleaseSceneTextures();
    const unsigned kept = TextureRecycler::Instance().KeptName(path, KIV_GL_CLAMP, KIV_GL_LINEAR);
    ASSERT_NE(kept, 0u);
    ASSERT_TRUE(glIsTexture(kept));

    ReleaseAllTextures();
    EXPECT_FALSE(glIsTexture(kept));
    EXPECT_EQ(TextureRecycler::Instance().Count(), 0u);
    EXPECT_EQ(GlobalTextureStore().Count(), 0u);

    // Loading works as before afterwards, from the file.
    kivtest::TestScene again;
    EXPECT_GT(Load(again, path, &hw, &hh), 0);
    EXPECT_EQ(again.GetTextureStore().DecodeCount(), 1);
    again.ReleaseSceneTextures();
}

// Pictures a scene loads together share a page; it lives on while any of them
// does, whichever store or the recycler holds that one, and goes with the last.
TEST_F(TextureRecycleTest, APageGoesWithTheLastPictureInIt) {
    const std::string kept = dir / "kept.png", dropped = dir / "dropped.png";
    ASSERT_TRUE(kivtest::WritePng(kept, 40, 30, Quadrants(40, 30)));
    ASSERT_TRUE(kivtest::WritePng(dropped, 50, 20, Quadrants(50, 20)));
    PackHeldPictures();
    const int pagesBefore = TexturePages::PageCount();
    int hw = 0, hh = 0;

    kivtest::TestScene first;
    const int keptName = Load(first, kept, &hw, &hh), droppedName = Load(first, dropped, &hw, &hh);
    ASSERT_TRUE(keptName > 0 && droppedName > 0);
    PackHeldPictures();  // as the next draw would
    const unsigned page = LookOfTexture(static_cast<unsigned>(keptName)).page;
    ASSERT_NE(page, 0u);
    EXPECT_EQ(LookOfTexture(static_cast<unsigned>(droppedName)).page, page);
    EXPECT_EQ(TexturePages::PageCount(), pagesBefore + 1);
    first.ReleaseSceneTextures();  // both wait in the recycler
    EXPECT_TRUE(glIsTexture(page));

    kivtest::TestScene second;
    EXPECT_EQ(Load(second, kept, &hw, &hh), keptName);
    EXPECT_EQ(LookOfTexture(static_cast<unsigned>(keptName)).page, page) << "taken over with its place";
    second.ReleaseSceneTextures();  // `dropped` goes; `kept` waits again
    EXPECT_TRUE(glIsTexture(page)) << "the page lives on with the kept picture";
    EXPECT_EQ(TexturePages::PageCount(), pagesBefore + 1);

    TextureRecycler::Instance().Clear();
    EXPECT_FALSE(glIsTexture(page)) << "gone with the last picture in it";
    EXPECT_EQ(TexturePages::PageCount(), pagesBefore);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}
