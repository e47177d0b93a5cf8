#pragma once
// Running tarnwick-driver for a test: a script in a fixture folder, the
// driver's exit status and output, and the dumps it printed.
#include <string>
#include <vector>

#include "Command.h"
#include "DriverDump.h"

namespace testsupport {

// The driver built beside the tests.
std::string DriverPath();

// Runs the driver in `root` on `script` (kept as root/script.txt). `env`
// ("NAME=value ...") is set after the defaults (dummy audio, no message
// boxes), so it can override them; `launcher` goes in front of the driver
// (for example a command that changes the user); `driver` replaces the
// program. Without a display the run gets its own Xvfb.
CommandResult RunDriver(const std::string& root, const std::string& script, const std::string& args = "",
                        const std::string& env = "", const std::string& launcher = "",
                        const std::string& driver = DriverPath());

// Every dump among an output's lines (the lines that start with '{'); a line
// that is not JSON is a test failure.
std::vector<DriverDump> ReadDumps(const std::string& out);
// The dump written to `path`; a missing or unreadable file is a test failure
// and reads as an empty dump.
DriverDump ReadDumpFile(const std::string& path);

// One scripted game in a fresh fixture folder (content linked, an optional
// progress file), its dumps printed to standard output.
struct GameRun {
    int status = -1;
    std::string err;
    std::vector<DriverDump> dumps;
    std::string progressAfter;  // the progress file at the end ("<none>" when missing)
};
GameRun Play(const std::string& script, const char* progress = nullptr, const std::string& args = "");

// The driver needs a display (Xvfb in CI) for tests that run many at once.
bool HaveDisplay();

#define REQUIRE_DISPLAY()                                              \
    do {                                                               \
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no display"; \
    } while (0)

}  // namespace testsupport
