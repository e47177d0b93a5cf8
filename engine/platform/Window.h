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
// The window can be resized by its edges and draws at the screen's real pixel
// density (its drawable may be larger than its client size). `fullscreen` is
// a mode change to the client size; `desktopFullscreen` covers the screen at
// the desktop's own resolution instead. Returns null and fills `error` on failure.
HWND CreateGameWindow(const std::string& title, int width, int height, bool fullscreen, std::string* error,
                      bool desktopFullscreen = false);
bool HasGLContext(HWND hwnd);
bool ReleaseGLContext(HWND hwnd);  // makes no context current and deletes it
bool DestroyGameWindow(HWND hwnd);
void SwapBuffers(HWND hwnd);
void GetClientSize(HWND hwnd, int* width, int* height);    // window coordinates
void GetDrawableSize(HWND hwnd, int* width, int* height);  // GL pixels
// A windowed client size (a fullscreen window keeps it for when it returns).
void SetClientSize(HWND hwnd, int width, int height);
// Switches between the window and fullscreen at the desktop's resolution
// (no mode change); false when the system refused.
bool SetDesktopFullscreen(HWND hwnd, bool fullscreen);
bool IsDesktopFullscreen(HWND hwnd);
std::string GetWindowTitle(HWND hwnd);
bool IsMaximizable(HWND hwnd);

}  // namespace Platform
