/*
 * Tests CKivAnimation. Playback cases build a fresh animation, set its frame delay and start it,
 * then call Update a fixed number of times with a fixed dt. After each call they record the frame
 * on screen, or -1 when hidden, and finally compare the finished flag and how often OnFinished
 * ran. Other tests check that frame names come from the loaded paths, that position setters reach
 * every frame, and that an animation whose load failed still accepts the usual calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "draw/KivAnimation.h"

namespace {

// Counts OnFinished calls so a case can tell "finished once" apart from an end action that never
// reports finishing.
class CountingAnimation : public CKivAnimation {
public:
    explicit CountingAnimation(int count) : CKivAnimation(count) {}
    void OnFinished() override { ++finishedCalls; }
    int finishedCalls = 0;
};

// The frame on screen after an update, or -1 when the animation is hidden.
int Showing(const CKivAnimation& a) { return a.IsShown() ? a.GetShownFrame() : -1; }

}  // namespace

TEST(Animation, PlayModesAndEndActionsStepThroughTheExpectedFrames) {
    using Start = std::function<void(CKivAnimation&)>;
    // Captures mode and end by value, so the returned closure can be stored in the case table and
    // run later.
    auto play = [](PlayMode mode, EndAction end) -> Start { return [=](CKivAnimation& a) { a.Play(mode, end); }; };
    // The length of shown sets how many updates a case runs: one recorded value per Update.
    struct Case {
        const char* name;
        int frames;
        Start start;
        float delay;
        float dt;
        std::vector<int> shown;
        bool finished;
        int finishedCalls;
    };
    // For example, "forward, keep going" on 4 frames runs 7 updates: 0,1,2,3, then it wraps to
    // 0,1,2, is finished and has called OnFinished once. Hold and hide instead stay on frame 3 or
    // go hidden, with finished false and no call. With delay 0.05 at dt 0.02 the table expects
    // each frame for two updates. Swapped range bounds 3,1 play 1 to 3; a range end of 9 on 5
    // frames stops at frame 4.
    const Case cases[] = {
        {"loop", 4, play(PlayMode::kLoop, EndAction::kKeepGoing), 0, 0.01f, {0, 1, 2, 3, 0, 1}, false, 0},
        {"forward, keep going",
         4,
         play(PlayMode::kForward, EndAction::kKeepGoing),
         0,
         0.01f,
         {0, 1, 2, 3, 0, 1, 2},
         true,
         1},
        {"forward, hold", 4, play(PlayMode::kForward, EndAction::kHold), 0, 0.01f, {0, 1, 2, 3, 3, 3}, false, 0},
        {"forward, hide", 4, play(PlayMode::kForward, EndAction::kHide), 0, 0.01f, {0, 1, 2, 3, -1, -1}, false, 0},
        {"ping-pong",
         4,
         play(PlayMode::kPingPong, EndAction::kKeepGoing),
         0,
         0.01f,
         {0, 1, 2, 3, 2, 1, 0, 1, 2},
         false,
         0},
        {"ping-pong once, keep going",
         4,
         play(PlayMode::kPingPongOnce, EndAction::kKeepGoing),
         0,
         0.01f,
         {0, 1, 2, 3, 2, 1, 0, 0, 1, 2},
         true,
         1},
        {"ping-pong once, hold",
         4,
         play(PlayMode::kPingPongOnce, EndAction::kHold),
         0,
         0.01f,
         {0, 1, 2, 3, 2, 1, 0, 0, 0},
         false,
         0},
        {"ping-pong once, hide",
         4,
         play(PlayMode::kPingPongOnce, EndAction::kHide),
         0,
         0.01f,
         {0, 1, 2, 3, 2, 1, 0, -1, -1},
         false,
         0},
        {"range with swapped bounds",
         5,
         [](CKivAnimation& a) { a.PlayRange(PlayMode::kLoop, 3, 1, EndAction::kKeepGoing); },
         0,
         0.01f,
         {1, 2, 3, 1, 2, 3},
         false,
         0},
        {"range past the end",
         5,
         [](CKivAnimation& a) { a.PlayRange(PlayMode::kLoop, 2, 9, EndAction::kKeepGoing); },
         0,
         0.01f,
         {2, 3, 4, 2},
         false,
         0},
        {"from the middle wraps to 0",
         4,
         [](CKivAnimation& a) { a.PlayFrom(PlayMode::kLoop, 2, EndAction::kKeepGoing); },
         0,
         0.01f,
         {2, 3, 0, 1},
         false,
         0},
        {"from the last frame starts at 0",
         4,
         [](CKivAnimation& a) { a.PlayFrom(PlayMode::kLoop, 3, EndAction::kKeepGoing); },
         0,
         0.01f,
         {0, 1, 2, 3},
         false,
         0},
        {"never played", 3, [](CKivAnimation&) {}, 0, 0.01f, {0, 1, 2, 0}, false, 0},
        {"delay 0.05 at dt 0.02",
         4,
         play(PlayMode::kLoop, EndAction::kKeepGoing),
         0.05f,
         0.02f,
         {0, 0, 1, 1, 2, 2},
         false,
         0},
        {"paused",
         4,
         [](CKivAnimation& a) {
             // Pausing after Play keeps the starting frame: all three updates still show 0.
             a.Play(PlayMode::kLoop, EndAction::kKeepGoing);
             a.paused = true;
         },
         0,
         0.01f,
         {0, 0, 0},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh animation per case, so no frame index, pass state or finished count carries over
        // between cases.
        CountingAnimation a(c.frames);
        a.frameDelay = c.delay;
        c.start(a);
        std::vector<int> shown;
        // Values are read after each Update, so the first entry already reflects one dt of
        // playback.
        for (size_t i = 0; i < c.shown.size(); ++i) {
            a.Update(c.dt);
            shown.push_back(Showing(a));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(a.IsFinished(), c.finished);
        EXPECT_EQ(a.finishedCalls, c.finishedCalls);
    }
}

// Trace: with 3 frames, forward play and kHide, five updates show 0, 1 and 2 and then hide it. The
// second Play must make it visible again before any update, and the next update shows frame 0.
TEST(Animation, PlayClearsAnEndedPass) {
    CountingAnimation a(3);
    a.Play(PlayMode::kForward, EndAction::kHide);
    for (int i = 0; i < 5; ++i) a.Update(0.01f);
    ASSERT_FALSE(a.IsShown());
    a.Play(PlayMode::kForward, EndAction::kHide);
    EXPECT_TRUE(a.IsShown());
    a.Update(0.01f);
    EXPECT_EQ(Showing(a), 0);
}

TEST(Animation, FrameNamesComeFromThePaths) {
    kivtest::TestScene scene;
    CKivAnimation a(2);
    // Pictures that cannot be loaded leave the frames as they were.
    ASSERT_TRUE(a.LoadFrames(&scene, 2, "Data/Image/Number/0.png", "Data\\Image\\Number\\1.png"));
    EXPECT_TRUE(a.IsLoaded());
    struct Case {
        int index;
        std::string name, path;
    };
    // Names are the file name without folder or extension, for '/' and '\' alike. Index 2 is one
    // past the last of the 2 frames and -1 is below the first, so both give empty strings.
    const Case cases[] = {
        {0, "0", "Data/Image/Number/0.png"}, {1, "1", "Data\\Image\\Number\\1.png"}, {2, "", ""}, {-1, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(a.GetFrameName(c.index), c.name);
        EXPECT_EQ(a.GetFramePath(c.index), c.path);
    }
    EXPECT_EQ(a.GetFrame(0)->GetWidth(), 100);
    // A second load replaces the names rather than appending to them.
    ASSERT_TRUE(a.LoadFrames(&scene, {"x/Boom1.png", "x/Boom2.png"}));
    EXPECT_EQ(a.GetFrameName(0), "Boom1");
    EXPECT_EQ(a.GetFrameName(1), "Boom2");
}

TEST(Animation, SettersMoveEveryFrameWithTheAnimation) {
    struct Case {
        const char* name;
        std::function<void(CKivAnimation&)> apply;
        Vec3 expected;
    };
    // The Vec2 and x, y overloads are expected to keep the z of 7 set just before, not reset it to
    // 0.
    const Case cases[] = {
        {"Vec3", [](CKivAnimation& a) { a.SetPosition(Vec3(1, 2, 3)); }, Vec3(1, 2, 3)},
        {"x, y, z", [](CKivAnimation& a) { a.SetPosition(4, 5, 6); }, Vec3(4, 5, 6)},
        {"Vec2 keeps z",
         [](CKivAnimation& a) {
             a.SetPosition(Vec3(0, 0, 7));
             a.SetPosition(Vec2(8, 9));
         },
         Vec3(8, 9, 7)},
        {"x, y keeps z",
         [](CKivAnimation& a) {
             a.SetPosition(Vec3(0, 0, 7));
             a.SetPosition(8, 9);
         },
         Vec3(8, 9, 7)},
        {"moves",
         [](CKivAnimation& a) {
             a.MoveX(1);
             a.MoveY(-2);
             a.MoveZ(3);
         },
         Vec3(1, -2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKivAnimation a(3);
        a.SetTrackBounds(true);
        c.apply(a);
        // Index -1 checks the animation's own position; 0 up to the frame count checks each frame.
        for (int i = -1; i < a.GetFrameCount(); ++i) {
            const Vec3 p = i < 0 ? a.GetPosition() : a.GetFrame(i)->GetPosition();
            EXPECT_FLOAT_EQ(p.x, c.expected.x) << "frame " << i;
            EXPECT_FLOAT_EQ(p.y, c.expected.y) << "frame " << i;
            EXPECT_FLOAT_EQ(p.z, c.expected.z) << "frame " << i;
        }
        // With bounds tracking on, the bounds centre is expected to follow the new x.
        EXPECT_FLOAT_EQ(a.GetBounds().centreX, c.expected.x);
    }
}

// A count mismatch releases every frame while the frame count stays: nothing
// afterwards may reach for the frames that are gone.
TEST(Animation, FailedLoadFramesLeavesAnAnimationThatIsSafeToUse) {
    kivtest::TestScene scene;
    CountingAnimation a(3);
    // Two paths for a 3-frame animation is a count mismatch, so the load returns false and every
    // frame is left empty.
    EXPECT_FALSE(a.LoadFrames(&scene, {"a.png", "b.png"}));
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_EQ(a.GetFrame(0), nullptr);
    EXPECT_EQ(a.GetFrameName(0), "");
    EXPECT_EQ(a.GetFramePath(0), "");

    // Every call below must run with no frames present. After 8 forward updates nothing is shown
    // (-1), and OnFinished is never called.
    a.Play(PlayMode::kForward, EndAction::kKeepGoing);
    for (int i = 0; i < 8; ++i) a.Update(0.01f);
    a.SetPosition(1.0f, 2.0f, 3.0f);
    a.SetScale(2.0f, -1.0f);
    a.SetAlpha(0.5f);
    a.UpdateBounds();
    a.Draw();
    EXPECT_EQ(a.GetShownFrame(), -1);
    EXPECT_EQ(a.finishedCalls, 0);
    // Releasing again after the failed load released the frames must also be harmless.
    a.ReleaseFrames();
}
