/*
 * Keeps only an initialised flag: TwInit sets it and TwTerminate clears it, TwGetLastError and
 * TwDraw answer from it, and the other calls return fixed values.
 */
#include "platform/TweakBar.h"

namespace {
bool g_initialised = false;
}

int TwInit(int, void*) {
    g_initialised = true;
    return 1;
}
const char* TwGetLastError() { return g_initialised ? nullptr : "not initialised"; }
int TwDraw() { return g_initialised ? 1 : 0; }
int TwWindowSize(int, int) { return 1; }
int TwMouseMotion(int, int) { return 0; }  // no bar ever takes the pointer
int TwEventMouseButtonGLFW(int, int) { return 0; }
int TwDeleteBar(TwBar*) { return 1; }
int TwTerminate() {
    g_initialised = false;
    return 1;
}
