#pragma once
// X11 helpers for tests that drive the real program: starting it, finding its
// window and reading what it shows. Include after gtest (the X headers define macros).
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
// clang-format on
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace xwindow {

// Other test programs open and close windows on the same display while a test
// walks the window tree, so errors about a window that just went away are
// expected. Xlib's default handler would end the test process on them and
// leave the started game running with the test's output pipe open.
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

inline Display* OpenDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display) XSetErrorHandler(IgnoreXError);
    return display;
}

inline long WindowPid(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data && count == 1) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data) XFree(data);
    return pid;
}

// The window titled `name` that belongs to process `pid` (other test programs
// may have windows of the same title open on the same display); 0 if none.
inline Window FindWindowNamed(Display* display, Window root, const std::string& name, pid_t pid) {
    char* title = nullptr;
    if (XFetchName(display, root, &title) && title) {
        bool match = name == title && WindowPid(display, root) == pid;
        XFree(title);
        if (match) return root;
    }
    Window parent, rootReturn, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) found = FindWindowNamed(display, children[i], name, pid);
        if (children) XFree(children);
    }
    return found;
}

// The window's pixels as RGB rows from the top; empty when it cannot be read.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    // Mean of each channel over the picture.
    void Mean(double* r, double* g, double* b) const {
        double sum[3] = {0, 0, 0};
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            for (int c = 0; c < 3; ++c) sum[c] += rgb[i + c];
        const double n = rgb.empty() ? 1.0 : rgb.size() / 3.0;
        *r = sum[0] / n;
        *g = sum[1] / n;
        *b = sum[2] / n;
    }
};

inline Capture CaptureWindow(Display* display, Window window) {
    Capture c;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return c;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return c;
    c.width = attributes.width;
    c.height = attributes.height;
    c.rgb.reserve(static_cast<size_t>(c.width) * c.height * 3);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            c.rgb.push_back(static_cast<unsigned char>((p & image->red_mask) >> 16));
            c.rgb.push_back(static_cast<unsigned char>((p & image->green_mask) >> 8));
            c.rgb.push_back(static_cast<unsigned char>(p & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return c;
}

// The real program (TARNWICK_BINARY_DIR/tarnwick) started in `dir` with no
// sound and its settings under dir/config, with `option` when given and its
// standard error in `errFile` when one is named; its pid, and its window once
// it shows (0 when none did within 10 s). The caller ends the process.
struct StartedGame {
    pid_t pid = -1;
    Window window = 0;
};

inline StartedGame StartGame(Display* display, const std::string& dir, const char* option = nullptr,
                             const std::string& errFile = "") {
    StartedGame game;
    game.pid = fork();
    if (game.pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(99);
        if (!errFile.empty() && !std::freopen(errFile.c_str(), "w", stderr)) _exit(97);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        const std::string program = std::string(TARNWICK_BINARY_DIR) + "/tarnwick";
        if (option)
            execl(program.c_str(), program.c_str(), option, static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(98);
    }
    for (int i = 0; i < 200 && !game.window && game.pid > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.window = FindWindowNamed(display, DefaultRootWindow(display), "Tarnwick", game.pid);
    }
    return game;
}

}  // namespace xwindow
