// tarnwick-driver: usage errors, failing commands and a scripted round with a dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/DriverRun.h"
#include "support/FixtureFolder.h"

namespace {

testsupport::CommandResult RunScript(const std::string& script, const std::string& extraArgs = "") {
    testsupport::FixtureFolder folder("tarnwick-driver");
    return testsupport::RunDriver(folder.Root(), script, extraArgs);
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

// Every bad line stops the driver before the game starts: exit status 2 and
// one line "line N: <reason>" on standard error, never an abort.
TEST(Driver, BadScriptLinesNameTheLineAndExitWithStatusTwo) {
    struct Case {
        std::string script;
        const char* expected;  // the whole of standard error
    };
    const Case cases[] = {
        // Too big for the argument's range, and too big for any integer type.
        {"move 99999999999 5\n", "line 1: X must be a whole number from -32768 to 32767, not '99999999999'"},
        {"frames 1\nclick 5 40000\n", "line 2: Y must be a whole number from -32768 to 32767, not '40000'"},
        {"frames 100000001\n", "line 1: N must be a whole number from 0 to 100000000, not '100000001'"},
        {"until-scene Menu 99999999999999999999999\n",
         "line 1: MAX must be a whole number from 0 to 100000000, not '99999999999999999999999'"},
        // Negative where a count is expected; not a whole number at all.
        {"frames -1\n", "line 1: N must be a whole number from 0 to 100000000, not '-1'"},
        {"frames 1e3\n", "line 1: N must be a whole number from 0 to 100000000, not '1e3'"},
        {"move 0x10 5\n", "line 1: X must be a whole number from -32768 to 32767, not '0x10'"},
        // Missing and extra arguments.
        {"# first a comment\n\nmove 5\n", "line 3: missing Y (usage: move X Y)"},
        {"scene\n", "line 1: missing KEY (usage: scene KEY [now|fade])"},
        {"dump a b\n", "line 1: extra argument 'b' (usage: dump [FILE])"},
        {"quit now\n", "line 1: extra argument 'now' (usage: quit)"},
        // Unknown words.
        {"frames 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"click 1 2 middle\n", "line 1: 'middle' is not one of left|right (usage: click X Y [left|right])"},
        {"key hyperspace down\n", "line 1: unknown key 'hyperspace' (usage: key NAME down|up)"},
        {"key space sideways\n", "line 1: 'sideways' is not one of down|up (usage: key NAME down|up)"},
        // Bytes that are not UTF-8: a stray byte, a cut sequence, an overlong form, in a comment too.
        {"frames 1\nscene \xff\n", "line 2: not UTF-8 text"},
        {"scene Menu\xe2\x82\n", "line 1: not UTF-8 text"},
        {"scene \xc0\xaf\n", "line 1: not UTF-8 text"},
        {"frames 1 # \xfe\n", "line 1: not UTF-8 text"},
    };
    for (const Case& c : cases) {
        auto r = RunScript(c.script);
        EXPECT_EQ(2, r.status) << c.script << ": " << r.err;
        const std::string firstLine = r.err.substr(0, r.err.find('\n'));
        EXPECT_EQ(std::string(c.expected), firstLine.substr(0, std::string(c.expected).size())) << c.script;
        EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << "one line: " << r.err;
    }
}

// Text in other scripts than Latin is fine where a word is expected.
TEST(Driver, Utf8WordsAreAccepted) {
    auto r = RunScript("# \xec\x95\x88\xeb\x85\x95\nhover-object \xec\x95\x88\n");
    EXPECT_EQ(1, r.status) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("no object named '\xec\x95\x88'")) << r.err;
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
