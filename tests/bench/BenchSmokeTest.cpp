// The benchmark's smoke run: a few frames of two scenes. It must run to the
// end and print its table; no figure is checked (timings belong to the
// benchmark's own report, not to tests).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/Command.h"

namespace {

const std::string kBench = std::string(TARNWICK_BINARY_DIR) + "/tools/bench/tarnwick-bench";

TEST(BenchSmoke, RunsAndPrintsItsTable) {
    std::string command = "SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1 ";
    if (!std::getenv("DISPLAY")) command += "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    const testsupport::CommandResult r = testsupport::RunCommand(command + kBench + " --smoke");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* expected : {"Start-up to the first presented frame", "Scene switches", "Peak memory", "eng/raw",
                                 "eng/sdl", "\nMenu ", "\nLevel1 ", "busiest:"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << "missing '" << expected << "' in:\n" << r.out;
    EXPECT_EQ(r.out.find("did not settle"), std::string::npos) << r.out;
}

}  // namespace
