// The program: no arguments, no configuration. It reads Data/ relative to the
// working directory.
#include "TarnwickGame.h"
#include "core/KivWorld.h"

int main(int, char**) {
    StartGame();
    CKivWorld::Instance().Run();
    return 1;
}
