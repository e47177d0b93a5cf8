#pragma once
// Helpers for the reliability tests: working folders built from the
// repository's content (linked, copied or spoilt file by file), the driver run
// in them, and small readers for its JSON dump. Header-only: one test program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "TestSupport.h"

namespace reliability {

namespace fs = std::filesystem;

inline const std::string kRepoData = std::string(TARNWICK_SOURCE_DIR) + "/Data";
inline const std::string kBuildDir = TARNWICK_BINARY_DIR;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh working folder, removed when the object goes.
class WorkFolder {
public:
    WorkFolder() : root(testsupport::MakeTempDir("tarnwick-rel")) {}
    ~WorkFolder() {
        std::error_code ignored;
        fs::permissions(root + "/Data/Text", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& Root() const { return root; }
    std::string Data(const std::string& rest) const { return root + "/Data/" + rest; }

    // Data/<folder> as a link to the repository's folder.
    void LinkFolder(const std::string& folder) const {
        fs::create_directories(root + "/Data");
        fs::create_directory_symlink(kRepoData + "/" + folder, Data(folder));
    }
    // Data/<folder> rebuilt from the repository's folder: every file passes
    // through `spoil` (repository path, bytes) -> the bytes to write.
    void MirrorFolder(const std::string& folder,
                      const std::function<std::string(const fs::path&, const std::string&)>& spoil) const {
        const fs::path from = kRepoData + "/" + folder;
        // Links inside the content are not followed: a link loop must not hang the copy.
        for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
            if (it->is_symlink() || !it->is_regular_file()) continue;
            const fs::path to = fs::path(Data(folder)) / fs::relative(it->path(), from);
            WriteFile(to.string(), spoil(it->path(), ReadFile(it->path().string())));
        }
    }

private:
    std::string root;
};

// Runs tarnwick-driver in `root` with a script; `env` ("NAME=value ...") is
// set after the defaults, so it can override them.
// `launcher` goes in front of the driver's path (for example a command that
// changes the user the driver runs as).
inline testsupport::CommandResult RunDriver(const std::string& root, const std::string& script,
                                            const std::string& args = "--dt 0.05", const std::string& env = "",
                                            const std::string& launcher = "",
                                            const std::string& driver = kBuildDir + "/tarnwick-driver") {
    const std::string scriptPath = root + "/../" + fs::path(root).filename().string() + ".script";
    WriteFile(scriptPath, script);
    auto r = testsupport::RunCommand("SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1 " + env + launcher + driver +
                                     " --root " + root + " --script " + scriptPath + " " + args);
    std::remove(scriptPath.c_str());
    return r;
}

inline const uid_t kNobody = 65534;

// Root ignores folder permissions, so a test of a read-only folder run as root
// hands the work folder to "nobody" and runs the driver as that user, from a
// copy inside the folder (the build tree may not be open to other users).
// Returns the launcher to pass to RunDriver, or "" when no change is needed.
inline std::string HandToUnprivilegedUser(const std::string& root, std::string& driver) {
    if (geteuid() != 0) return "";
    const std::string copy = root + "/tarnwick-driver";
    fs::copy_file(driver, copy, fs::copy_options::overwrite_existing);
    driver = copy;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        if (lchown(it->path().c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "cannot hand over " << it->path();
    if (lchown(root.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "cannot hand over " << root;
    return "HOME=" + root + " setpriv --reuid=" + std::to_string(kNobody) + " --regid=" + std::to_string(kNobody) +
           " --clear-groups ";
}

// --- Reading the driver's dump (compact JSON in a fixed key order) ---

inline std::string DumpScene(const std::string& dump) {
    std::smatch m;
    return std::regex_search(dump, m, std::regex("\"scene\":\"([^\"]*)\"")) ? m[1].str() : std::string("(none)");
}

// How many registry objects whose name starts with `prefix` are shown.
inline int CountShown(const std::string& dump, const std::string& prefix) {
    const std::regex shown("\"name\":\"" + prefix + "[^\"]*\",\"type\":\"[^\"]*\",\"layer\":-?[0-9]+,\"shown\":true");
    return static_cast<int>(
        std::distance(std::sregex_iterator(dump.begin(), dump.end(), shown), std::sregex_iterator()));
}

inline bool AnySoundPlaying(const std::string& dump) {
    const size_t sounds = dump.find("\"sounds\":{");
    return sounds != std::string::npos && dump.find("\"playing\":true", sounds) != std::string::npos;
}

}  // namespace reliability
