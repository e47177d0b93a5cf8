#pragma once
// A driver script built line by line with numbered (and optionally named)
// dumps written to files, run in its own fixture folder, its dumps read back.
// Several runs can go at once with RunAll.
#include <map>
#include <string>
#include <vector>

#include "DriverDump.h"
#include "FixtureFolder.h"

namespace testsupport {

class ScriptedRun {
public:
    // dt: seconds per frame of the virtual clock. progress: the progress
    // file's text before the run, or null for no file.
    explicit ScriptedRun(double dt, const char* progress = nullptr);

    ScriptedRun& operator<<(const std::string& line);
    // Appends a dump; returns its index in Dumps(). A named dump can be
    // found again with At(name) and Index(name).
    int Dump(const std::string& name = "");
    // Appends n frames, each followed by a dump; returns the first index.
    int DumpEachFrame(int n, const std::string& name = "");
    int Index(const std::string& name) const { return marks.at(name); }
    const DriverDump& At(const std::string& name) const { return dumps.at(Index(name)); }
    int DumpCount() const { return dumpCount; }

    // Runs the script (with a final quit); false (with the reason in Error())
    // when the driver failed or a dump is missing.
    bool Run();
    const std::string& Error() const { return error; }
    const DriverDump& operator[](int i) const { return dumps.at(i); }
    const std::vector<DriverDump>& Dumps() const { return dumps; }
    double FrameSeconds() const { return frameSeconds; }

private:
    std::string DumpPath(int i) const;

    double frameSeconds;
    FixtureFolder folder;
    std::string script;
    int dumpCount = 0;
    std::map<std::string, int> marks;
    std::vector<DriverDump> dumps;
    std::string error;
};

// Runs several scripted runs, a few at a time (each driver is one process with
// its own GL context); element i is runs[i]->Run()'s answer.
std::vector<bool> RunAll(const std::vector<ScriptedRun*>& runs);

}  // namespace testsupport
