// The scene manager: registration, immediate and fading switches, the fade
// arithmetic, and refusal of unknown keys. CPU only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KivInput.h"
#include "platform/VirtualInput.h"
#include "platform/Win32.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"

namespace {

// LogScene calls append "<tag>.Init", "<tag>.Update" or "<tag>.Exit" in call order; SetUp empties
// the list.
std::vector<std::string> g_log;

// The tag is kept apart from the name the manager gives on Register, so a refused scene shows an
// empty name while its tag stays.
class LogScene : public CRootScene {
public:
    explicit LogScene(std::string sceneTag) : tag(std::move(sceneTag)) {}
    void Init(CSceneWork*) override { g_log.push_back(tag + ".Init"); }
    void Update(CSceneWork*, float) override { g_log.push_back(tag + ".Update"); }
    void Exit(CSceneWork*) override { g_log.push_back(tag + ".Exit"); }
    void OnClick(int, int, int) override {}
    void OnMouseUp(int, int, int) override {}
    void OnMouseMove(int, int) override {}
    unsigned OnMessage(void*, unsigned m, uintptr_t, intptr_t) override { return m; }
    std::string tag;
};

class SceneWorkTest : public ::testing::Test {
protected:
    // CSceneWork is one instance shared by every test, so Shutdown runs before and after each test
    // and A, B, C are registered afresh; Register returns 0 when it accepts a scene.
    void SetUp() override {
        CSceneWork::Instance().Shutdown();
        g_log.clear();
        for (const char* key : {"A", "B", "C"}) ASSERT_EQ(0, scenes().Register(key, new LogScene(key)));
    }
    void TearDown() override { CSceneWork::Instance().Shutdown(); }
    static CSceneWork& scenes() { return CSceneWork::Instance(); }
    // Updates until the fade ends; counts the steps that changed the alpha.
    static void CountFadeSteps(float dt, int* outSteps, int* inSteps) {
        *outSteps = *inSteps = 0;
        float alpha = scenes().GetFadeAlpha();
        // The 10000 frame cap ends a fade that never finishes instead of hanging the test.
        for (int frame = 0; frame < 10000 && scenes().IsFading(); ++frame) {
            // The state is read before Update, so the step that ends the fade-out still counts as
            // an out step.
            const FadeState state = scenes().GetFadeState();
            scenes().Update(dt);
            // A fade-in frame that ends the fade counts as a step even when the alpha stays the
            // same.
            if (scenes().GetFadeAlpha() != alpha || (state == FadeState::kFadingIn && !scenes().IsFading())) {
                (state == FadeState::kFadingOut ? *outSteps : *inSteps) += 1;
            }
            alpha = scenes().GetFadeAlpha();
        }
    }
};

// Registering A makes it current at once, but Init waits for the first Update, which then also
// runs A.Update.
TEST_F(SceneWorkTest, FirstRegisteredSceneIsCurrentButEnteredOnlyByTheFirstUpdate) {
    EXPECT_EQ("A", scenes().GetCurrent()->GetName());
    EXPECT_FALSE(scenes().IsEntered());
    EXPECT_TRUE(g_log.empty());
    scenes().Update(0.0f);
    EXPECT_EQ((std::vector<std::string>{"A.Init", "A.Update"}), g_log);  // no Exit before the first entry
}

// Register returns 2 for a null scene and 1 for a taken key; a refused scene is not named, and the
// key still finds the scene registered first.
TEST_F(SceneWorkTest, RegistrationRefusesNullAndDuplicateKeys) {
    EXPECT_EQ(2, scenes().Register("D", nullptr));
    LogScene duplicate("dup");
    EXPECT_EQ(1, scenes().Register("B", &duplicate));  // caller keeps it (stack object: not deleted)
    EXPECT_EQ("", duplicate.GetName());
    EXPECT_EQ(3, scenes().Count());
    EXPECT_EQ("B", static_cast<LogScene*>(scenes().Find("B"))->tag);
}

// ChangeScene only queues the switch; the next Update runs the old scene's Exit, then the new
// scene's Init and its Update, in that order.
TEST_F(SceneWorkTest, ImmediateSwitchRunsExitInitAndUpdateInOneFrame) {
    scenes().Update(0.0f);
    g_log.clear();
    ASSERT_TRUE(scenes().ChangeScene("B"));
    scenes().Update(0.01f);
    EXPECT_EQ((std::vector<std::string>{"A.Exit", "B.Init", "B.Update"}), g_log);
    g_log.clear();
    ASSERT_TRUE(scenes().ChangeScene("B"));  // re-requesting the current scene re-enters it
    scenes().Update(0.01f);
    EXPECT_EQ((std::vector<std::string>{"B.Exit", "B.Init", "B.Update"}), g_log);
}

TEST_F(SceneWorkTest, FadeStepCountsFollowSinglePrecisionArithmetic) {
    struct Case {
        float step, dt;
        int out, in;
    };
    // Ten steps out (alpha passes 1 on the tenth) and eleven back, whatever the frame time.
    const Case cases[] = {
        {0.06f, 1.0f / 120.0f, 10, 11}, {0.06f, 1.0f / 60.0f, 10, 11}, {0.25f, 0.01f, 10, 11}, {0.0f, 0.02f, 10, 11}};
    for (const Case& c : cases) {
        // Each round starts from an entered scene, and the immediate switch back to A afterwards
        // leaves the next round where this one began.
        scenes().Update(0.0f);
        ASSERT_TRUE(scenes().ChangeSceneWithFade("B", c.step, c.step, Colour(0, 0, 0, 1), Colour(0, 0, 0, 1)));
        int out = 0, in = 0;
        CountFadeSteps(c.dt, &out, &in);
        EXPECT_EQ(c.out, out) << "step " << c.step << " dt " << c.dt;
        EXPECT_EQ(c.in, in) << "step " << c.step << " dt " << c.dt;
        EXPECT_EQ("B", scenes().GetCurrent()->GetName());
        EXPECT_EQ(0.0f, scenes().GetFadeAlpha());
        scenes().ChangeScene("A");
        scenes().Update(0.0f);
    }
}

TEST_F(SceneWorkTest, FadeOutTimeCountsTheTriggeringFrameTwice) {
    scenes().Update(0.0f);
    const float dt = 1.0f / 120.0f;
    ASSERT_TRUE(scenes().ChangeSceneWithFade("B", 0.06f, 0.06f, Colour(0, 0, 0, 1), Colour(0, 0, 0, 1)));
    int frames = 0;
    // The loop stops at the frame that makes B current, at the end of the ten out steps: 8 + 9 * 7
    // = 71 frames of 1/120 s.
    while (scenes().GetCurrent()->GetName() != "B") {
        scenes().Update(dt);
        ++frames;
    }
    // The first step needs 8 frames (8/120 s > 0.06 s); after it the timer
    // restarts at the triggering frame's dt, so each later step needs only 7.
    EXPECT_EQ(8 + 9 * 7, frames);
}

// A request made during a fade does not cut it short: A stays current until the fade-out ends, and
// then C, not B, is entered.
TEST_F(SceneWorkTest, RequestDuringFadeReplacesTheTargetAfterTheFadeOut) {
    scenes().Update(0.0f);
    ASSERT_TRUE(scenes().ChangeSceneWithFade("B", 0.0f, 0.0f, Colour(0, 0, 0, 1), Colour(0, 0, 0, 1)));
    scenes().Update(0.01f);
    ASSERT_TRUE(scenes().ChangeScene("C"));
    for (int i = 0; i < 3; ++i) scenes().Update(0.01f);
    EXPECT_EQ("A", scenes().GetCurrent()->GetName()) << "no switch before the fade-out ends";
    // The 40 frame cap stops the loop if the fade does not end.
    for (int i = 0; i < 40 && scenes().IsFading(); ++i) scenes().Update(0.01f);
    EXPECT_EQ("C", scenes().GetCurrent()->GetName());
}

// Both kinds of request return false for an unregistered key and leave nothing pending, so only
// A.Update runs in the frames that follow.
TEST_F(SceneWorkTest, UnknownKeyIsRefusedAndTheCurrentSceneRunsOn) {
    scenes().Update(0.0f);
    g_log.clear();
    EXPECT_FALSE(scenes().ChangeScene("Level20"));
    EXPECT_FALSE(scenes().ChangeSceneWithFade("Level20", 0.04f, 0.04f, Colour(0, 0, 0, 1), Colour(0, 0, 0, 1)));
    EXPECT_FALSE(scenes().IsChangePending());
    EXPECT_FALSE(scenes().IsFading());
    for (int i = 0; i < 3; ++i) scenes().Update(0.01f);
    EXPECT_EQ((std::vector<std::string>{"A.Update", "A.Update", "A.Update"}), g_log);
}

// Space is injected as held and seen down; while the fade runs, each Poll followed by Update
// leaves it idle, and the first Poll after the fade reports it held again.
TEST_F(SceneWorkTest, KeysStayIdleDuringAFadeAndAfterTheSwitch) {
    scenes().Update(0.0f);
    CKivInput& input = CKivInput::Instance();
    Platform::SetInjectedKey(VK_SPACE, true);
    input.Poll();
    EXPECT_TRUE(input.IsKeyDown(VK_SPACE));
    ASSERT_TRUE(scenes().ChangeSceneWithFade("B", 0.0f, 0.0f, Colour(0, 0, 0, 1), Colour(0, 0, 0, 1)));
    while (scenes().IsFading()) {
        input.Poll();
        scenes().Update(0.01f);
        EXPECT_EQ(CKivInput::kIdle, input.GetKeyState(VK_SPACE));
    }
    input.Poll();  // held again at the next poll once the fade is over
    EXPECT_TRUE(input.IsKeyDown(VK_SPACE));
    // Injected keys live in Platform, outside the fixture, so they are cleared to keep later tests
    // from seeing space held.
    Platform::ClearInjectedKeys();
}

}  // namespace
