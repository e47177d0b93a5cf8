// tarnwick-driver: usage errors, failing commands and a scripted round with a dump.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

const std::string kDriver = std::string(TARNWICK_BINARY_DIR) + "/tarnwick-driver";

testsupport::CommandResult RunScript(const std::string& script, const std::string& extraArgs = "") {
    const std::string dir = testsupport::MakeTempDir("tarnwick-driver");
    {
        std::ofstream out(dir + "/script.txt");
        out << script;
    }
    auto r = testsupport::RunCommand("SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1 " + kDriver + " --root " + dir +
                                     " --script " + dir + "/script.txt " + extraArgs);
    std::system(("rm -rf " + dir).c_str());
    return r;
}

TEST(Driver, BadUsageExitsWithStatusTwo) {
    struct Case {
        const char* script;
        const char* args;
    };
    const Case cases[] = {
        {"frames ten\n", ""},          {"jump 3\n", ""},         {"click 1\n", ""},
        {"key hyperspace down\n", ""}, {"frames 1\n", "--dt 0"}, {"frames 1\n", "--bogus"},
        {"until-scene Menu x\n", ""},  {"dump a b\n", ""},
    };
    for (const Case& c : cases) {
        auto r = RunScript(c.script, c.args);
        EXPECT_EQ(2, r.status) << c.script << " " << c.args << ": " << r.err;
        EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << "one line: " << r.err;
    }
}

TEST(Driver, FailingCommandsExitWithStatusOneAndAReason) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {"click-object NoSuchThing\n", "NoSuchThing"},
        {"until-scene Credit 5\n", "not reached"},
        {"scene Level20\n", "Level20"},
    };
    for (const Case& c : cases) {
        auto r = RunScript(c.script);
        EXPECT_EQ(1, r.status) << c.script;
        EXPECT_NE(std::string::npos, r.err.find(c.reason)) << r.err;
    }
}

TEST(Driver, DumpReportsTheFirstSceneAfterItsFirstFrame) {
    auto r = RunScript("# comment line\ndump\nframes 3  # trailing comment\ndump\nquit\n");
    ASSERT_EQ(0, r.status) << r.err;
    const size_t second = r.out.find("\n{");
    ASSERT_NE(std::string::npos, second) << r.out;
    const std::string before = r.out.substr(0, second), after = r.out.substr(second);
    EXPECT_NE(std::string::npos, before.find("\"scene\":\"PellLogo\",\"entered\":false")) << before;
    EXPECT_NE(std::string::npos, after.find("\"scene\":\"PellLogo\",\"entered\":true")) << after;
    EXPECT_NE(std::string::npos, after.find("\"frame\":3,")) << after;
    EXPECT_NE(std::string::npos, after.find("\"progress_file\":null")) << after;
    EXPECT_NE(std::string::npos, after.find("\"eye\":[")) << after;
}

}  // namespace
