#pragma once
// What only the reliability tests need on top of the shared test support: a
// driver run as an unprivileged user.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/DriverRun.h"
#include "support/FixtureFolder.h"

namespace reliability {

namespace fs = std::filesystem;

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

}  // namespace reliability
