#pragma once
// Shared helpers for the test programs: the engine window (under Xvfb when
// there is no display) and small utilities. Header-only on purpose: each test
// folder is its own program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/KivWorld.h"
#include "platform/VirtualInput.h"

namespace testsupport {

// Opens the engine window once per test program; the world lives until exit.
inline bool EnsureWorld() {
    static bool ok = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("TARNWICK_NO_MESSAGEBOX", "1", 1);
        return CKivWorld::Instance().Init("Tarnwick", 1024, 768, false);
    }();
    return ok;
}

#define REQUIRE_WORLD()                                                \
    do {                                                               \
        if (!testsupport::EnsureWorld()) GTEST_SKIP() << "no display"; \
    } while (0)

inline std::string MakeTempDir(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
    char* dir = mkdtemp(&pattern[0]);
    return dir ? std::string(dir) : std::string();
}

struct CommandResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs a shell command, capturing standard output and error.
inline CommandResult RunCommand(const std::string& command) {
    std::string dir = MakeTempDir("tarnwick-cmd");
    std::string full = command + " >" + dir + "/out 2>" + dir + "/err";
    CommandResult r;
    int raw = std::system(full.c_str());
    r.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const std::string& path) {
        std::string text;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
            std::fclose(f);
        }
        return text;
    };
    r.out = slurp(dir + "/out");
    r.err = slurp(dir + "/err");
    std::system(("rm -rf " + dir).c_str());
    return r;
}

}  // namespace testsupport
