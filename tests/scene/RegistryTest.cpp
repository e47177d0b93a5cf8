// The scene registry: names, layers, draw and update order, view test, pick
// and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "draw/KivCamera.h"
#include "draw/KivPlane.h"
#include "scene/RootScene.h"

namespace {

// Probes append "draw <name>" or "update <name>" here, so a test compares the order of calls as a
// list of strings; SetUp empties it before each test.
std::vector<std::string> g_calls;
// Counts probe destructor runs, which shows when the registry deletes a plane it was given: a
// refused newcomer or a ReleaseAll.
int g_deleted = 0;

class ProbePlane : public CKivPlane {
public:
    ~ProbePlane() override { ++g_deleted; }
    void Draw() override { g_calls.push_back("draw " + GetName()); }
    void Update(float) override { g_calls.push_back("update " + GetName()); }
};

// The smallest concrete scene: its input handlers do nothing, OnMessage hands back the message it
// got, and Exit releases every object the scene holds.
class TestScene : public CRootScene {
public:
    void Init(CSceneWork*) override {}
    void Exit(CSceneWork*) override { ReleaseAll(); }
    void OnClick(int, int, int) override {}
    void OnMouseUp(int, int, int) override {}
    void OnMouseMove(int, int) override {}
    unsigned OnMessage(void*, unsigned m, uintptr_t, intptr_t) override { return m; }
};

// Each probe is made on the heap and handed to the scene by AddObject, which then deletes it on
// refusal or on release, as g_deleted shows.
ProbePlane* MakeProbe(float x, float y, float z, bool track = true) {
    auto* p = new ProbePlane;
    p->SetTrackBounds(track);
    p->SetPosition(x, y, z);
    return p;
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_deleted = 0;
    }
    TestScene scene;
};

// Names are unique over the whole scene, not per layer: the second "Hero", on layer 5, is refused
// with nullptr and deleted, and the first keeps layer 0.
TEST_F(RegistryTest, DuplicateNamesAreRefusedAcrossLayers) {
    ASSERT_NE(nullptr, scene.AddObject(0, "Hero", MakeProbe(0, 0, 0)));
    EXPECT_EQ(nullptr, scene.AddObject(5, "Hero", MakeProbe(0, 0, 0)));
    EXPECT_EQ(1, g_deleted) << "the newcomer is deleted";
    EXPECT_EQ(0, scene.FindObject("Hero")->GetLayer());
    EXPECT_EQ(1u, scene.ObjectCount());
}

// A numbered key is the number written before the name, so 12 with "A" and 1 with "2A" both make
// "12A"; the second is refused, and the joined name finds the first, number 12.
TEST_F(RegistryTest, NumberedKeysCanCollide) {
    ASSERT_NE(nullptr, scene.AddNumberedObject(0, 12, "A", MakeProbe(0, 0, 0)));
    EXPECT_EQ(nullptr, scene.AddNumberedObject(0, 1, "2A", MakeProbe(0, 0, 0)));  // also "12A"
    EXPECT_EQ(scene.FindObject("12A"), scene.FindNumberedObject(12, "A"));
    EXPECT_EQ(12, scene.FindPlane("12A")->GetNumber());
}

// Draw goes from the highest layer down and Update from the lowest up; inside a layer names sort
// by byte value, so "B" (0x42) comes before "a" (0x61).
TEST_F(RegistryTest, LayersDrawHighestFirstAndNamesInByteOrder) {
    scene.AddObject(1, "b", MakeProbe(0, 0, 0));
    scene.AddObject(1, "a", MakeProbe(0, 0, 0));
    scene.AddObject(5, "z", MakeProbe(0, 0, 0));
    scene.AddObject(1, "c", MakeProbe(0, 0, 0));
    scene.AddObject(1, "B", MakeProbe(0, 0, 0));  // upper case sorts first
    scene.Draw(nullptr);
    EXPECT_EQ((std::vector<std::string>{"draw z", "draw B", "draw a", "draw b", "draw c"}), g_calls);
    g_calls.clear();
    scene.Update(nullptr, 0.0f);
    EXPECT_EQ((std::vector<std::string>{"update B", "update a", "update b", "update c", "update z"}), g_calls);
}

// With the camera at z 500, a probe at x 5000 falls outside the view: Update marks it out of view
// and skips its Update call, unless its view test is turned off.
TEST_F(RegistryTest, ViewTestHidesFarObjectsOnlyWhenTested) {
    REQUIRE_WORLD();
    CKivCamera& camera = CKivCamera::Instance();
    camera.SetPosition(0.0f, 0.0f, 500.0f);
    camera.ApplyView();
    auto* near = MakeProbe(0, 0, 0);
    auto* far = MakeProbe(5000, 0, 0);
    auto* untested = MakeProbe(5000, 0, 0);
    untested->SetViewTested(false);
    scene.AddObject(0, "near", near);
    scene.AddObject(0, "far", far);
    scene.AddObject(0, "untested", untested);
    scene.Update(nullptr, 0.0f);
    EXPECT_TRUE(near->IsInView());
    EXPECT_FALSE(far->IsInView());
    EXPECT_TRUE(untested->IsInView()) << "keeps its value however far off-screen it is";
    EXPECT_EQ((std::vector<std::string>{"update near", "update untested"}), g_calls);
}

// Layer -1 searches every layer: "a" and "b" at z 0 beat "back" at z -20, and of those two equals
// "b" wins as the last collected. Layer 3 holds only "back", and layer 7 holds nothing.
TEST_F(RegistryTest, PickPrefersGreaterZAndTheLastCollectedAmongEquals) {
    REQUIRE_WORLD();
    CKivCamera& camera = CKivCamera::Instance();
    camera.SetPosition(0.0f, 0.0f, 500.0f);
    camera.ApplyView();
    scene.AddObject(0, "a", MakeProbe(0, 0, 0));
    scene.AddObject(0, "b", MakeProbe(0, 0, 0));
    scene.AddObject(3, "back", MakeProbe(0, 0, -20));
    struct Case {
        int layer;
        const char* expected;
    };
    const Case cases[] = {{-1, "b"}, {3, "back"}, {0, "b"}, {7, nullptr}};
    for (const Case& c : cases) {
        CKivPlane* hit = scene.Pick(512, 384, c.layer);
        if (!c.expected) {
            EXPECT_EQ(nullptr, hit) << "layer " << c.layer;
        } else {
            ASSERT_NE(nullptr, hit) << "layer " << c.layer;
            EXPECT_EQ(c.expected, hit->GetName()) << "layer " << c.layer;
        }
    }
    EXPECT_EQ(nullptr, scene.Pick(5, 5, -1)) << "the window corner is off every plane";
    // Hiding "b" leaves "a" as the only shown plane at the greatest z.
    scene.FindPlane("b")->SetShown(false);
    EXPECT_EQ("a", scene.Pick(512, 384, -1)->GetName()) << "hidden planes are not picked";
}

// ReleaseAll deletes the planes of every layer, forgets their names and empties the scene's
// texture store.
TEST_F(RegistryTest, ReleaseAllDeletesEverythingAndEmptiesTheTextures) {
    scene.AddObject(0, "a", MakeProbe(0, 0, 0));
    scene.AddObject(4, "b", MakeProbe(0, 0, 0));
    scene.ReleaseAll();
    EXPECT_EQ(2, g_deleted);
    EXPECT_EQ(nullptr, scene.FindObject("a"));
    EXPECT_EQ(nullptr, scene.FindObject("b"));
    EXPECT_EQ(0u, scene.GetTextureStore().Count());
}

}  // namespace
