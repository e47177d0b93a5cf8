#pragma once
// Keyboard states polled once per frame and the last mouse position. Key
// states: 2 idle, 1 held, 0 released after being held (stays 0 until the next
// reset). While the scene manager fades, nothing changes. The world delivers
// the mouse to the scene and keeps the position here.

class CKivInput {
public:
    static CKivInput& Instance();
    virtual ~CKivInput() = default;

    enum : int { kReleased = 0, kHeld = 1, kIdle = 2 };

    void Poll();
    void ResetKeys();
    bool IsKeyDown(int virtualKey) const;
    int GetKeyState(int virtualKey) const;
    // Window pixels, y down.
    void GetMousePosition(int* x, int* y) const {
        *x = mouseX;
        *y = mouseY;
    }
    void SetMousePosition(int x, int y) {
        mouseX = x;
        mouseY = y;
    }

private:
    CKivInput();
    int keys[256];
    int mouseX = 0;
    int mouseY = 0;
};
