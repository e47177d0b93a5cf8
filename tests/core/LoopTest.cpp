// The main loop: one message per pass before a frame, deferred engine-layer
// changes, the first frame's dt, and pacing against the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "core/KivWorld.h"
#include "draw/KivPlane.h"
#include "platform/VirtualInput.h"
#include "platform/Win32.h"

namespace {

bool InLayerList(CKivObject* object) {
    for (const auto& layer : CKivWorld::Instance().GetLayerObjects())
        if (std::find(layer.second.begin(), layer.second.end(), object) != layer.second.end()) return true;
    return false;
}

// Adds a plane to the engine layer list from inside its own update.
class Spawner : public CKivPlane {
public:
    void Update(float) override {
        if (spawned) return;
        spawned = new CKivPlane;
        CKivWorld::Instance().AddLayerObject(spawned, 3);
        seenDuringUpdate = InLayerList(spawned);
    }
    CKivPlane* spawned = nullptr;
    bool seenDuringUpdate = true;
};

void StartLoop() {
    Platform::EnableVirtualClock(true);
    // The window may open under the X pointer; the motion SDL reports when the
    // pointer "enters" can come at any time and would count as a message here.
    Platform::SetRealInputEnabled(false);
    ASSERT_TRUE(testsupport::EnsureWorld());
    CKivWorld::Instance().BeginLoop();
    // Drop what the window system sent while the window opened.
    MSG pending;
    while (PeekMessage(&pending)) {
    }
}

TEST(Loop, FirstFrameHasZeroDtAndLaterFramesFollowTheClock) {
    StartLoop();
    CKivWorld& world = CKivWorld::Instance();
    Platform::AdvanceVirtualClock(500.0);
    ASSERT_EQ(CKivWorld::kFrame, world.StepLoop());
    EXPECT_EQ(0.0f, world.GetLastFrameSeconds());
    Platform::AdvanceVirtualClock(40.0);
    ASSERT_EQ(CKivWorld::kFrame, world.StepLoop());
    EXPECT_NEAR(0.040f, world.GetLastFrameSeconds(), 0.0015f);
}

TEST(Loop, QueuedMessagesAreDrainedOneAPassBeforeTheNextFrame) {
    StartLoop();
    CKivWorld& world = CKivWorld::Instance();
    for (int i = 0; i < 3; ++i) PostMessage(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM_XY(10 * i, 5));
    EXPECT_EQ(CKivWorld::kMessage, world.StepLoop());
    EXPECT_EQ(CKivWorld::kMessage, world.StepLoop());
    EXPECT_EQ(CKivWorld::kMessage, world.StepLoop());
    EXPECT_EQ(CKivWorld::kFrame, world.StepLoop());
    PostQuitMessage(0);
    EXPECT_EQ(CKivWorld::kQuit, world.StepLoop());
    EXPECT_EQ(CKivWorld::kQuit, world.StepLoop()) << "the loop stays ended";
}

TEST(Loop, LayerChangesDuringTheUpdatePhaseApplyAtFrameEnd) {
    StartLoop();
    CKivWorld& world = CKivWorld::Instance();
    auto* spawner = new Spawner;
    world.AddLayerObject(spawner, 2);
    ASSERT_EQ(CKivWorld::kFrame, world.StepLoop());
    ASSERT_NE(nullptr, spawner->spawned);
    EXPECT_FALSE(spawner->seenDuringUpdate);
    EXPECT_TRUE(InLayerList(spawner->spawned));
    EXPECT_EQ(3, spawner->spawned->GetLayer());
    world.RemoveLayerObject(spawner->spawned);  // outside the update phase: removed at once
    EXPECT_FALSE(InLayerList(spawner->spawned));
}

TEST(Loop, PacingSleepsFastFramesAndForgetsLostTime) {
    StartLoop();
    CKivWorld& world = CKivWorld::Instance();
    // Frames that take no time sleep until 120 a second: 240 frames, about 2 s.
    double start = Platform::VirtualClockMs();
    for (int i = 0; i < 240;) i += world.StepLoop() == CKivWorld::kFrame;
    EXPECT_NEAR(2000.0, Platform::VirtualClockMs() - start, 30.0);
    // Slow frames (20 ms each) never sleep once a new measurement window has
    // started: the time lost is forgotten, not made up. The clock moves only
    // after a frame: a message pass takes no time.
    auto slowFrames = [&world](int count) {
        for (int i = 0; i < count;) {
            if (world.StepLoop() != CKivWorld::kFrame) continue;
            Platform::AdvanceVirtualClock(20.0);
            ++i;
        }
    };
    slowFrames(120);
    start = Platform::VirtualClockMs();
    slowFrames(240);
    EXPECT_NEAR(240 * 20.0, Platform::VirtualClockMs() - start, 1.0);
    EXPECT_NEAR(50.0f, world.GetMeasuredFps(), 1.0f);
}

TEST(Loop, SecondInitFails) {
    ASSERT_TRUE(testsupport::EnsureWorld());
    EXPECT_FALSE(CKivWorld::Instance().Init("Tarnwick", 1024, 768, false));
    EXPECT_EQ(1024, CKivWorld::Instance().GetScreen().width);
}

}  // namespace
