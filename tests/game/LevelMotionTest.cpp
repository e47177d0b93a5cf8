// How the characters of each level move, frame by frame, read from driver dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/DriverRun.h"
#include "support/ScriptedRun.h"

namespace {

using Dump = testsupport::DriverDump;
using testsupport::ScriptedRun;

// Degrees-to-radians factor used by PhaseOf, which converts asin's radians back to degrees.
constexpr double kPi = 3.14159265358979323846;

// Jumps into a level and dumps every frame for `frames` frames.
std::unique_ptr<ScriptedRun> Watch(int level, int frames, double dt = 1.0 / 120.0) {
    // Each watch gets its own scripted session with a fixed frame step, so frame counts in the
    // tests map directly onto seconds.
    auto s = std::make_unique<ScriptedRun>(dt);
    *s << "scene Level" + std::to_string(level) << "frames 1";
    // Dumps are labelled "watch"; callers find the first of them with Index("watch") or read them
    // all through Dumps().
    s->DumpEachFrame(frames, "watch");
    return s;
}

// Runs every session, a few at a time; false when one failed.
bool RunEach(const std::vector<ScriptedRun*>& sessions) {
    bool ok = true;
    const std::vector<bool> results = testsupport::RunAll(sessions);
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results[i]) << sessions[i]->Error();
        ok = ok && results[i];
    }
    return ok;
}

// The phase (degrees) behind a hop of `lift` units, on the way up.
double PhaseOf(double lift) { return std::asin(std::max(-1.0, std::min(1.0, lift / 40.0))) * 180.0 / kPi; }

TEST(LevelMotion, PhasesStepAtTheirRates) {
    REQUIRE_DISPLAY();
    struct Row {
        int level;
        const char* name;
        const char* shadow;  // mirrors the hop below the base
        double baseY;
        double rate;  // degrees per frame
    };
    const Row rows[] = {
        {2, "Right2-0", "RightCopy2-0", 0, 2.0},      {4, "Right4-0", "RightCopy4-0", -160, 2.0},
        {4, "Wrong4", "WrongCopy4", 80, 2.5},         {11, "Right11-0", "RightCopy11-0", 28, 2.0},
        {11, "Right11-2", "RightCopy11-2", 90, 2.0},  {11, "Right11-3", "RightCopy11-3", 100, 2.1},
        {11, "Right11-6", "RightCopy11-6", -40, 2.1}, {11, "Wrong11", "WrongCopy11", -70, 2.2},
        {12, "Wrong12", "WrongCopy12", -70, 2.0},     {12, "Right12-4", "RightCopy12-4", -138, 2.0},
    };
    // A fresh run starts every phase at 0; 20 frames stay on the way up.
    std::map<int, std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    for (const Row& row : rows) {
        // Rows that share a level reuse one run, so each level is driven only once.
        if (runs.count(row.level)) continue;
        runs[row.level] = Watch(row.level, 20);
        all.push_back(runs[row.level].get());
    }
    ASSERT_TRUE(RunEach(all));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("Level") + std::to_string(row.level) + " " + row.name);
        const ScriptedRun& s = *runs[row.level];
        const int first = s.Index("watch");
        // Starts one past the first dump because every check compares a frame with the one before
        // it.
        for (int i = first + 1; i < first + 20; ++i) {
            const double lift = s[i].Y(row.name) - row.baseY, before = s[i - 1].Y(row.name) - row.baseY;
            // Example: lift 20 gives asin(0.5), 30 degrees; with rate 2.0, the next frame's lift
            // must map to 32 degrees.
            EXPECT_NEAR(row.rate, PhaseOf(lift) - PhaseOf(before), 1e-2) << "frame " << i - first;
            // The shadow mirrors the hop: it sits 100 below the base and drops as far as the
            // character rises.
            EXPECT_NEAR(row.baseY - 100.0 - lift, s[i].Y(row.shadow), 1e-3);
        }
    }
}

TEST(LevelMotion, Level2CrowdHopsAboveGroundWhileTheSpyStands) {
    REQUIRE_DISPLAY();
    auto s = Watch(2, 95);
    ASSERT_TRUE(s->Run()) << s->Error();
    // Starts at ground level; any hop that reaches the top at 40 lifts it to about 40.
    double highest = 0;
    for (const Dump& d : s->Dumps()) {
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Right2-" + std::to_string(i);
            // The crowd must stay between the ground at 0 and the peak at 40, with a small
            // tolerance for rounding.
            EXPECT_GE(d.Y(name), -1e-3) << name;
            EXPECT_LE(d.Y(name), 40.0 + 1e-3) << name;
            highest = std::max(highest, d.Y(name));
        }
        // The spy and its shadow must never move, so exact equality is used.
        EXPECT_EQ(0.0, d.Y("Wrong2"));
        EXPECT_EQ(-100.0, d.Y("WrongCopy2"));
    }
    EXPECT_NEAR(40.0, highest, 1e-2);
}

// An animation's shown picture, frame index and the seconds between changes.
struct Flips {
    std::vector<std::string> pictures;  // each new picture in turn
    std::vector<double> intervals;      // seconds between changes
};
// Collapses the dumps into the sequence of distinct pictures and the time between picture changes.
Flips FlipsOf(const ScriptedRun& s, const std::string& name) {
    Flips f;
    // Stays -1 until the second picture is seen, so the span from the start of the run to the
    // first change is never counted as an interval.
    double last = -1;
    for (const Dump& d : s.Dumps()) {
        // Dumps that repeat the last picture are skipped; only changes are recorded.
        if (!f.pictures.empty() && f.pictures.back() == d.Picture(name)) continue;
        // Time comes from the frame counter times the fixed step rather than from wall time.
        const double now = d.FrameCount() * s.FrameSeconds();
        // Example: pictures change at 0.5 s and 1.0 s; the first change only sets last, and the
        // second adds a 0.5 s interval.
        if (!f.pictures.empty() && last >= 0) f.intervals.push_back(now - last);
        if (!f.pictures.empty()) last = now;
        f.pictures.push_back(d.Picture(name));
    }
    return f;
}

TEST(LevelMotion, AnimationsChangeFramesAtTheirOwnPace) {
    REQUIRE_DISPLAY();
    struct Row {
        int level;
        const char* name;
        double delay;  // seconds a frame
    };
    const Row rows[] = {
        {6, "Wrong6", 0.5},         {6, "RightCopy6-0", 0.5}, {6, "WrongCopy6", 0.1},   {12, "Right12-0", 0.1},
        {12, "RightCopy12-0", 0.1}, {12, "Wrong12", 0.5},     {12, "WrongCopy12", 0.5},
    };
    const double dt = 1.0 / 120.0;
    std::map<int, std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    for (const Row& row : rows) {
        if (runs.count(row.level)) continue;
        // 140 frames at 1/120 s cover about 1.17 s, enough for two changes of a 0.5 s animation
        // and therefore at least one interval.
        runs[row.level] = Watch(row.level, 140, dt);
        all.push_back(runs[row.level].get());
    }
    ASSERT_TRUE(RunEach(all));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("Level") + std::to_string(row.level) + " " + row.name);
        const Flips f = FlipsOf(*runs[row.level], row.name);
        ASSERT_GE(f.intervals.size(), 1u);
        // A step falls on the first frame past the delay, counted in whole frames.
        for (double seconds : f.intervals) EXPECT_NEAR(row.delay, seconds, dt + 1e-6);
    }
}

TEST(LevelMotion, Level5SpyPlaysTheCrowdsFramesBackwards) {
    REQUIRE_DISPLAY();
    // A tenth of a second per frame lets several picture steps happen within 25 frames.
    auto s = Watch(5, 25, 0.1);
    ASSERT_TRUE(s->Run()) << s->Error();
    const std::string dir = "Data/Image/Game/Hero/hero1/";
    const Flips spy = FlipsOf(*s, "Wrong5"), crowd = FlipsOf(*s, "Right5-0");
    ASSERT_GE(spy.pictures.size(), 4u);
    ASSERT_GE(crowd.pictures.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Each cycle of three frames: the crowd 1, 2, 3, the spy 3, 2, 1.
        const int crowdPicture = std::stoi(crowd.pictures[i].substr(dir.size()));
        const int spyPicture = std::stoi(spy.pictures[i].substr(dir.size()));
        // Example: crowd frame 1 pairs with spy frame 3, and 2 with 2.
        EXPECT_EQ(4 - crowdPicture, spyPicture) << "step " << i;
        if (i > 0) {
            // The crowd cycles 1, 2, 3, 1: for example 3 % 3 + 1 gives 1.
            EXPECT_EQ(std::stoi(crowd.pictures[i - 1].substr(dir.size())) % 3 + 1, crowdPicture);
        }
    }
}

TEST(LevelMotion, Level7BlackoutStopsEveryone) {
    REQUIRE_DISPLAY();
    // The first turn lasts 91 frames, then the blackout about 100.
    auto s = Watch(7, 200);
    ASSERT_TRUE(s->Run()) << s->Error();
    const std::vector<Dump>& d = s->Dumps();
    std::vector<std::string> characters = {"Wrong7", "WrongCopy7"};
    for (int i = 0; i < 7; ++i) {
        characters.push_back("Right7-" + std::to_string(i));
        characters.push_back("RightCopy7-" + std::to_string(i));
    }
    int blackFrames = 0;
    double darkest = 0;
    for (size_t i = 1; i < d.size(); ++i) {
        // Only pairs where both frames are dark count, since each position is compared with the
        // previous frame.
        if (!d[i].Shown("Black") || !d[i - 1].Shown("Black")) continue;
        ++blackFrames;
        darkest = std::max(darkest, d[i].Alpha("Black"));
        for (const std::string& name : characters) {
            EXPECT_EQ(d[i - 1].X(name), d[i].X(name)) << name;
            EXPECT_EQ(d[i - 1].Y(name), d[i].Y(name)) << name;
        }
    }
    EXPECT_GT(blackFrames, 90);
    EXPECT_GT(darkest, 1.0);
    // The last dump must show the overlay gone, proving the blackout is finite within the watched
    // frames.
    EXPECT_FALSE(d.back().Shown("Black")) << "the blackout ends";
    // Before it, the spy jumped with the first group.
    double spyTop = -11;
    for (const Dump& one : d) spyTop = std::max(spyTop, one.Y("Wrong7"));
    EXPECT_NEAR(29.0, spyTop, 0.1);
}

TEST(LevelMotion, Level8RunnersComeBackAndShadowsFollow) {
    REQUIRE_DISPLAY();
    // States 0 to 2 each take about a second of running and half a second of rest.
    auto s = Watch(8, 110, 0.05);
    ASSERT_TRUE(s->Run()) << s->Error();
    const std::vector<Dump>& d = s->Dumps();
    struct Slot {
        const char* name;
        double x, y;
    };
    const Slot slots[] = {{"Wrong8", 0, 0}, {"Right8-0", 150, 150}, {"Right8-1", 300, 0}, {"Right8-2", -150, 150}};
    // State 3 begins when look-alike 2 leaves its slot.
    size_t state3 = 0;
    // Scans for the first frame where look-alike 2 is off its slot; frame 0 itself cannot mark the
    // start, as the assert below requires state3 > 0.
    for (size_t i = 0; i < d.size() && !state3; ++i)
        if (d[i].X("Right8-2") != -150.0 || d[i].Y("Right8-2") != 150.0) state3 = i;
    ASSERT_GT(state3, 0u) << "state 3 never began";
    for (const Slot& slot : slots) {
        // The frame just before state 3 must show every runner back on its slot.
        EXPECT_EQ(slot.x, d[state3 - 1].X(slot.name)) << slot.name;
        EXPECT_EQ(slot.y, d[state3 - 1].Y(slot.name)) << slot.name;
    }
    // Meanwhile every runner went round the triangle: each stood on (300, 0).
    for (const char* name : {"Wrong8", "Right8-0"}) {
        bool visited = false;
        // Exact equality is used, so each runner must land exactly on the far corner at some
        // frame.
        for (size_t i = 0; i < state3; ++i) visited = visited || (d[i].X(name) == 300.0 && d[i].Y(name) == 0.0);
        EXPECT_TRUE(visited) << name;
    }
    for (const Dump& one : d) {
        for (int i = 0; i < 6; ++i) {
            const std::string owner = "Right8-" + std::to_string(i), shadow = "RightCopy8-" + std::to_string(i);
            EXPECT_EQ(one.X(owner), one.X(shadow));
            // Each shadow follows its owner in X and stays exactly 100 below it.
            EXPECT_EQ(one.Y(owner) - 100.0, one.Y(shadow));
        }
        EXPECT_EQ(one.X("Wrong8"), one.X("WrongCopy8"));
        EXPECT_EQ(one.Y("Wrong8") - 100.0, one.Y("WrongCopy8"));
    }
}

// Which turns the spy joins in the levels where groups take turns to jump:
// level 9's spy never, level 17's only in the fourth turn (groups 0 to 3).
TEST(LevelMotion, TurnLevelsSpyJumpsOnlyInItsTurn) {
    REQUIRE_DISPLAY();
    struct Row {
        int level;
        const char* spy;
        double spyY;
        int frames;
        int spyTurn;  // -1: never
    };
    // Level 17 has a blackout of 100 frames after each turn of 91.
    const Row rows[] = {{9, "Wrong9", -170, 370, -1}, {17, "Wrong17", -11, 680, 3}};
    std::vector<std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    for (const Row& row : rows) {
        runs.push_back(Watch(row.level, row.frames));
        all.push_back(runs.back().get());
    }
    ASSERT_TRUE(RunEach(all));
    for (size_t r = 0; r < runs.size(); ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE("Level" + std::to_string(row.level));
        const std::string prefix = "Right" + std::to_string(row.level) + "-";
        int turn = 0;
        bool spyJumped = false;
        const std::vector<Dump>& d = runs[r]->Dumps();
        for (size_t i = 1; i < d.size(); ++i) {
            // A new turn starts when a look-alike of the next group leaves the ground.
            const int nextGroup = (turn + 1) % 4;
            const int leaders[4] = {1, 2, 4, 6};  // a member found in no other group
            const int leader = leaders[nextGroup];
            const std::string name = prefix + std::to_string(leader);
            // A turn starts on the first frame the leader's height increases.
            if (d[i].Y(name) > d[i - 1].Y(name)) turn += 1;
            // The spy counts as jumping whenever it leaves its resting height, spyY.
            const bool spyUp = d[i].Y(row.spy) != row.spyY;
            if (spyUp) {
                spyJumped = true;
                EXPECT_EQ(row.spyTurn, turn) << "frame " << i;
            }
        }
        // At least three turn starts must have been seen, reaching group 3, the fourth turn.
        EXPECT_GE(turn, 3);
        // Level 9's spy (-1) must never leave its rest; level 17's must have jumped at least once.
        EXPECT_EQ(row.spyTurn >= 0, spyJumped);
    }
}

TEST(LevelMotion, ShadowsThatMoveAlone) {
    REQUIRE_DISPLAY();
    struct Row {
        int level;
        const char* name;
        bool moves;
    };
    const Row rows[] = {
        {13, "Right13-3", false},     {13, "RightCopy13-3", true},  {13, "Right13-5", false},
        {13, "RightCopy13-5", true},  {13, "Right13-6", true},      {13, "RightCopy13-6", false},
        {13, "Right13-8", true},      {13, "RightCopy13-8", false}, {13, "Wrong13", false},
        {13, "WrongCopy13", false},   {14, "Wrong14", true},        {14, "WrongCopy14", false},
        {14, "RightCopy314-0", true}, {15, "Wrong15", false},       {15, "WrongCopy15", true},
        {15, "Right15-2", false},     {15, "RightCopy15-2", false}, {15, "Right15-0", true},
    };
    std::map<int, std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    for (const Row& row : rows) {
        if (runs.count(row.level)) continue;
        runs[row.level] = Watch(row.level, 30);
        all.push_back(runs[row.level].get());
    }
    ASSERT_TRUE(RunEach(all));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("Level") + std::to_string(row.level) + " " + row.name);
        const std::vector<Dump>& d = runs[row.level]->Dumps();
        // Range starts from the first frame; X must never change, so any motion is vertical.
        double low = d[0].Y(row.name), high = low;
        for (const Dump& one : d) {
            low = std::min(low, one.Y(row.name));
            high = std::max(high, one.Y(row.name));
            EXPECT_EQ(d[0].X(row.name), one.X(row.name));
        }
        if (row.moves) {
            // More than 10 units of vertical travel counts as moving alone; the others must not
            // move at all.
            EXPECT_GT(high - low, 10.0);
        } else {
            EXPECT_EQ(low, high);
        }
    }
    // Level 14's spy shadow stays where the level put it.
    EXPECT_EQ(-260.0, runs[14]->Dumps().back().Y("WrongCopy14"));
}

// Normalises an angle to [0, 360).
double Turned(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); }

TEST(LevelMotion, Level16SpyFallsBehindTurnAfterTurn) {
    REQUIRE_DISPLAY();
    // A fifth of a second a frame: the turn still takes 360 frames, the rest 10.
    ScriptedRun s(0.2);
    s << "scene Level16"
      << "frames 355";
    s.DumpEachFrame(10, "first");
    s << "scene Level1"
      << "frames 2"
      << "scene Level16"
      << "frames 350";
    s.DumpEachFrame(20, "second");
    ASSERT_TRUE(s.Run()) << s.Error();
    const double lags[] = {3.6, 7.2};
    int visit = 0;
    for (const char* mark : {"first", "second"}) {
        SCOPED_TRACE(mark);
        // The second window is wider, 20 frames, because the re-entry reaches it after fewer
        // frames.
        const int first = s.Index(mark), count = visit == 0 ? 10 : 20;
        int done = -1;
        for (int i = first + 1; i < first + count && done < 0; ++i)
            if (s[i].Rotation("Right16-0") < s[i - 1].Rotation("Right16-0")) done = i;
        ASSERT_GE(done, 0) << "the turn did not end";
        const Dump& d = s[done];
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(0.0, d.Rotation("Right16-" + std::to_string(i)), 1e-3);
            EXPECT_NEAR(0.0, d.Rotation("RightCopy16-" + std::to_string(i)), 1e-3);
        }
        // The spy trails the crowd by a fixed lag at that moment: 3.6 degrees on the first visit
        // and 7.2 on the second.
        EXPECT_NEAR(360.0 - lags[visit], Turned(d.Rotation("Wrong16")), 0.1);
        EXPECT_NEAR(360.0 - lags[visit], Turned(d.Rotation("WrongCopy16")), 0.1);
        ++visit;
    }
}

TEST(LevelMotion, Level18SpyShadowTurnsTheOtherWay) {
    REQUIRE_DISPLAY();
    auto s = Watch(18, 20);
    ASSERT_TRUE(s->Run()) << s->Error();
    // Only the final frame is checked; after 20 frames the crowd must have turned over 10 degrees.
    const Dump& d = s->Dumps().back();
    const double angle = d.Rotation("Right18-0");
    EXPECT_GT(angle, 10.0);
    for (const char* name : {"Right18-1", "Right18-3", "RightCopy18-0", "RightCopy18-2", "Wrong18"})
        EXPECT_EQ(angle, d.Rotation(name)) << name;
    // The spy's shadow turns by the same amount in the opposite direction.
    EXPECT_EQ(-angle, d.Rotation("WrongCopy18"));
}

TEST(LevelMotion, StillLevelsNeverMoveAnyone) {
    REQUIRE_DISPLAY();
    struct Row {
        int level;
        const char* name;
    };
    const Row rows[] = {{9, "Wrong9"}, {9, "WrongCopy9"}, {1, "Wrong"}, {10, "WrongCopy10"}, {19, "Wrong19"}};
    std::map<int, std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    for (const Row& row : rows) {
        if (runs.count(row.level)) continue;
        // Level 9 watches 100 frames, long enough to see its crowd jump; the other levels only
        // need a few frames.
        runs[row.level] = Watch(row.level, row.level == 9 ? 100 : 5);
        all.push_back(runs[row.level].get());
    }
    ASSERT_TRUE(RunEach(all));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Dump>& d = runs[row.level]->Dumps();
        for (const Dump& one : d) {
            EXPECT_EQ(d[0].X(row.name), one.X(row.name));
            EXPECT_EQ(d[0].Y(row.name), one.Y(row.name));
        }
    }
    // Level 9's crowd does jump meanwhile.
    double top = -1e9;
    for (const Dump& one : runs[9]->Dumps()) top = std::max(top, one.Y("Right9-0"));
    // Requires a rise of more than 60, showing the crowd moves while the listed figures stay put.
    EXPECT_GT(top, 30 + 30.0);
}

// Where only the picture gives the spy away.
TEST(LevelLooks, TheSpysPicture) {
    REQUIRE_DISPLAY();
    struct Row {
        int level;
        const char* name;
        const char* picture;
    };
    const std::string game = "Data/Image/Game/";
    const Row rows[] = {
        {1, "Right-0", "Level1/1.png"},           {1, "Wrong", "Level1/2.png"},
        {10, "Right10-0", "Level1/1.png"},        {10, "RightCopy10-0", "Level1/1.png"},
        {10, "Wrong10", "Level1/1.png"},          {10, "WrongCopy10", "Level1/2.png"},
        {19, "Right19-0", "Level19/1.png"},       {19, "Right19-13", "Level19/14.png"},
        {19, "RightCopy19-13", "Level19/14.png"}, {19, "Wrong19", "Level19/15.png"},
        {19, "WrongCopy19", "Level19/15.png"},
    };
    std::map<int, std::unique_ptr<ScriptedRun>> runs;
    std::vector<ScriptedRun*> all;
    for (const Row& row : rows) {
        if (runs.count(row.level)) continue;
        // A single dump per level is enough, since only the pictures are compared.
        runs[row.level] = Watch(row.level, 1);
        all.push_back(runs[row.level].get());
    }
    ASSERT_TRUE(RunEach(all));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Pictures are compared as full paths under the game image folder.
        EXPECT_EQ(game + row.picture, runs[row.level]->Dumps().back().Picture(row.name));
    }
}

}  // namespace
