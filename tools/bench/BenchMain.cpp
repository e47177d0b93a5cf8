// tarnwick-bench: measures the real game under Mesa's software renderer and
// sets it beside two references that draw the same quads: a bare
// immediate-mode GL loop (the floor) and SDL's own 2D renderer.
//
//   tarnwick-bench [--scenes A,B,..] [--settle N] [--frames N] [--rounds N] [--no-references]
//       start-up, scene switches, peak memory, the PNG decode time of Data/Image,
//       then one table row per scene
//   tarnwick-bench --paced SCENE [--seconds S]
//       the real clock and the engine's own pacing: frame rate and 99th percentile
//   tarnwick-bench --callgrind SCENE [--settle N] [--frames N]
//       N frames inside callgrind's instrumentation (run under valgrind --instr-atstart=no)
//   tarnwick-bench --smoke
//       a few frames of two scenes (CI)
// Common: --root DIR (a folder whose Data/ the game reads; default: a fresh
// temporary folder linking the repository's pictures, sounds and fonts).
#include <GL/gl.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "QuadCapture.h"
#include "RawGlReference.h"
#include "SdlRendererReference.h"
#include "TarnwickGame.h"
#include "core/KivWorld.h"
#include "draw/PicturePrefetch.h"
#include "draw/PngImage.h"
#include "draw/QuadBatch.h"
#include "draw/TextureStore.h"
#include "platform/VirtualInput.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"
#include "sound/KivSound.h"
#include "text/KivText.h"

namespace {

// One 120 Hz frame, 8.333 ms. On the virtual clock each StepFrame advances time by exactly this
// much, so the game logic sees identical timing on every run.
constexpr double kFrameMs = 1000.0 / 120.0;
constexpr double kPaceMs = 1000.0 / 120.0;

// After SilenceGameOutput this writes to a duplicate of the original standard output.
FILE* g_out = stdout;  // the benchmark's own output; the game's goes elsewhere

// Flushes after every call, so the table's lines come out in order with anything written to
// standard error.
void Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(g_out, format, args);
    va_end(args);
    std::fflush(g_out);
}

// The game prints to standard output; keep it out of the table.
void SilenceGameOutput() {
    // Pending stdout text is flushed before the switch so it still reaches the original
    // destination. dup keeps the original for g_out, then descriptor 1 is pointed at /dev/null so
    // the game's own printing vanishes.
    std::fflush(stdout);
    const int real = dup(STDOUT_FILENO);
    g_out = fdopen(real, "w");
    if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDOUT_FILENO);
}

// mkdtemp replaces the XXXXXX in place with a unique name. The folder gets a real Data/Text for
// progress and symlinks for Image, Sound and Font into the repository's data. Any failure returns
// false at once, leaving the partial folder behind.
bool MakeRoot(std::string* root) {
    char pattern[] = "/tmp/tarnwick-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    *root = pattern;
    const std::string data = TARNWICK_DATA_DIR;
    if (std::system(("mkdir -p '" + *root + "/Data/Text'").c_str()) != 0) return false;
    for (const char* part : {"Image", "Sound", "Font"})
        if (symlink((data + "/" + part).c_str(), (*root + "/Data/" + part).c_str()) != 0) return false;
    return true;
}

// One presented frame: messages first, as the loop takes them.
void StepFrame() {
    // StepLoop is called again while it reports kMessage, so all pending messages are handled. The
    // function returns after the first call that reports anything else.
    if (Platform::IsVirtualClock()) Platform::AdvanceVirtualClock(kFrameMs);
    while (CKivWorld::Instance().StepLoop() == CKivWorld::kMessage) {
    }
}

// True only when the current scene is named key, has been entered, and has no change pending and
// no fade running.
bool Settled(const std::string& key) {
    const CSceneWork& s = CSceneWork::Instance();
    return s.GetCurrent() && s.GetCurrent()->GetName() == key && s.IsEntered() && !s.IsChangePending() && !s.IsFading();
}

// Lets a fade started by the scene itself (a logo leaving on its timer) run out.
void WaitForFades() {
    // Capped at 600 frames, 5 s of virtual time at 120 Hz, so a scene that keeps fading cannot
    // hang the benchmark.
    for (int i = 0; i < 600 && (CSceneWork::Instance().IsFading() || CSceneWork::Instance().IsChangePending()); ++i)
        StepFrame();
}

// Asks for `key` without a fade once nothing fades: the next frame switches.
void RequestScene(const std::string& key) {
    WaitForFades();
    CSceneWork::Instance().ChangeScene(key);
}

// Asks for `key` as the game does, through a fade to black (0.6 s out, 0.6 s
// in) during which the scene's pictures are decoded ahead, and runs frames up
// to the one that switched. False when the switch did not come.
bool SwitchThroughFade(const std::string& key) {
    CSceneWork& scenes = CSceneWork::Instance();
    // Returns false when the scene manager refuses the request. Otherwise it steps frames, at most
    // 600, until the change is no longer pending, and succeeds only if the named scene is now
    // current.
    if (!scenes.ChangeSceneWithFade(key, 0.06f, 0.06f, Colour{0, 0, 0, 1}, Colour{0, 0, 0, 1})) return false;
    for (int i = 0; i < 600 && scenes.IsChangePending(); ++i) StepFrame();
    return !scenes.IsChangePending() && scenes.GetCurrent() && scenes.GetCurrent()->GetName() == key;
}

// Sums the decode counters of the global store and of every known scene's store. The difference
// across a switch is the number of pictures that switch decoded.
int Decodes() {
    int n = GlobalTextureStore().DecodeCount();
    CSceneWork& s = CSceneWork::Instance();
    for (const char* key : kSceneKeys)
        if (CRootScene* scene = s.Find(key)) n += scene->GetTextureStore().DecodeCount();
    return n;
}

// Empty items are dropped, so "A,,B," gives A and B.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

struct Options {
    std::vector<std::string> scenes;
    int settle = 120;
    int frames = 200;
    int rounds = 3;
    bool references = true;
    std::string paced, callgrind, root;
    double seconds = 10.0;
    bool smoke = false;
};

// --- Start-up, switches and memory (engine only) ---

struct Switch {
    std::string from, to;
    std::vector<double> ms;
    int decodes = 0;
    int ahead = 0;  // of those, decoded during the fade
};

// Switches are grouped by from/to pair, and each round adds one timing to its pair. decodes and
// ahead are recorded only when a pair is first seen.
void PlayThrough(const Options& o, double startupMs, double preMainMs) {
    Print(
        "Start-up to the first presented frame: %.1f ms from main (target < 500; process start to main: %.0f ms, "
        "10 ms resolution)\n",
        startupMs, preMainMs);
    // Round 1 goes through the scenes in order from the start-up scene; later
    // rounds come back round from the last scene to the first.
    std::vector<Switch> switches;
    // Starts at the current scene, so a listed key equal to it is skipped rather than switched to
    // itself.
    std::string previous = CSceneWork::Instance().GetCurrent()->GetName();
    for (int round = 0; round < o.rounds; ++round) {
        for (size_t index = 0; index < o.scenes.size(); ++index) {
            const std::string& key = o.scenes[index];
            if (key == previous) continue;
            WaitForFades();  // a logo may be leaving on its timer
            // Read again after the fades, because a logo leaving on its timer may have changed the
            // current scene.
            previous = CSceneWork::Instance().GetCurrent()->GetName();
            const int before = Decodes();
            if (!SwitchThroughFade(key)) continue;
            // The last frame is the one that switched, so its update time covers Exit, Init and
            // the first update.
            const double ms = CKivWorld::Instance().GetLastFrameTiming().update;
            Switch* s = nullptr;
            for (Switch& known : switches)
                if (known.to == key && known.from == previous) s = &known;
            if (!s) {
                switches.push_back(Switch{previous, key, {}, Decodes() - before, PicturePrefetch::Instance().Taken()});
                s = &switches.back();
            }
            s->ms.push_back(ms);
            // A quarter of the settle count between switches; the default 120 gives 30 frames.
            for (int i = 0; i < o.settle / 4; ++i) StepFrame();
            previous = key;
        }
    }
    Print(
        "\nScene switches through the game's fade, the pictures decoded ahead during the fade-out (the frame "
        "that switches: Exit of the old scene, Init of the new with its pictures, and its first update; "
        "median of %d rounds, max):\n",
        o.rounds);
    double worst = 0.0;
    std::vector<double> all;
    for (const Switch& s : switches) {
        if (s.ms.empty()) continue;
        double max = 0.0;
        for (double v : s.ms) max = std::max(max, v);
        // The slowest switch is the largest median, not the largest single time.
        worst = std::max(worst, Median(s.ms));
        all.push_back(Median(s.ms));
        Print("  %-9s -> %-9s %7.2f ms  (max %6.2f, %2d pictures decoded, %2d of them ahead)\n", s.from.c_str(),
              s.to.c_str(), Median(s.ms), max, s.decodes, s.ahead);
    }
    Print("  slowest switch (median): %.2f ms (target < 20); median of all switches %.2f ms\n", worst, Median(all));
    Print("Peak memory (VmHWM) over the play-through: %.1f MiB (target < 150)\n", PeakResidentMb());
}

// --- Decoding ---

// Every picture under Data/Image decoded as the texture stores decode them,
// without the GL upload: the decoder's share of a scene's first load.
void DecodeFigure() {
    std::vector<std::string> paths;
    std::error_code error;
    // The error_code form stops the walk on an error instead of throwing. Extensions are
    // lowercased so .PNG files count too. The paths are sorted so the output order is the same on
    // every run.
    for (auto it = std::filesystem::recursive_directory_iterator("Data/Image", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string ext = it->path().extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".png" && it->is_regular_file()) paths.push_back(it->path().string());
    }
    std::sort(paths.begin(), paths.end());
    constexpr int kRounds = 3;
    // Starts very high so the first round's time always becomes the best.
    std::vector<double> best(paths.size(), 1e30);
    double pixels = 0.0;
    int failed = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (size_t i = 0; i < paths.size(); ++i) {
            PngImage image;
            const double start = Platform::NowMs();
            const bool ok = image.LoadFile(paths[i]);
            best[i] = std::min(best[i], Platform::NowMs() - start);
            // Pixels and refusals are counted in the first round only; later rounds can only lower
            // the best times.
            if (round > 0) continue;
            if (ok)
                pixels += double(image.Width()) * image.Height();
            else
                ++failed;
        }
    }
    double total = 0.0;
    size_t slowest = 0;
    for (size_t i = 0; i < best.size(); ++i) {
        total += best[i];
        if (best[i] > best[slowest]) slowest = i;
    }
    Print("\nPNG decode of Data/Image (file read and decode to RGBA8, best of %d rounds per picture):\n", kRounds);
    Print("  %zu pictures (%d refused), %.2f Mpixels: %.2f ms in all, %.1f Mpixels/s", paths.size(), failed,
          pixels / 1e6, total, total > 0.0 ? pixels / 1e3 / total : 0.0);
    if (!paths.empty()) Print("; slowest %s %.2f ms", paths[slowest].c_str(), best[slowest]);
    Print("\n");
}

// --- The table ---

struct Row {
    std::string key;
    int frames = 0;
    double quads = 0, runs = 0, texts = 0;
    std::vector<double> update, draw, finish, whole, cpu, engineRender;
    std::vector<double> rawDraw, rawFinish, rawRender;
    std::vector<double> sdlDraw, sdlFinish, sdlRender;
    // -1 stays when no comparison was made. PixelDifference also returns -1 for buffers of
    // different size or empty buffers.
    double rawDiff = -1, sdlDiff = -1;  // share of pixels differing from the engine's
};

// Share of pixels whose colour differs by more than `tolerance` in any channel.
double PixelDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int tolerance) {
    if (a.size() != b.size() || a.empty()) return -1.0;
    size_t differing = 0;
    // Steps one RGBA pixel at a time and ignores alpha. A pixel counts once if any of R, G or B
    // differs by more than tolerance. With tolerance 2, (100,50,0) against (103,50,0) differs. The
    // result is a percentage of all pixels.
    for (size_t i = 0; i < a.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > tolerance) {
                ++differing;
                break;
            }
    return 100.0 * static_cast<double>(differing) / static_cast<double>(a.size() / 4);
}

std::vector<unsigned char> ReadBackBuffer() {
    const ScreenRect& screen = CKivWorld::Instance().GetScreen();
    std::vector<unsigned char> pixels(static_cast<size_t>(screen.width) * screen.height * 4);
    glReadBuffer(GL_BACK);
    // Pack alignment 1 makes rows tightly packed whatever the width, matching the width*height*4
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// One frame with the texts hidden (the references leave them out), read back
// from the engine and from both references.
void ComparePictures(Row* row, RawGlReference* raw, SdlRendererReference* sdl) {
    CRootScene* scene = CSceneWork::Instance().GetCurrent();
    // Texts are hidden for one frame only and shown again right after it. The engine's picture
    // must be read before raw->Draw, which draws into the same back buffer. The SDL reference is
    // read through its own ReadPixels.
    std::vector<CKivPlane*> hidden;
    for (const auto& layer : scene->GetObjects())
        for (const auto& entry : layer.second) {
            auto* plane = static_cast<CKivPlane*>(entry.second);
            if (std::strcmp(plane->GetTypeName(), "CKivText") == 0 && plane->IsShown()) {
                plane->SetShown(false);
                hidden.push_back(plane);
            }
        }
    StepFrame();
    for (CKivPlane* plane : hidden) plane->SetShown(true);
    const std::vector<unsigned char> engine = ReadBackBuffer();
    CapturedFrame frame;
    CaptureLastFrame(&frame);
    raw->Draw(frame);
    row->rawDiff = PixelDifference(engine, ReadBackBuffer(), 2);
    if (sdl) {
        sdl->Draw(frame);
        std::vector<unsigned char> pixels;
        if (sdl->ReadPixels(&pixels)) row->sdlDiff = PixelDifference(engine, pixels, 2);
    }
}

Row MeasureScene(const std::string& key, const Options& o, RawGlReference* raw, SdlRendererReference* sdl) {
    Row row;
    row.key = key;
    // The request is taken by the next StepFrame, which does the switch.
    RequestScene(key);
    StepFrame();
    for (int i = 0; i < o.settle && Settled(key); ++i) StepFrame();
    // A row with zero frames is what PrintTable reports as "did not settle".
    if (!Settled(key)) return row;
    ComparePictures(&row, raw, sdl);
    std::vector<double> quads, runs, texts;
    CKivWorld& world = CKivWorld::Instance();
    CapturedFrame frame;
    for (int i = 0; i < o.frames; ++i) {
        // RunsDrawn is a running total, so the difference across one StepFrame is that frame's
        // draw calls.
        const unsigned long long runsBefore = QuadBatch::RunsDrawn();
        StepFrame();
        if (!Settled(key)) break;  // the scene is leaving on its own
        const FrameTiming& t = world.GetLastFrameTiming();
        row.update.push_back(t.update);
        row.draw.push_back(t.draw);
        row.finish.push_back(t.finish);
        // cpu leaves out glFinish. engineRender is draw + finish, the same split the references
        // report, so the two can be compared.
        row.whole.push_back(t.update + t.draw + t.finish);
        row.cpu.push_back(t.update + t.draw);
        row.engineRender.push_back(t.draw + t.finish);
        CaptureLastFrame(&frame);
        quads.push_back(static_cast<double>(frame.quads.size()));
        runs.push_back(static_cast<double>(QuadBatch::RunsDrawn() - runsBefore));
        texts.push_back(frame.texts);
        // The references draw after the engine's frame has been timed, from the quads captured
        // from it, so their work is not in the engine's numbers.
        if (o.references) {
            const ReferenceTiming r = raw->Draw(frame);
            row.rawDraw.push_back(r.draw);
            row.rawFinish.push_back(r.finish);
            row.rawRender.push_back(r.draw + r.finish);
            if (sdl) {
                const ReferenceTiming s = sdl->Draw(frame);
                row.sdlDraw.push_back(s.draw);
                row.sdlFinish.push_back(s.finish);
                row.sdlRender.push_back(s.draw + s.finish);
            }
        }
        ++row.frames;
    }
    row.quads = Median(quads);
    row.runs = Median(runs);
    row.texts = Median(texts);
    return row;
}

void PrintTable(const std::vector<Row>& rows, const char* sdlDriver) {
    Print("\nPer scene, medians in ms over the frames measured (virtual clock, %.3f ms a frame).\n", kFrameMs);
    Print(
        "engine: update = sound + scene update; draw = issuing the frame's GL calls; finish = glFinish "
        "(the rasteriser); cpu = update + draw.\n");
    Print(
        "raw = bare immediate-mode GL loop, sdl = SDL_Renderer (%s back end, batching on), same quads; "
        "draw + finish each.\n",
        sdlDriver);
    Print(
        "ratios compare the drawing work (draw + finish) of the engine with that of the reference; "
        "texts (FTGL) are drawn by the engine only; runs = the engine's draw calls for its quads.\n");
    Print(
        "diff%% = share of pixels differing (> 2/255) from the engine's picture of the same frame, texts hidden.\n\n");
    Print("%-9s %6s %5s %4s %3s | %6s %6s %6s %6s %6s | %6s %6s %6s | %6s %6s %6s | %9s %9s | %6s %6s\n", "scene",
          "frames", "quads", "runs", "txt", "update", "draw", "finish", "frame", "cpu", "r.draw", "r.fin", "raw",
          "s.draw", "s.fin", "sdl", "eng/raw", "eng/sdl", "diff%r", "diff%s");
    for (const Row& r : rows) {
        if (r.frames == 0) {
            Print("%-9s did not settle (it left on its own)\n", r.key.c_str());
            continue;
        }
        // A ratio is printed as 0 when the reference time is not positive, as with
        // --no-references.
        const double eng = Median(r.engineRender), rawT = Median(r.rawRender), sdlT = Median(r.sdlRender);
        Print(
            "%-9s %6d %5.0f %4.0f %3.0f | %6.3f %6.3f %6.3f %6.3f %6.3f | %6.3f %6.3f %6.3f | %6.3f %6.3f %6.3f | "
            "%9.3f %9.3f | %6.2f %6.2f\n",
            r.key.c_str(), r.frames, r.quads, r.runs, r.texts, Median(r.update), Median(r.draw), Median(r.finish),
            Median(r.whole), Median(r.cpu), Median(r.rawDraw), Median(r.rawFinish), rawT, Median(r.sdlDraw),
            Median(r.sdlFinish), sdlT, rawT > 0 ? eng / rawT : 0.0, sdlT > 0 ? eng / sdlT : 0.0, r.rawDiff, r.sdlDiff);
    }
}

void PrintTargets(const std::vector<Row>& rows) {
    // track keeps the largest value and the scene it came from. Rows with no frames are skipped,
    // and a ratio is tracked only when that reference has samples.
    double worstFrame = 0, worstRaw = 0, worstSdl = 0, worstCpu = 0;
    std::string fFrame, fRaw, fSdl, fCpu, busiest;
    double most = -1;
    for (const Row& r : rows) {
        if (r.frames == 0) continue;
        auto track = [&](double v, double* worst, std::string* where) {
            if (v > *worst) {
                *worst = v;
                *where = r.key;
            }
        };
        track(Median(r.whole), &worstFrame, &fFrame);
        track(Median(r.cpu), &worstCpu, &fCpu);
        if (!r.rawRender.empty()) track(Median(r.engineRender) / Median(r.rawRender), &worstRaw, &fRaw);
        if (!r.sdlRender.empty()) track(Median(r.engineRender) / Median(r.sdlRender), &worstSdl, &fSdl);
        // most starts at -1, so a scene with 0 quads can still be named busiest.
        if (r.quads > most) {
            most = r.quads;
            busiest = r.key;
        }
    }
    Print("\nWorst scene per target:\n");
    Print("  whole frame (update + draw + finish) %.3f ms in %s (target < 8.33)\n", worstFrame, fFrame.c_str());
    Print("  engine CPU (update + draw)           %.3f ms in %s (target < 0.3)\n", worstCpu, fCpu.c_str());
    Print("  engine / raw GL                      %.3f in %s (target <= 1.05)\n", worstRaw, fRaw.c_str());
    Print("  engine / SDL_Renderer                %.3f in %s (target <= 0.90)\n", worstSdl, fSdl.c_str());
    Print("busiest: %s (%.0f quads)\n", busiest.c_str(), most);
}

// --- Real clock ---

int Paced(const Options& o) {
    CKivWorld& world = CKivWorld::Instance();
    // The first StepFrame enters the start-up scene, then the wanted scene is requested. One
    // second of real time is spent warming up and left out.
    StepFrame();  // enters the first scene
    CSceneWork::Instance().ChangeScene(o.paced);
    const double warmEnd = Platform::NowMs() + 1000.0;
    while (Platform::NowMs() < warmEnd) StepFrame();
    std::vector<double> ends;
    const double end = Platform::NowMs() + o.seconds * 1000.0;
    ends.push_back(Platform::NowMs());
    while (ends.back() < end) {
        StepFrame();
        ends.push_back(Platform::NowMs());
    }
    std::vector<double> intervals;
    // Frame time is the gap between consecutive frame ends. The rate is intervals over elapsed
    // seconds: for example, 1200 intervals in 10.0 s gives 120 frames/s, +0.00 % of 120.
    for (size_t i = 1; i < ends.size(); ++i) intervals.push_back(ends[i] - ends[i - 1]);
    const double seconds = (ends.back() - ends.front()) / 1000.0;
    const double fps = static_cast<double>(intervals.size()) / seconds;
    double worst = 0;
    for (double v : intervals) worst = std::max(worst, v);
    Print(
        "paced %-8s %5.2f s, %5zu frames: %7.2f frames/s (%+.2f %% of 120), frame time median %.2f ms, "
        "p99 %.2f ms, max %.2f ms; engine's own measure %.1f; still in %s: %s\n",
        o.paced.c_str(), seconds, intervals.size(), fps, (fps / 120.0 - 1.0) * 100.0, Median(intervals),
        Percentile(intervals, 99.0), worst, world.GetMeasuredFps(), o.paced.c_str(), Settled(o.paced) ? "yes" : "no");
    return 0;
}

int Callgrind(const Options& o) {
    // Instrumentation is turned on only around the measured frames, so start-up, the switch and
    // the settle frames stay out of the profile. The macros do nothing when not under valgrind.
    RequestScene(o.callgrind);
    StepFrame();
    for (int i = 0; i < o.settle; ++i) StepFrame();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < o.frames; ++i) StepFrame();
    CALLGRIND_STOP_INSTRUMENTATION;
    Print("callgrind: %d frames of %s measured (still in it: %s)\n", o.frames, o.callgrind.c_str(),
          Settled(o.callgrind) ? "yes" : "no");
    return 0;
}

int Usage(const char* message) {
    std::fprintf(stderr, "tarnwick-bench: %s\n", message);
    // Status 2 is used for bad arguments and for failures to set up or start.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken first, so the start-up figure covers argument parsing, the working folder, starting
    // the engine and the first frame.
    const double mainStart = Platform::NowMs();
    const double preMain = ProcessAgeMs();
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i past the option's value. Returns null when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--smoke")
            o.smoke = true;
        else if (a == "--no-references")
            o.references = false;
        else if ((a == "--scenes" || a == "--settle" || a == "--frames" || a == "--rounds" || a == "--paced" ||
                  a == "--seconds" || a == "--callgrind" || a == "--root") &&
                 !(v = value()))
            return Usage(("missing value after " + a).c_str());
        else if (a == "--scenes")
            o.scenes = Split(v);
        else if (a == "--settle")
            o.settle = std::atoi(v);
        else if (a == "--frames")
            o.frames = std::atoi(v);
        else if (a == "--rounds")
            o.rounds = std::max(1, std::atoi(v));
        else if (a == "--paced")
            o.paced = v;
        else if (a == "--seconds")
            o.seconds = std::atof(v);
        else if (a == "--callgrind")
            o.callgrind = v;
        else if (a == "--root")
            o.root = v;
        else
            return Usage(("unknown argument " + a).c_str());
    }
    // Smoke mode overrides any settle, frames or rounds given on the command line.
    if (o.smoke) {
        if (o.scenes.empty()) o.scenes = {"Menu", "Level1"};
        o.settle = 5;
        o.frames = 10;
        o.rounds = 1;
    }
    if (o.scenes.empty()) o.scenes.assign(std::begin(kSceneKeys), std::end(kSceneKeys));

    if (o.root.empty() && !MakeRoot(&o.root)) return Usage("cannot make a working folder under /tmp");
    // The game reads Data/ relative to the working folder.
    if (chdir(o.root.c_str()) != 0) return Usage("cannot enter the working folder");
    // Done before StartGame so the engine's output is muted from the start.
    SilenceGameOutput();

    const bool realClock = !o.paced.empty();
    // Every mode except --paced runs on the virtual clock, and the sound follows the same clock,
    // so results depend on frames rather than wall time.
    Platform::EnableVirtualClock(!realClock);
    CKivSound::UseVirtualClock(!realClock);
    if (!StartGame()) return Usage("the engine could not start");
    CKivWorld& world = CKivWorld::Instance();
    world.SetTimedFinish(!realClock);  // the paced run keeps the program's own frame
    world.BeginLoop();
    // Scene names are checked only once the engine has loaded its scenes.
    for (const std::string& key : o.scenes)
        if (!CSceneWork::Instance().Contains(key)) return Usage(("no scene " + key).c_str());

    int status = 0;
    if (realClock) {
        status = Paced(o);
    } else if (!o.callgrind.empty()) {
        status = Callgrind(o);
    } else {
        // The first presented frame ends the start-up measurement.
        StepFrame();
        const double startup = Platform::NowMs() - mainStart;
        Print("GL renderer: %s, %s; window %d x %d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), world.GetScreen().width,
              world.GetScreen().height);
        PlayThrough(o, startup, preMain);
        DecodeFigure();
        std::unique_ptr<SdlRendererReference> sdl;
        if (o.references) {
            // The SDL reference is optional. If it cannot open, the table is measured against raw
            // GL only and the driver shows as "none".
            sdl.reset(new SdlRendererReference);
            std::string error;
            if (!sdl->Open(world.GetScreen().width, world.GetScreen().height, &error)) {
                Print("SDL_Renderer reference unavailable: %s\n", error.c_str());
                sdl.reset();
            }
        }
        RawGlReference raw;
        std::vector<Row> rows;
        for (const std::string& key : o.scenes) rows.push_back(MeasureScene(key, o, &raw, sdl.get()));
        PrintTable(rows, sdl ? sdl->DriverName() : "none");
        PrintTargets(rows);
        if (sdl && sdl->GeometryQuads() > 0)
            Print("(%d quads went through SDL_RenderGeometry: not rectangles on screen)\n", sdl->GeometryQuads());
        Print("Peak memory with the references loaded as well: %.1f MiB\n", PeakResidentMb());
        sdl.reset();
    }
    // Quits through the engine's own loop, stepping until it reports kQuit, before EndLoop.
    PostQuitMessage(0);
    while (world.StepLoop() != CKivWorld::kQuit) {
    }
    world.EndLoop();
    // Only a folder with MakeRoot's prefix is removed, so a --root of the user's own elsewhere is
    // left alone.
    if (o.root.rfind("/tmp/tarnwick-bench-", 0) == 0) std::system(("rm -rf '" + o.root + "'").c_str());
    return status;
}
