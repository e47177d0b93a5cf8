/*
 * Launches the driver program for tests and turns what it prints or writes into dumps. RunDriver
 * stores the script in the fixture root, builds the environment prefix, wraps the command in
 * xvfb-run when no display is set, and hands the line to RunCommand. Play ties this together in a
 * fresh fixture folder and also reads the progress file back after the run.
 */
#include "DriverRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "FixtureFolder.h"

namespace testsupport {

std::string DriverPath() { return std::string(TARNWICK_BINARY_DIR) + "/tarnwick-driver"; }

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

CommandResult RunDriver(const std::string& root, const std::string& script, const std::string& args,
                        const std::string& env, const std::string& launcher, const std::string& driver) {
    const std::string scriptPath = root + "/script.txt";
    WriteFile(scriptPath, script);
    // The caller's env is pasted directly after the defaults, so a non-empty value must end with a
    // space to stay apart from what follows.
    std::string command = "SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1 " + env;
    if (!HaveDisplay()) command += "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    return RunCommand(command + launcher + driver + " --root " + root + " --script " + scriptPath + " " + args);
}

std::vector<DriverDump> ReadDumps(const std::string& out) {
    std::vector<DriverDump> dumps;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Empty lines are skipped before line[0] is read, and any line not starting with '{' is
        // ordinary output, not a dump.
        if (line.empty() || line[0] != '{') continue;
        dumps.emplace_back();
        if (!dumps.back().Parse(line)) ADD_FAILURE() << "unreadable dump: " << line.substr(0, 200);
    }
    return dumps;
}

DriverDump ReadDumpFile(const std::string& path) {
    DriverDump dump;
    if (!dump.Parse(ReadFile(path))) ADD_FAILURE() << "no readable dump at " << path;
    return dump;
}

GameRun Play(const std::string& script, const char* progress, const std::string& args) {
    FixtureFolder folder("tarnwick-scenes");
    folder.LinkContent();
    if (progress) folder.WriteProgress(progress);
    const CommandResult r = RunDriver(folder.Root(), script, args);
    GameRun run;
    run.status = r.status;
    run.err = r.err;
    run.dumps = ReadDumps(r.out);
    run.progressAfter = folder.ReadProgress();
    return run;
}

}  // namespace testsupport
