// The program. It reads Data/ relative to the working directory (on Windows,
// the folder holding the program) and the player's settings from the
// per-user settings folder.
#include <cstdio>
#include <cstring>

#include "TarnwickGame.h"
#include "Version.h"
#include "core/KivWorld.h"
#include "core/Settings.h"
#include "platform/Files.h"

namespace {

void PrintUsage(FILE* to) {
    std::fprintf(to,
                 "Usage: tarnwick [--fullscreen | --windowed] [--help] [--version]\n"
                 "  --fullscreen  start fullscreen at the desktop's resolution\n"
                 "  --windowed    start in a window\n"
                 "  --help        show this help and exit\n"
                 "  --version     show the version and exit\n"
                 "Keys: F11 or Alt+Enter switch fullscreen, M mutes the sound.\n"
                 "Settings are kept in $XDG_CONFIG_HOME/tarnwick/settings.ini (else ~/.config/tarnwick/).\n");
}

}  // namespace

int main(int argc, char** argv) {
    enum class Start { kRemembered, kFullscreen, kWindowed } start = Start::kRemembered;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", TARNWICK_NAME, TARNWICK_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            start = Start::kFullscreen;
        } else if (std::strcmp(argv[i], "--windowed") == 0) {
            start = Start::kWindowed;
        } else {
            std::fprintf(stderr, "tarnwick: unknown argument '%s'\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }
    Platform::EnterProgramFolder();  // a folder that cannot be entered shows up as missing data
    const Settings file = Settings::ForPlayer();
    PlayerSettings settings;
    file.Load(&settings);  // defaults when missing or damaged (said on stderr)
    if (start != Start::kRemembered) settings.fullscreen = start == Start::kFullscreen;
    CKivWorld::Instance().SetPlayerSettings(settings, file);
    StartGame();
    CKivWorld::Instance().Run();
    // The loop's end is the program's only way out, and it reports 1 there: a
    // normal end of play, not a failure (launchers and tests expect 1; a crash or
    // a signal gives any other status).
    return 1;
}
