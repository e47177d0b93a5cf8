#include "Window.h"

#include <SDL.h>

#include <cstdio>

struct PlatformWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool maximizable = false;
    // Fullscreen at the desktop's resolution: a borderless window over the
    // whole display, and the windowed place to come back to.
    bool desktopFullscreen = false;
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
};

namespace Platform {

bool InitVideo(std::string* error) {
    // UTF-8 is our system code page; keep SDL from grabbing the audio device here.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // With no display SDL falls back to a driver that draws nowhere, and the
    // game would run on in a window nobody can see. Unless that driver was
    // asked for by name, there is no display: say so and fail.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "Tarnwick: no display to open the game window on (is DISPLAY set?)\n");
        if (error) *error = "no display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // One reference of our own keeps the GL library loaded after the last
    // window is destroyed (see QuitVideo).
    SDL_GL_LoadLibrary(nullptr);
    return true;
}

void QuitVideo() {
    // The video subsystem and the GL driver stay loaded until the process
    // ends: unloading them frees nothing that exit would not, and the X and
    // Mesa libraries keep caches that the leak checker can only attribute
    // while those libraries are still mapped.
}

HWND CreateGameWindow(const std::string& title, int width, int height, bool fullscreen, std::string* error,
                      bool desktopFullscreen) {
#ifndef __EMSCRIPTEN__
    // The browser's context is WebGL whatever is asked (SDL's default there);
    // naming a desktop profile makes its creation fail.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    SDL_Window* w = SDL_CreateWindow(title.c_str(), 0, 0, width, height, flags);
    if (!w) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Small enough for any screen, large enough to click in.
    SDL_SetWindowMinimumSize(w, 320, 240);
    auto* pw = new PlatformWindow;
    pw->window = w;
    pw->context = SDL_GL_CreateContext(w);
    if (!pw->context) {
        if (error) *error = SDL_GetError();
        SDL_DestroyWindow(w);
        delete pw;
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, pw->context);
    SDL_GL_SetSwapInterval(0);  // pacing is ours; no vertical sync
    if (desktopFullscreen && !fullscreen) SetDesktopFullscreen(pw, true);
    SDL_RaiseWindow(w);
    return pw;
}

bool HasGLContext(HWND hwnd) { return hwnd && hwnd->context; }

bool ReleaseGLContext(HWND hwnd) {
    if (!hwnd || !hwnd->context) return false;
    SDL_GL_MakeCurrent(hwnd->window, nullptr);
    SDL_GL_DeleteContext(hwnd->context);
    hwnd->context = nullptr;
    return true;
}

bool DestroyGameWindow(HWND hwnd) {
    if (!hwnd) return false;
    ReleaseGLContext(hwnd);
    SDL_DestroyWindow(hwnd->window);
    delete hwnd;
    return true;
}

void SwapBuffers(HWND hwnd) {
    if (hwnd && hwnd->window) SDL_GL_SwapWindow(hwnd->window);
}

void GetClientSize(HWND hwnd, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (hwnd && hwnd->window) SDL_GetWindowSize(hwnd->window, width, height);
}

void GetDrawableSize(HWND hwnd, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (hwnd && hwnd->window) SDL_GL_GetDrawableSize(hwnd->window, width, height);
}

void SetClientSize(HWND hwnd, int width, int height) {
    if (hwnd && hwnd->window && width > 0 && height > 0) SDL_SetWindowSize(hwnd->window, width, height);
}

bool SetDesktopFullscreen(HWND hwnd, bool fullscreen) {
    if (!hwnd || !hwnd->window) return false;
    if (fullscreen == hwnd->desktopFullscreen) return true;
    SDL_Window* w = hwnd->window;
    if (fullscreen) {
        // A borderless window covering the display it is on. Window systems
        // treat it as fullscreen, and unlike their fullscreen request it
        // works without a window manager too.
        const int display = SDL_GetWindowDisplayIndex(w);
        SDL_Rect bounds;
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
        SDL_GetWindowPosition(w, &hwnd->windowedX, &hwnd->windowedY);
        SDL_GetWindowSize(w, &hwnd->windowedW, &hwnd->windowedH);
        SDL_SetWindowBordered(w, SDL_FALSE);
        SDL_SetWindowResizable(w, SDL_FALSE);
        SDL_SetWindowPosition(w, bounds.x, bounds.y);
        SDL_SetWindowSize(w, bounds.w, bounds.h);
        SDL_RaiseWindow(w);
    } else {
        SDL_SetWindowBordered(w, SDL_TRUE);
        SDL_SetWindowResizable(w, SDL_TRUE);
        SDL_SetWindowSize(w, hwnd->windowedW, hwnd->windowedH);
        SDL_SetWindowPosition(w, hwnd->windowedX, hwnd->windowedY);
    }
    hwnd->desktopFullscreen = fullscreen;
    return true;
}

bool IsDesktopFullscreen(HWND hwnd) { return hwnd && hwnd->desktopFullscreen; }

std::string GetWindowTitle(HWND hwnd) { return hwnd && hwnd->window ? SDL_GetWindowTitle(hwnd->window) : ""; }

bool IsMaximizable(HWND hwnd) { return hwnd && hwnd->maximizable; }

}  // namespace Platform
