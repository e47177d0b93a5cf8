#pragma once
// A throwaway folder for one run of the game: Data/ built from the
// repository's content (folders linked, or rebuilt file by file through a
// function that may spoil them) and its own Data/Text/, so the player's
// progress file is never touched. Everything is made with std::filesystem.
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

class FixtureFolder {
public:
    explicit FixtureFolder(const char* prefix = "tarnwick-test");
    // Removes the folder; TARNWICK_TEST_KEEP=1 keeps it (script, dumps) for a
    // look after a failure and prints where it is.
    ~FixtureFolder();
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::string& Root() const { return root; }
    std::string Path(const std::string& rest) const { return root + "/" + rest; }
    std::string Data(const std::string& rest) const { return root + "/Data/" + rest; }

    // Data/<folder> as a link to the repository's Data/<folder>.
    void LinkFolder(const std::string& folder) const;
    // The usual set-up: pictures, sounds and fonts linked, an empty Data/Text/.
    void LinkContent() const;
    // Data/<folder> rebuilt from the repository's folder: every file passes
    // through `spoil` (repository path, bytes) -> the bytes to write.
    void MirrorFolder(const std::string& folder,
                      const std::function<std::string(const std::filesystem::path&, const std::string&)>& spoil) const;

    // The progress file (Data/Text/Level.txt): written, and read back ("<none>" when missing).
    void WriteProgress(const std::string& text) const;
    std::string ReadProgress() const;

private:
    std::string root;
};

// The repository's content folder.
std::string RepositoryData();

}  // namespace testsupport
