/*
 * Runs a shell command with its standard output and error redirected into two files in a fresh
 * temporary folder, reads both back, then deletes the folder. RunCommand depends on the other
 * helpers here: MakeTempDir for the folder and ReadFile for the captured text.
 */
#include "Command.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {

CommandResult RunCommand(const std::string& command) {
    const std::string dir = MakeTempDir("tarnwick-cmd");
    CommandResult r;
    const int raw = std::system((command + " >" + dir + "/out 2>" + dir + "/err").c_str());
    // std::system gives -1 when no shell could be started, and WIFEXITED is false when the command
    // was ended by a signal; both report -1.
    r.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFile(dir + "/out");
    r.err = ReadFile(dir + "/err");
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing out of the test.
    fs::remove_all(dir, ignored);
    return r;
}

std::string MakeTempDir(const char* prefix) {
    std::error_code error;
    // mkdtemp needs the pattern to end in "XXXXXX"; the prefix "tarnwick-cmd" gives something like
    // "/tmp/tarnwick-cmdXXXXXX".
    std::string pattern = (fs::temp_directory_path(error) / (std::string(prefix) + "XXXXXX")).string();
    if (error) return std::string();
    // mkdtemp replaces the Xs in place, so it is given the string's own writable buffer.
    const char* dir = mkdtemp(&pattern[0]);
    return dir ? std::string(dir) : std::string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    // When the file did not open, nothing is copied and the result is "".
    all << in.rdbuf();
    return all.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ignored;
    // A failure to create the folders is ignored here and shows up as the stream failing to open.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace testsupport
