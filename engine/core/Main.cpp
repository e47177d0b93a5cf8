// The program. It reads Data/ relative to the working directory; the only
// argument it knows is --version, and it ignores any other.
#include <cstdio>
#include <cstring>

#include "TarnwickGame.h"
#include "Version.h"
#include "core/KivWorld.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", TARNWICK_NAME, TARNWICK_VERSION);
        return 0;
    }
    StartGame();
    CKivWorld::Instance().Run();
    return 1;
}
