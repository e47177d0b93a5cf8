/*
 * Builds and tears down a temporary game root whose Data folder either links to the repository's
 * content or holds a copy of it. The constructor makes the temporary folder. LinkFolder and
 * LinkContent create Data/ and its symlinks, and MirrorFolder copies files through a transform.
 * The progress helpers read and write Data/Text/Level.txt. The destructor deletes everything
 * unless TARNWICK_TEST_KEEP is set.
 */
#include "FixtureFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "Command.h"

namespace fs = std::filesystem;

namespace testsupport {

std::string RepositoryData() { return std::string(TARNWICK_SOURCE_DIR) + "/Data"; }

FixtureFolder::FixtureFolder(const char* prefix) : root(MakeTempDir(prefix)) {}

FixtureFolder::~FixtureFolder() {
    if (root.empty()) return;
    if (std::getenv("TARNWICK_TEST_KEEP")) {
        std::fprintf(stderr, "kept %s\n", root.c_str());
        return;
    }
    // The error_code overloads report failures here instead of throwing, since an exception
    // escaping a destructor would terminate the test program.
    std::error_code ignored;
    // A test may have made Data/Text read-only; its owner may always open it again.
    fs::permissions(Data("Text"), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
}

void FixtureFolder::LinkFolder(const std::string& folder) const {
    fs::create_directories(root + "/Data");
    fs::create_directory_symlink(RepositoryData() + "/" + folder, Data(folder));
}

void FixtureFolder::LinkContent() const {
    for (const char* folder : {"Image", "Sound", "Font"}) LinkFolder(folder);
    fs::create_directories(Data("Text"));
}

void FixtureFolder::MirrorFolder(const std::string& folder,
                                 const std::function<std::string(const fs::path&, const std::string&)>& spoil) const {
    const fs::path from = RepositoryData() + "/" + folder;
    // Links inside the content are not followed: a link loop must not hang the copy.
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_symlink() || !it->is_regular_file()) continue;
        // Each file keeps its place relative to the repository folder, e.g. Image/ui/a.png is
        // written to root/Data/Image/ui/a.png.
        const fs::path to = fs::path(Data(folder)) / fs::relative(it->path(), from);
        WriteFile(to.string(), spoil(it->path(), ReadFile(it->path().string())));
    }
}

void FixtureFolder::WriteProgress(const std::string& text) const { WriteFile(Data("Text/Level.txt"), text); }

std::string FixtureFolder::ReadProgress() const {
    std::ifstream in(Data("Text/Level.txt"), std::ios::binary);
    // Reading in binary keeps the bytes exactly as written, so tests can compare the text before
    // and after a run.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<none>";
}

}  // namespace testsupport
