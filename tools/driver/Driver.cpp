// tarnwick-driver: runs the real game under a script, with a virtual clock,
// for tests and tools. Exit status 0 when the script ran to the end, 1 with a
// one-line reason when a command failed, 2 for bad usage or a bad script line
// ("line N: ..." on standard error; nothing of the script runs then).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "DriverScript.h"
#include "DriverSession.h"
#include "TarnwickGame.h"
#include "core/KivWorld.h"
#include "platform/VirtualInput.h"
#include "sound/KivSound.h"

namespace {

const char* kUsage = "usage: tarnwick-driver [--dt SECONDS] [--root DIR] --script FILE|-";

void PrintHelp() {
    std::printf("%s\nScript commands, one a line ('#' starts a comment):\n", kUsage);
    for (const DriverCommandDef& command : DriverCommands())
        std::printf("  %-40s %s\n", DriverCommandUsage(command).c_str(), command.help);
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "tarnwick-driver: %s (%s)\n", message.c_str(), kUsage);
    return 2;
}

// Game output goes to a private file so that dumps can report it; the driver
// keeps the real standard output for its own answers.
int CaptureStdout() {
    std::fflush(stdout);
    int real = dup(STDOUT_FILENO);
    FILE* capture = std::tmpfile();
    if (!capture) return real;
    dup2(fileno(capture), STDOUT_FILENO);
    return real;
}

}  // namespace

int main(int argc, char** argv) {
    double dt = 1.0 / 120.0;
    std::string root, scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            PrintHelp();
            return 0;
        }
        if ((arg == "--dt" || arg == "--root" || arg == "--script") && i + 1 >= argc)
            return UsageError(arg + " needs a value");
        if (arg == "--dt") {
            char* end = nullptr;
            dt = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(dt > 0.0) || dt > 10.0) return UsageError("bad --dt value");
        } else if (arg == "--root") {
            root = argv[++i];
        } else if (arg == "--script") {
            scriptPath = argv[++i];
        } else {
            return UsageError("unknown argument '" + arg + "'");
        }
    }
    if (scriptPath.empty()) return UsageError("no script given");

    std::string text;
    if (scriptPath == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
    } else {
        std::ifstream in(scriptPath, std::ios::binary);
        if (!in) return UsageError("cannot read script " + scriptPath);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    std::vector<DriverCommand> commands;
    std::string error;
    if (!ParseDriverScript(text, &commands, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!root.empty() && chdir(root.c_str()) != 0) return UsageError("cannot enter --root " + root);

    Platform::EnableVirtualClock(true);
    Platform::SetRealInputEnabled(false);
    CKivSound::UseVirtualClock(true);
    const int realStdout = CaptureStdout();
    if (!StartGame()) {
        std::fprintf(stderr, "tarnwick-driver: the engine could not start\n");
        return 1;
    }
    CKivWorld::Instance().BeginLoop();
    DriverSession session(dt, realStdout);
    for (const DriverCommand& command : commands) {
        if (!session.Execute(command, &error)) {
            std::fprintf(stderr, "tarnwick-driver: line %d: %s\n", command.line, error.c_str());
            session.Finish();
            return 1;
        }
    }
    session.Finish();
    return 0;
}
