#pragma once
// The engine window for the test programs that draw (under Xvfb when there is
// no display), and the shared test support (running commands, files).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/KivWorld.h"
#include "platform/VirtualInput.h"
#include "support/Command.h"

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

}  // namespace testsupport
