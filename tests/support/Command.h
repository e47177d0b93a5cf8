#pragma once
// Running other programs from a test: a shell command with its output captured.
#include <string>

namespace testsupport {

struct CommandResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs `command` through the shell, capturing standard output and error.
CommandResult RunCommand(const std::string& command);

// A new empty folder under the system's temporary folder ("" when that failed).
std::string MakeTempDir(const char* prefix);

// A whole file's bytes ("" when it cannot be read), and a file written whole
// (its folders made first; false when that failed).
std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace testsupport
