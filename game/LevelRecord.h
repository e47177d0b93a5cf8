#pragma once
// What distinguishes one level from another besides its own objects and motion.
#include <string>

// Which characters disappear while the pause overlay is open.
enum class PauseSet {
    kCrowdAndSpy,             // shadows stay visible
    kCrowdSpyAndAllShadows,   // everything that stands on the field
    kCrowdCrowdShadowsAndSpy  // all but the spy's shadow
};

constexpr int kNoWrongClickTime = -1;  // a wrong click leaves the countdown running

struct LevelRecord {
    int number = 0;             // N: the scene key is "Level" + N
    std::string title;          // what to look for
    float titleX = 0.0f;        // window pixels; y is always 280
    int timeLimit = 0;          // seconds on the countdown at level start
    int resetFactor = 1;        // after a time-out the countdown restarts at 5 x factor
    int wrongClickTime = 0;     // seconds after a wrong click, or kNoWrongClickTime
    std::string nextKey;        // scene after clearing
    bool printsClicks = false;  // prints each click's world point "x, y"
    PauseSet pauseSet = PauseSet::kCrowdAndSpy;
};
