#pragma once
// The game window and its OpenGL context (compatibility profile, double
// buffered, 32-bit RGBA, 16-bit depth), over SDL2.
#include <string>

#include "Win32.h"

struct PlatformWindow;

namespace Platform {

// Starts SDL's video subsystem; false (with SDL's reason in `error`) when no
// display can be opened. Audio is started separately by the sound back end.
bool InitVideo(std::string* error);
void QuitVideo();

// Creates the window with the given client size and makes its GL context current.
// Returns null and fills `error` on failure.
HWND CreateGameWindow(const std::string& title, int width, int height, bool fullscreen, std::string* error);
bool HasGLContext(HWND hwnd);
bool ReleaseGLContext(HWND hwnd);  // makes no context current and deletes it
bool DestroyGameWindow(HWND hwnd);
void SwapBuffers(HWND hwnd);
void GetClientSize(HWND hwnd, int* width, int* height);
std::string GetWindowTitle(HWND hwnd);
bool IsMaximizable(HWND hwnd);

}  // namespace Platform
