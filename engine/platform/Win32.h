#pragma once
// The engine's stand-ins for the Windows calls it was designed around: window
// messages, the message pump, key state, clocks, cursor, message boxes and text
// conversion. Implemented over SDL2 in Win32.cpp; nothing outside engine/platform
// includes SDL headers (the sound back end aside).
#include <cstdint>
#include <string>

using UINT = unsigned int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using DWORD = uint32_t;
using HWND = struct PlatformWindow*;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;   // the window gained the keyboard focus
constexpr UINT WM_KILLFOCUS = 0x0008;  // the window lost the keyboard focus
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;  // a key pressed while Alt is held
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;

// WM_SIZE's wParam: how the window changed.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_HANGUL = 0x15;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_F1 = 0x70;
constexpr int VK_F5 = 0x74;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Mouse coordinates travel in lParam as signed 16-bit halves (x low, y high).
inline LPARAM MAKELPARAM_XY(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x));
}
inline int GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(lp & 0xFFFF); }
inline int GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Message pump. PeekMessage first drains pending SDL events into the queue,
// then removes and returns the oldest message (true) or returns false.
// Besides mouse, size and close messages the pump posts WM_KEYDOWN (or
// WM_SYSKEYDOWN while Alt is held) with the virtual key in wParam for each
// first press of a key, WM_KILLFOCUS/WM_SETFOCUS when the window loses or gains
// the keyboard focus, and WM_SIZE with SIZE_MINIMIZED/SIZE_RESTORED when it is
// minimised or restored.
bool PeekMessage(MSG* msg);
void TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);  // calls the window procedure of the window
void PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SetWindowProc(WNDPROC proc);

// Keyboard: high bit (0x8000) set while the key is down. Codes 0..255.
short GetAsyncKeyState(int virtualKey);
int VirtualKeyFromName(const std::string& name);  // "space", "a", "f1", "alt" ...; -1 when unknown

// Clocks in milliseconds, and a sleep.
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// Returns the new display counter, as Windows does; <0 hides the system cursor.
int ShowCursor(bool show);

// Message boxes: a simple box when a display can show it, always also on stderr.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The system code page is UTF-8: invalid bytes become U+FFFD.
std::wstring MultiByteToWide(const std::string& bytes);
