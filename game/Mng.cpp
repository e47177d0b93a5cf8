/*
 * Holds the one game state and resets lives, hints and hint buttons.
 */
#include "Mng.h"

CMng& CMng::Instance() {
    static CMng mng;
    return mng;
}

void CMng::StartNewGame() {
    lives = 3;
    hints = 3;
    framework.hintButtonAlpha = 1.0f;
    framework.noHintButtonAlpha = 0.0f;
}
