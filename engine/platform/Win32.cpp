/*
 * Emulates the Windows message pump, key state, clocks, cursor counter, message boxes and UTF-8
 * conversion over SDL2. PeekMessage turns pending SDL events into MSG values at the back of one
 * shared deque, behind anything PostMessage added earlier, then pops the front; DispatchMessage
 * hands it to the procedure given to SetWindowProc. Key state ORs keys injected by tests with the
 * real SDL keyboard and mouse, the latter only while real input is enabled. timeGetTime and Sleep
 * read and advance either the steady clock or a virtual millisecond counter, both starting at
 * 10000 ms. All state is file-scope globals with no locking.
 */
#include "Win32.h"

#include <SDL.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>

#include "VirtualInput.h"

namespace {

// FIFO shared by the SDL pump and PostMessage; messages come out in the order they were added,
// whichever source added them.
std::deque<MSG> g_queue;
// Null until SetWindowProc is called; DispatchMessage returns 0 while it is null.
WNDPROC g_windowProc = nullptr;
bool g_virtualClock = false;
// Both clocks start well past zero, like a system uptime: an animation started
// at "tick count" time always steps on its first update.
constexpr double kClockStartMs = 10000.0;
// Fractional milliseconds; timeGetTime truncates them, so 12345.9 reads as 12345.
double g_virtualMs = kClockStartMs;
// Indexed by virtual key 0..255 and counted by GetAsyncKeyState even while real input is off.
bool g_injected[256] = {};
// When false, the pump drops real key, mouse, focus and minimise/restore events and
// GetAsyncKeyState ignores the real devices; close and resize messages still pass.
bool g_realInput = true;
// Starts at 0, so the cursor is shown; hiding twice gives -2 and showing once then gives -1, still
// hidden.
int g_cursorCounter = 0;

// Taken during static initialisation; NowMs measures elapsed time from here.
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

// Every SDL query below is skipped until the video subsystem is initialised, so the queue, clocks
// and injected keys work without a window.
bool VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

int VirtualKeyForScancode(SDL_Scancode sc);

// Turns pending SDL events into window messages at the back of the queue.
// Focus, minimise and key messages come from the real window only: the test
// driver posts its own.
void PumpSdlEvents() {
    if (!VideoRunning()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Default members give hwnd null and zero wParam and lParam, so WM_CLOSE and the focus
        // messages carry zeros.
        MSG m;
        switch (e.type) {
            case SDL_QUIT:
                m.message = WM_CLOSE;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    m.message = WM_CLOSE;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    m.message = WM_SIZE;
                    // Width in the low half, height in the high; wParam stays 0, which equals
                    // SIZE_RESTORED.
                    m.lParam = MAKELPARAM_XY(e.window.data1, e.window.data2);
                } else if (g_realInput && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    m.message = WM_KILLFOCUS;
                } else if (g_realInput && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    m.message = WM_SETFOCUS;
                } else if (g_realInput && (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                           e.window.event == SDL_WINDOWEVENT_RESTORED)) {
                    m.message = WM_SIZE;
                    m.wParam = e.window.event == SDL_WINDOWEVENT_MINIMIZED ? SIZE_MINIMIZED : SIZE_RESTORED;
                } else {
                    continue;
                }
                break;
            case SDL_KEYDOWN: {
                // Auto-repeat is dropped so WM_KEYDOWN marks only the first press. No key-up
                // message is posted at all; a release shows only in GetAsyncKeyState.
                if (!g_realInput || e.key.repeat) continue;
                const int vk = VirtualKeyForScancode(e.key.keysym.scancode);
                // Keys without a virtual code are dropped, including Shift, Ctrl and Alt pressed
                // alone, which ScancodeForVirtualKey does not map.
                if (vk < 0) continue;
                m.message = (e.key.keysym.mod & KMOD_ALT) ? WM_SYSKEYDOWN : WM_KEYDOWN;
                m.wParam = static_cast<WPARAM>(vk);
                break;
            }
            case SDL_MOUSEMOTION:
                if (!g_realInput) continue;
                m.message = WM_MOUSEMOVE;
                m.lParam = MAKELPARAM_XY(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (!g_realInput) continue;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Middle and extra buttons post nothing.
                if (e.button.button == SDL_BUTTON_LEFT)
                    m.message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
                else if (e.button.button == SDL_BUTTON_RIGHT)
                    m.message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
                else
                    continue;
                m.lParam = MAKELPARAM_XY(e.button.x, e.button.y);
                break;
            }
            default:
                continue;
        }
        g_queue.push_back(m);
    }
}

// Letters and digits use their ASCII codes as virtual keys: 'C' (0x43) gives SDL_SCANCODE_A + 2.
// '0' is separate because SDL numbers 1..9 before 0; F1..F12 run contiguously on both sides.
SDL_Scancode ScancodeForVirtualKey(int vk) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (vk - 'A'));
    if (vk >= '1' && vk <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (vk - '1'));
    if (vk == '0') return SDL_SCANCODE_0;
    if (vk >= VK_F1 && vk <= VK_F12) return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (vk - VK_F1));
    switch (vk) {
        case VK_BACK:
            return SDL_SCANCODE_BACKSPACE;
        case VK_TAB:
            return SDL_SCANCODE_TAB;
        case VK_RETURN:
            return SDL_SCANCODE_RETURN;
        case VK_ESCAPE:
            return SDL_SCANCODE_ESCAPE;
        case VK_SPACE:
            return SDL_SCANCODE_SPACE;
        case VK_LEFT:
            return SDL_SCANCODE_LEFT;
        case VK_UP:
            return SDL_SCANCODE_UP;
        case VK_RIGHT:
            return SDL_SCANCODE_RIGHT;
        case VK_DOWN:
            return SDL_SCANCODE_DOWN;
        case VK_HANGUL:
            return SDL_SCANCODE_LANG1;
        default:
            return SDL_SCANCODE_UNKNOWN;
    }
}

// Inverts the table above by trying all 256 codes, returning the lowest match;
// SDL_SCANCODE_UNKNOWN is excluded so unmapped scancodes give -1 instead of code 0.
int VirtualKeyForScancode(SDL_Scancode sc) {
    for (int vk = 0; vk < 256; ++vk)
        if (ScancodeForVirtualKey(vk) == sc && sc != SDL_SCANCODE_UNKNOWN) return vk;
    return -1;
}

// Mouse buttons come from SDL's mouse state and Shift, Ctrl and Alt match either side's key; other
// codes go through the scancode table, checked against the length of SDL's key-state array.
bool RealKeyDown(int vk) {
    if (!VideoRunning()) return false;
    if (vk == VK_LBUTTON) return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
    if (vk == VK_RBUTTON) return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (vk == VK_SHIFT) return state[SDL_SCANCODE_LSHIFT] || state[SDL_SCANCODE_RSHIFT];
    if (vk == VK_CONTROL) return state[SDL_SCANCODE_LCTRL] || state[SDL_SCANCODE_RCTRL];
    if (vk == VK_MENU) return state[SDL_SCANCODE_LALT] || state[SDL_SCANCODE_RALT];
    SDL_Scancode sc = ScancodeForVirtualKey(vk);
    return sc != SDL_SCANCODE_UNKNOWN && sc < count && state[sc];
}

}  // namespace

// Pumps on every call, so SDL events are queued behind messages posted before it; on false *msg is
// left unchanged.
bool PeekMessage(MSG* msg) {
    PumpSdlEvents();
    if (g_queue.empty()) return false;
    *msg = g_queue.front();
    g_queue.pop_front();
    return true;
}

// Does nothing: no character messages are produced.
void TranslateMessage(const MSG*) {}

// Routes by nothing but g_windowProc, so one procedure receives the messages of every window
// handle.
LRESULT DispatchMessage(const MSG* msg) {
    if (!g_windowProc) return 0;
    return g_windowProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    g_queue.push_back(m);
}

// WM_QUIT with a null window and the exit code in wParam; it goes through the queue and is
// returned after the messages added before it.
void PostQuitMessage(int exitCode) { PostMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

// Returns 0 for every message; default handling, such as closing on WM_CLOSE, never happens here.
LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

void SetWindowProc(WNDPROC proc) { g_windowProc = proc; }

// Out-of-range codes read as up. The 0x8000 result becomes -32768 as a short, so both a sign test
// and a 0x8000 mask see the key down.
short GetAsyncKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    bool down = g_injected[virtualKey] || (g_realInput && RealKeyDown(virtualKey));
    return down ? static_cast<short>(0x8000) : 0;
}

// Case-insensitive: "a" gives 'A', "7" gives '7', "F5" gives VK_F1 + 4 = 0x74, while "f13" or "fx"
// give -1 and "f" alone is the letter F. "shift" and "alt" work with GetAsyncKeyState, which
// checks both sides, but the pump posts no key message for them.
int VirtualKeyFromName(const std::string& name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return 'A' + (n[0] - 'a');
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return n[0];
    if (n.size() >= 2 && n[0] == 'f') {
        int k = 0;
        for (size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return -1;
            k = k * 10 + (n[i] - '0');
        }
        return (k >= 1 && k <= 12) ? VK_F1 + k - 1 : -1;
    }
    if (n == "space") return VK_SPACE;
    if (n == "escape" || n == "esc") return VK_ESCAPE;
    if (n == "return" || n == "enter") return VK_RETURN;
    if (n == "left") return VK_LEFT;
    if (n == "right") return VK_RIGHT;
    if (n == "up") return VK_UP;
    if (n == "down") return VK_DOWN;
    if (n == "shift") return VK_SHIFT;
    if (n == "tab") return VK_TAB;
    if (n == "alt") return VK_MENU;
    return -1;
}

// Going through uint64_t, the result wraps modulo 2^32 milliseconds, as the Windows call does.
DWORD timeGetTime() {
    if (g_virtualClock) return static_cast<DWORD>(static_cast<uint64_t>(g_virtualMs));
    return static_cast<DWORD>(static_cast<uint64_t>(Platform::NowMs()));
}

DWORD GetTickCount() { return timeGetTime(); }

// On the virtual clock each call adds the whole delay at once; on the real clock it blocks the
// calling thread.
void Sleep(DWORD milliseconds) {
    if (g_virtualClock) {
        g_virtualMs += milliseconds;
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser's frame callback paces the loop; waiting here would only
    // block the page.
    (void)milliseconds;
#else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
#endif
}

// Every call changes the counter even without a window; SDL is told only whether it is negative.
int ShowCursor(bool show) {
    g_cursorCounter += show ? 1 : -1;
    if (VideoRunning()) SDL_ShowCursor(g_cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return g_cursorCounter;
}

// Always prints "caption: text" to stderr first. Icon bits 0x40 give an information box, 0x30 a
// warning, and anything else, MB_ICONSTOP included, an error box.
int MessageBox(HWND, const char* text, const char* caption, UINT type) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    Uint32 flags = SDL_MESSAGEBOX_ERROR;
    if ((type & 0xF0) == MB_ICONINFORMATION)
        flags = SDL_MESSAGEBOX_INFORMATION;
    else if ((type & 0xF0) == MB_ICONEXCLAMATION)
        flags = SDL_MESSAGEBOX_WARNING;
    // Tests run headless or under Xvfb, where nobody can press a button.
    if (SDL_getenv("TARNWICK_NO_MESSAGEBOX")) return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
    // Only MB_YESNO gets two buttons; every other button setting shows a single-button box and
    // returns IDOK.
    if ((type & 0xF) == MB_YESNO) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
        };
        // No parent window, two buttons, default colour scheme.
        SDL_MessageBoxData data = {flags, nullptr, caption, text, 2, buttons, nullptr};
        int pressed = IDNO;
        // When the box cannot be shown the answer is IDNO, the same as pressing Escape.
        if (SDL_ShowMessageBox(&data, &pressed) != 0) return IDNO;
        return pressed;
    }
    SDL_ShowSimpleMessageBox(flags, caption, text, nullptr);
    return IDOK;
}

// Decodes UTF-8: the lead byte gives the length and its payload bits, and each continuation adds
// six bits. "E2 82 AC" gives 2, then 0x82, then 0x20AC. Each bad sequence yields one U+FFFD and
// moves on a single byte, so its remaining bytes are judged again as leads: a trailing "E2 82"
// gives two U+FFFD.
std::wstring MultiByteToWide(const std::string& bytes) {
    std::wstring out;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        uint32_t cp = 0;
        size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        if (i + len > n) {
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Reject overlong forms, surrogates and values past Unicode.
        static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The minimum for the sequence length catches overlong forms: "C0 80" decodes to 0, below
        // 0x80, and becomes two U+FFFD, one per byte.
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i += len;
    }
    return out;
}

namespace Platform {

// The virtual clock keeps its own value, 10000 ms at start, rather than taking over the current
// real time.
void EnableVirtualClock(bool enabled) { g_virtualClock = enabled; }
bool IsVirtualClock() { return g_virtualClock; }
// Advances even while the virtual clock is off, and keeps fractions that whole-millisecond Sleep
// cannot add.
void AdvanceVirtualClock(double milliseconds) { g_virtualMs += milliseconds; }
double VirtualClockMs() { return g_virtualMs; }

// Steady-clock time since g_start plus the 10000 ms offset: 2.5 s after start reads 12500.0.
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start).count() +
           kClockStartMs;
}

void SetRealInputEnabled(bool enabled) { g_realInput = enabled; }

// Codes outside 0..255 are ignored, matching the range GetAsyncKeyState reads.
void SetInjectedKey(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < 256) g_injected[virtualKey] = down;
}
void ClearInjectedKeys() {
    for (bool& k : g_injected) k = false;
}

}  // namespace Platform
