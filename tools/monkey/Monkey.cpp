// tarnwick-monkey: plays the real game at random for a given number of frames,
// on the virtual clock the test driver uses: mouse moves, left and right
// clicks and space presses over every scene, with random jumps between scenes
// (with and without a fade). The same seed plays the same game.
//
//   tarnwick-monkey --frames N [--seed S] [--root DIR | --data DIR] [--dt SECONDS] [--max-growth-mb MB] [--min-scenes
//   K]
//                   [--clip]   (draw into one pixel: every call runs, the rasteriser idles)
//
// --root plays in DIR (its Data/ is used and its progress file written);
// --data plays DIR's pictures, sounds and fonts in a fresh temporary folder
// with a progress file of its own, removed at the end.
// Prints one report line: frames run, scenes visited, peak memory (VmHWM) and
// the growth of the resident set from 10% of the run to its end. Exit status 0
// when every frame ran, 1 when the game ended early, grew past --max-growth-mb
// or visited fewer than --min-scenes scenes, 2 for bad usage.
#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "TarnwickGame.h"
#include "core/KivWorld.h"
#include "draw/KivPlane.h"
#include "platform/VirtualInput.h"
#include "platform/Win32.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"
#include "sound/KivSound.h"

namespace {

const char* kUsage =
    "usage: tarnwick-monkey --frames N [--seed S] [--root DIR | --data DIR] [--dt SECONDS] [--max-growth-mb MB] "
    "[--min-scenes K] [--clip]";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "tarnwick-monkey: %s (%s)\n", message.c_str(), kUsage);
    return 2;
}

bool ParseNumber(const char* text, double* out) {
    char* end = nullptr;
    *out = std::strtod(text, &end);
    return *text != '\0' && *end == '\0';
}

// A temporary working folder whose Data/ links the content of `data` and holds
// an empty Text/; "" on failure.
std::string MakePlayFolder(const std::string& data) {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/tarnwick-monkeyXXXXXX";
    if (!mkdtemp(pattern)) return "";
    const fs::path root = pattern;
    std::error_code error;
    fs::create_directories(root / "Data" / "Text", error);
    for (const char* folder : {"Image", "Sound", "Font"})
        if (!error) fs::create_directory_symlink(fs::absolute(fs::path(data) / folder), root / "Data" / folder, error);
    if (error) {
        fs::remove_all(root, error);
        return "";
    }
    return root.string();
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unknown.
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

class Monkey {
public:
    Monkey(unsigned seed, double frameMilliseconds) : random(seed), frameMs(frameMilliseconds) {}

    // Runs up to `count` frames; false when the game ended first.
    bool Run(long long count, long long warmUpFrame);

    long long FramesRun() const { return framesRun; }
    const std::set<std::string>& Visited() const { return visited; }
    long RssAtWarmUpKb() const { return rssAtWarmUp; }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool Step();  // one frame; false when the loop ended
    void Act();
    void Click(int x, int y, bool right);
    void JumpToRandomScene();

    std::mt19937 random;
    double frameMs;
    long long framesRun = 0;
    std::set<std::string> visited;
    long rssAtWarmUp = -1;
    bool spaceDown = false;
};

bool Monkey::Step() {
    Platform::AdvanceVirtualClock(frameMs);
    CKivWorld::StepResult r;
    do {
        r = CKivWorld::Instance().StepLoop();
    } while (r == CKivWorld::kMessage);
    if (r == CKivWorld::kQuit) return false;
    ++framesRun;
    const CSceneWork& scenes = CSceneWork::Instance();
    if (scenes.GetCurrent() && scenes.IsEntered()) visited.insert(scenes.GetCurrent()->GetName());
    return true;
}

bool Monkey::Run(long long count, long long warmUpFrame) {
    while (framesRun < count) {
        Act();
        if (!Step()) return false;
        if (framesRun == warmUpFrame) rssAtWarmUp = StatusKb("VmRSS");
    }
    return true;
}

void Monkey::Click(int x, int y, bool right) {
    // The menu's exit row would end the game: the monkey moves there first and
    // backs off when the exit highlight lights up.
    CRootScene* scene = CSceneWork::Instance().GetCurrent();
    if (!right && scene && scene->GetName() == "Menu") {
        PostMessage(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM_XY(x, y));
        if (!Step()) return;
        scene = CSceneWork::Instance().GetCurrent();
        const CKivPlane* exitHighlight = scene ? scene->FindPlane("Exit2") : nullptr;
        if (exitHighlight && exitHighlight->IsShown()) return;
    }
    const LPARAM at = MAKELPARAM_XY(x, y);
    PostMessage(nullptr, WM_MOUSEMOVE, 0, at);
    PostMessage(nullptr, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0, at);
    // Hold the button for a few frames now and then: presses and releases in
    // different frames reach other code than a click within one frame.
    for (int held = Uniform(0, 3); held > 0; --held)
        if (!Step()) return;
    PostMessage(nullptr, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
}

void Monkey::JumpToRandomScene() {
    const std::string key = kSceneKeys[Uniform(0, 24)];
    CSceneWork& scenes = CSceneWork::Instance();
    if (Uniform(0, 1) == 0) {
        scenes.ChangeScene(key);
    } else {
        const Colour black(0.0f, 0.0f, 0.0f, 1.0f);
        scenes.ChangeSceneWithFade(key, 0.02f * Uniform(1, 5), 0.02f * Uniform(1, 5), black, black);
    }
}

void Monkey::Act() {
    // Off-window points too (the window is 1024 x 768): a real mouse drags out of it.
    const int x = Uniform(-20, 1043), y = Uniform(-20, 787);
    const int roll = Uniform(0, 999);
    if (roll < 150) {
        PostMessage(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM_XY(x, y));
    } else if (roll < 190) {
        Click(x, y, false);
    } else if (roll < 200) {
        Click(x, y, true);
    } else if (roll < 215) {
        spaceDown = !spaceDown;
        Platform::SetInjectedKey(VK_SPACE, spaceDown);
    } else if (roll < 220) {
        JumpToRandomScene();
    }
}

}  // namespace

int main(int argc, char** argv) {
    double frames = -1.0, seed = 1.0, dt = 1.0 / 120.0, maxGrowthMb = -1.0, minScenes = 0.0;
    std::string root, data;
    bool clip = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--clip") {
            clip = true;
            continue;
        }
        if (i + 1 >= argc) return UsageError(arg + " needs a value");
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--frames")
            ok = ParseNumber(value, &frames) && frames >= 1.0;
        else if (arg == "--seed")
            ok = ParseNumber(value, &seed) && seed >= 0.0;
        else if (arg == "--dt")
            ok = ParseNumber(value, &dt) && dt > 0.0 && dt <= 10.0;
        else if (arg == "--max-growth-mb")
            ok = ParseNumber(value, &maxGrowthMb) && maxGrowthMb >= 0.0;
        else if (arg == "--min-scenes")
            ok = ParseNumber(value, &minScenes) && minScenes >= 0.0;
        else if (arg == "--root")
            root = value;
        else if (arg == "--data")
            data = value;
        else
            return UsageError("unknown argument '" + arg + "'");
        if (!ok) return UsageError("bad value for " + arg);
    }
    if (frames < 1.0) return UsageError("no --frames given");
    if (!root.empty() && !data.empty()) return UsageError("--root and --data exclude each other");
    std::string playFolder;
    if (!data.empty()) {
        playFolder = root = MakePlayFolder(data);
        if (root.empty()) return UsageError("cannot make a play folder for --data " + data);
    }
    if (!root.empty() && chdir(root.c_str()) != 0) return UsageError("cannot enter --root " + root);

    // The game's own prints (clicked points) would drown the report.
    std::fflush(stdout);
    const int report = dup(STDOUT_FILENO);
    if (FILE* quiet = std::fopen("/dev/null", "w")) dup2(fileno(quiet), STDOUT_FILENO);

    Platform::EnableVirtualClock(true);
    Platform::SetRealInputEnabled(false);
    CKivSound::UseVirtualClock(true);
    if (!StartGame()) {
        std::fprintf(stderr, "tarnwick-monkey: the engine could not start\n");
        return 1;
    }
    CKivWorld& world = CKivWorld::Instance();
    if (clip) {
        // Long soak runs: every update and draw call runs as usual, but the
        // software rasteriser only fills one pixel, so hours of play take minutes.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
    }
    world.BeginLoop();
    const long long count = static_cast<long long>(frames);
    Monkey monkey(static_cast<unsigned>(seed), dt * 1000.0);
    const bool completed = monkey.Run(count, count / 10);
    if (world.IsLoopRunning()) {
        PostQuitMessage(0);
        while (world.StepLoop() != CKivWorld::kQuit) {
        }
    }
    world.EndLoop();
    if (!playFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(playFolder, ignored);
    }

    const long peakKb = StatusKb("VmHWM"), endKb = StatusKb("VmRSS");
    const long growthKb = monkey.RssAtWarmUpKb() >= 0 ? endKb - monkey.RssAtWarmUpKb() : 0;
    std::string scenes;
    for (const std::string& key : monkey.Visited()) scenes += (scenes.empty() ? "" : ",") + key;
    char line[4096];
    std::snprintf(line, sizeof line,
                  "monkey: seed %u frames %lld of %lld scenes %zu (%s) peak_rss_mb %.1f rss_mb_at_10%% %.1f "
                  "rss_mb_at_end %.1f growth_mb %.1f\n",
                  static_cast<unsigned>(seed), monkey.FramesRun(), count, monkey.Visited().size(), scenes.c_str(),
                  peakKb / 1024.0, monkey.RssAtWarmUpKb() / 1024.0, endKb / 1024.0, growthKb / 1024.0);
    if (write(report, line, std::strlen(line)) < 0) return 1;
    if (!completed) {
        std::fprintf(stderr, "tarnwick-monkey: the game ended after %lld frames\n", monkey.FramesRun());
        return 1;
    }
    if (maxGrowthMb >= 0.0 && growthKb / 1024.0 > maxGrowthMb) {
        std::fprintf(stderr, "tarnwick-monkey: memory grew by %.1f MB after warm-up (limit %.1f)\n", growthKb / 1024.0,
                     maxGrowthMb);
        return 1;
    }
    if (static_cast<double>(monkey.Visited().size()) < minScenes) {
        std::fprintf(stderr, "tarnwick-monkey: only %zu scenes visited (at least %.0f wanted)\n",
                     monkey.Visited().size(), minScenes);
        return 1;
    }
    return 0;
}
