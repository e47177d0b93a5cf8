#pragma once
// Plays levels through tarnwick-driver: a throwaway root whose Data/ links the
// repository's pictures, sounds and fonts and keeps its own Text/ (the
// player's progress file is never touched), a script built line by line with
// numbered dumps, and the dumps read back as JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameDriver.h"
#include "TestSupport.h"

namespace leveldriver {

// The driver's dumps are read with the scene tests' JSON reader.
using Json = gamedriver::Json;

// --- One dump of the game ---

struct Dump {
    Json root;

    const Json& Game() const { return root["game"]; }
    int Lives() const { return static_cast<int>(Game()["lives"].number); }
    int Hints() const { return static_cast<int>(Game()["hints"].number); }
    int SecondsLeft() const { return static_cast<int>(Game()["seconds_left"].number); }
    bool Paused() const { return Game()["paused"].boolean; }
    bool Cleared() const { return Game()["cleared"].boolean; }
    bool Leaving() const { return Game()["leaving"].boolean; }
    bool HintActive() const { return Game()["hint_active"].boolean; }
    std::string Scene() const { return root["scene"].text; }
    double Seconds() const { return root["time_ms"].number / 1000.0; }
    // A scene change is under way (a fade running or one asked for).
    bool Switching() const { return root["fading"].boolean || root["change_pending"].boolean; }
    std::string NextScene() const { return root["next_scene"].text; }
    bool SoundPlaying(const std::string& key) const { return root["sounds"][key]["playing"].boolean; }
    bool SoundPaused(const std::string& key) const { return root["sounds"][key]["paused"].boolean; }
    // The progress file's text, or "missing".
    std::string Progress() const {
        const Json& p = root["progress_file"];
        return p.IsNull() ? "missing" : p.text;
    }
    std::vector<std::string> Stdout() const {
        std::vector<std::string> lines;
        for (const Json& line : root["stdout"].items) lines.push_back(line.text);
        return lines;
    }

    // The named object of the current scene, or null.
    const Json* Find(const std::string& name) const {
        for (const Json& o : root["objects"].items)
            if (o["name"].text == name) return &o;
        return nullptr;
    }
    const Json& Object(const std::string& name) const {
        static const Json null;
        const Json* o = Find(name);
        return o ? *o : null;
    }
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    double X(const std::string& name) const { return Object(name)["position"][0].number; }
    double Y(const std::string& name) const { return Object(name)["position"][1].number; }
    bool Shown(const std::string& name) const { return Object(name)["shown"].boolean; }
    double Alpha(const std::string& name) const { return Object(name)["alpha"].number; }
    double Rotation(const std::string& name) const { return Object(name)["rotation_z"].number; }
    std::string Picture(const std::string& name) const { return Object(name)["picture"].text; }
    int Frame(const std::string& name) const { return static_cast<int>(Object(name)["frame"].number); }
    // Bounds as min x, min y, max x, max y (world units).
    std::vector<double> Bounds(const std::string& name) const {
        std::vector<double> b;
        for (const Json& v : Object(name)["bounds"].items) b.push_back(v.number);
        b.resize(4, 0.0);
        return b;
    }
    bool Contains(const std::string& name, double x, double y) const {
        const std::vector<double> b = Bounds(name);
        return x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3];
    }
    // Names of every object whose name passes `keep`.
    template <typename Pred>
    std::vector<std::string> Names(Pred keep) const {
        std::vector<std::string> names;
        for (const Json& o : root["objects"].items)
            if (keep(o["name"].text)) names.push_back(o["name"].text);
        return names;
    }
};

// --- A scripted run ---

class Session {
public:
    // dt: seconds per frame of the virtual clock. progress: the progress
    // file's text before the run, or null for no file.
    explicit Session(double dt, const char* progress = nullptr) : frameSeconds(dt) {
        dir = testsupport::MakeTempDir("tarnwick-level");
        const std::string source = std::string(TARNWICK_SOURCE_DIR) + "/Data/";
        std::system(("mkdir -p " + dir + "/root/Data/Text").c_str());
        for (const char* sub : {"Image", "Sound", "Font"})
            std::system(("ln -s " + source + sub + " " + dir + "/root/Data/" + sub).c_str());
        if (progress) std::ofstream(dir + "/root/Data/Text/Level.txt") << progress;
    }
    // LEVEL_TEST_KEEP=1 keeps the folder (script, dumps) for a look after a failure.
    ~Session() {
        if (std::getenv("LEVEL_TEST_KEEP"))
            std::fprintf(stderr, "kept %s\n", dir.c_str());
        else
            std::system(("rm -rf " + dir).c_str());
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Session& operator<<(const std::string& line) {
        script += line + "\n";
        return *this;
    }
    // Appends a dump; returns its index in Dumps(). A named dump can be
    // found again with At(name) and Index(name).
    int Dump(const std::string& name = "") {
        if (!name.empty()) marks[name] = dumpCount;
        script += "dump " + DumpPath(dumpCount) + "\n";
        return dumpCount++;
    }
    // Appends n frames, each followed by a dump; returns the first index.
    int DumpEachFrame(int n, const std::string& name = "") {
        const int first = dumpCount;
        if (!name.empty()) marks[name] = first;
        for (int i = 0; i < n; ++i) {
            script += "frames 1\n";
            Dump();
        }
        return first;
    }
    int Index(const std::string& name) const { return marks.at(name); }
    const leveldriver::Dump& At(const std::string& name) const { return dumps.at(Index(name)); }
    int DumpCount() const { return dumpCount; }

    // Runs the script; false (with the reason in Error()) when the driver failed.
    bool Run() {
        { std::ofstream(dir + "/script.txt") << script << "quit\n"; }
        const auto r =
            testsupport::RunCommand("SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1 " +
                                    std::string(TARNWICK_BINARY_DIR) + "/tarnwick-driver --root " + dir +
                                    "/root --dt " + Format(frameSeconds) + " --script " + dir + "/script.txt");
        error = r.err;
        dumps.assign(dumpCount, leveldriver::Dump());
        for (int i = 0; i < dumpCount; ++i) {
            std::ifstream in(DumpPath(i), std::ios::binary);
            if (!in) return false;
            std::stringstream text;
            text << in.rdbuf();
            const std::string json = text.str();
            if (!gamedriver::JsonReader(json).Read(&dumps[i].root)) {
                error = "dump " + std::to_string(i) + " is not JSON";
                return false;
            }
        }
        return r.status == 0;
    }
    const std::string& Error() const { return error; }
    const leveldriver::Dump& operator[](int i) const { return dumps.at(i); }
    const std::vector<leveldriver::Dump>& Dumps() const { return dumps; }
    double FrameSeconds() const { return frameSeconds; }

private:
    std::string DumpPath(int i) const { return dir + "/dump" + std::to_string(i) + ".json"; }
    static std::string Format(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", v);
        return text;
    }

    double frameSeconds;
    std::string dir;
    std::string script;
    int dumpCount = 0;
    std::map<std::string, int> marks;
    std::vector<leveldriver::Dump> dumps;
    std::string error;
};

// Runs several sessions, a few at a time (each driver is one process with
// its own GL context); the results are read back as by Run().
inline std::vector<bool> RunAll(const std::vector<Session*>& sessions) {
    std::vector<char> ok(sessions.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t i = next++; i < sessions.size(); i = next++) ok[i] = sessions[i]->Run() ? 1 : 0;
    };
    const unsigned count = std::max(1u, std::min(3u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < count; ++i) workers.emplace_back(worker);
    for (std::thread& t : workers) t.join();
    return std::vector<bool>(ok.begin(), ok.end());
}

// The driver needs a display (Xvfb in CI).
inline bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

#define REQUIRE_DISPLAY()                                              \
    do {                                                               \
        if (!leveldriver::HaveDisplay()) GTEST_SKIP() << "no display"; \
    } while (0)

}  // namespace leveldriver
