/*
 * Collects a driver script in memory, in which each dump command points at its own numbered JSON
 * file in the fixture folder. The script runs once, and every dump file is then read back by
 * index. Dump and DumpEachFrame must be called before Run, because Run reads exactly dumpCount
 * files. RunAll shares an atomic counter among up to three threads, so each run is claimed by
 * exactly one thread.
 */
#include "ScriptedRun.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

#include "Command.h"
#include "DriverRun.h"

namespace testsupport {

ScriptedRun::ScriptedRun(double dt, const char* progress) : frameSeconds(dt), folder("tarnwick-level") {
    folder.LinkContent();
    if (progress) folder.WriteProgress(progress);
}

ScriptedRun& ScriptedRun::operator<<(const std::string& line) {
    script += line + "\n";
    return *this;
}

int ScriptedRun::Dump(const std::string& name) {
    if (!name.empty()) marks[name] = dumpCount;
    script += "dump " + DumpPath(dumpCount) + "\n";
    // Post-increment returns the index this dump receives, so the first dump is 0 and DumpCount()
    // is one past the last.
    return dumpCount++;
}

int ScriptedRun::DumpEachFrame(int n, const std::string& name) {
    const int first = dumpCount;
    if (!name.empty()) marks[name] = first;
    for (int i = 0; i < n; ++i) {
        script += "frames 1\n";
        Dump();
    }
    return first;
}

bool ScriptedRun::Run() {
    char dt[32];
    // %.9g keeps enough digits for the frame time, e.g. 1.0/60 is passed as 0.0166666667.
    std::snprintf(dt, sizeof dt, "%.9g", frameSeconds);
    const CommandResult r = RunDriver(folder.Root(), script + "quit\n", std::string("--dt ") + dt);
    error = r.err;
    dumps.assign(dumpCount, DriverDump());
    for (int i = 0; i < dumpCount; ++i) {
        if (!dumps[i].Parse(ReadFile(DumpPath(i)))) {
            error += "dump " + std::to_string(i) + " is missing or not JSON";
            return false;
        }
    }
    return r.status == 0;
}

std::string ScriptedRun::DumpPath(int i) const { return folder.Path("dump" + std::to_string(i) + ".json"); }

std::vector<bool> RunAll(const std::vector<ScriptedRun*>& runs) {
    std::vector<char> ok(runs.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t i = next++; i < runs.size(); i = next++) ok[i] = runs[i]->Run() ? 1 : 0;
    };
    // Between one and three workers; hardware_concurrency may report 0, which max lifts to 1.
    const unsigned count = std::max(1u, std::min(3u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < count; ++i) workers.emplace_back(worker);
    for (std::thread& t : workers) t.join();
    return std::vector<bool>(ok.begin(), ok.end());
}

}  // namespace testsupport
