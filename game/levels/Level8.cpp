/*
 * Moves three runners at a time along the legs of one of three patterns, looping through nine
 * states. Each state assigns a runner to each of the pattern's three legs. Run moves a runner
 * until its leg's test fails and then snaps it to the leg's target. Once all three have arrived
 * and 0.5 has passed, the next state starts with cleared flags and timer. Build resets all of this
 * on entry.
 */
#include "levels/Level8.h"

#include "Mng.h"
#include "draw/KivPlane.h"

namespace {

const std::vector<Vec2> kCrowd = {{150, 150}, {300, 0}, {-150, 150}, {-300, 0}, {-150, -150}, {150, -150}};
const Vec2 kSpy = {0, 0};
const Look kLook = {
    {"Data/Image/Game/Hero/hero5/1.png", "Data/Image/Game/Hero/hero5/2.png", "Data/Image/Game/Hero/hero5/3.png"},
    0.5f,
    0.4f};

enum Pattern { A, B, C };
constexpr int kSpyRunner = -1;

// Pattern and runners (first, second, third role) of each state; -1 is the spy.
struct State {
    Pattern pattern;
    int runner[3];
};
// Within a pattern, three states rotate the spy and two look-alikes through the roles, so each of
// them runs every leg once. State 8 wraps back to state 0.
const State kStates[9] = {
    {A, {kSpyRunner, 0, 1}}, {A, {0, 1, kSpyRunner}}, {A, {1, kSpyRunner, 0}},
    {B, {kSpyRunner, 2, 3}}, {B, {2, 3, kSpyRunner}}, {B, {3, kSpyRunner, 2}},
    {C, {5, kSpyRunner, 4}}, {C, {kSpyRunner, 4, 5}}, {C, {4, 5, kSpyRunner}},
};

// One leg of a pattern: keep moving by `speed` per second along (dx, dy)
// while `going` holds for the position at the start of the frame, then snap.
struct Leg {
    float dx, dy, speed;
    bool (*going)(float x, float y);
    Vec2 target;
};
// The test uses the position at the start of the frame, so a runner can overshoot before it snaps.
// Example: at x = 295 with dt = 0.5, leg A role 0 still passes x < 300 and moves to 442.5. On the
// next frame the test fails and the runner snaps to (300, 0).
const Leg kLegs[3][3] = {
    {{1, 0, 295, [](float x, float) { return x < 300; }, {300, 0}},
     {-1, -1, 150, [](float x, float y) { return x > 0 && y > 0; }, {0, 0}},
     {-1, 1, 150, [](float x, float y) { return x > 150 && y < 150; }, {150, 150}}},
    {{-1, 0, 295, [](float x, float) { return x > -300; }, {-300, 0}},
     {1, -1, 150, [](float x, float y) { return x < 0 && y > 0; }, {0, 0}},
     {1, 1, 150, [](float x, float y) { return x < -150 && y > -150; }, {-150, 150}}},
    {{-1, 0, 295, [](float x, float) { return x > -150; }, {-150, -150}},
     {1, -1, 150, [](float x, float y) { return x < 150 && y > -150; }, {150, -150}},
     {1, 1, 150, [](float x, float y) { return x < 0 && y < 0; }, {0, 0}}},
};

}  // namespace

CLevel8::CLevel8() : CLevelScene({8, " 8탄 - 계속 달리세요.", 280, 40, 8, 40, "Level9"}) {}

void CLevel8::Build() {
    state = 0;
    arrived[0] = arrived[1] = arrived[2] = false;
    waitTimer = 0.0f;
    SetSpy("Wrong8", "WrongCopy8");
    AddCrowd({"Right8-", "RightCopy8-", 6}, kLook, kLook, kCrowd);
    AddSpy(kLook, kLook, kSpy);
}

bool CLevel8::Run(int pattern, int role, const std::string& runnerName, float dt) const {
    CKivPlane* runner = Plane(runnerName);
    // A missing plane counts as arrived, so the state can still advance.
    if (!runner) return true;
    const Leg& leg = kLegs[pattern][role];
    const Vec3 p = runner->GetPosition();
    if (leg.going(p.x, p.y)) {
        runner->SetPosition(p.x + leg.dx * leg.speed * dt, p.y + leg.dy * leg.speed * dt);
        return false;
    }
    runner->SetPosition(leg.target);
    return true;
}

void CLevel8::Move(float dt) {
    // While paused, neither the runners nor the wait timer advance, but the shadows below are
    // still placed.
    if (!CMng::Instance().paused) {
        const State& s = kStates[state];
        for (int role = 0; role < 3; ++role) {
            const int who = s.runner[role];
            // A runner that has arrived is skipped, so it stays on its target while the others
            // finish their legs.
            if (!arrived[role])
                arrived[role] = Run(s.pattern, role, who == kSpyRunner ? GetSpyName() : CrowdName(0, who), dt);
        }
        if (arrived[0] && arrived[1] && arrived[2]) {
            waitTimer += dt;
            if (waitTimer >= 0.5f) {
                state = (state + 1) % 9;
                arrived[0] = arrived[1] = arrived[2] = false;
                waitTimer = 0.0f;
            }
        }
    }
    // Shadows follow their runners, as in the levels where nobody runs.
    PlaceAllShadowsUnder();
}
