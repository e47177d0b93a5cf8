#pragma once
// CKivWorld: the engine. It owns the window and its GL context, the main loop
// and its pacing (120 frames a second against a measurement window of 120
// frames), the engine layer list (objects drawn outside any scene, such as the
// FPS text), the software cursor and the optional physics world.
// One instance, created on first use; main thread only.
#include <list>
#include <map>
#include <string>
#include <utility>

#include "core/KivTypes.h"
#include "core/Letterbox.h"
#include "core/Settings.h"
#include "platform/Win32.h"

class CKivObject;
class CKivPlane;
class CKivText;
class CKivPhysicRoot;

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct RenderWindow {
    HWND hwnd = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string title;
    bool fullscreen = false;
    bool hasContext = false;
};

// Time spent in the parts of the last frame, in milliseconds (benchmarks).
struct FrameTiming {
    double update = 0.0;
    double draw = 0.0;
    double finish = 0.0;  // glFinish before the swap; 0 unless timed finishing is on
    double swap = 0.0;
};

class CKivWorld {
public:
    static CKivWorld& Instance();
    virtual ~CKivWorld();

    // The player's remembered settings and the file they are kept in, taken
    // before Init: the window opens at their size (or fullscreen at the
    // desktop's resolution) and the sound starts muted when they say so.
    // Changes the player makes (fullscreen, mute, the window's size) are
    // written back to `file`; an empty file's path keeps them for this run.
    // Without this call the defaults hold and nothing is written.
    void SetPlayerSettings(const PlayerSettings& settings, const Settings& file);
    const PlayerSettings& GetPlayerSettings() const { return prefs; }

    // Creates the window and starts every subsystem; false on any failure
    // (the failure has been shown) or when called a second time. `width` and
    // `height` are the picture's size: whatever the window's size, the game
    // draws and reads the mouse in those coordinates, scaled into the window.
    bool Init(const char* caption, int width, int height, bool fullscreen);
    void Run();  // returns when the loop ends; the window is released by then

    // The loop in pieces, for the test driver: Run = BeginLoop, StepLoop until
    // it returns kQuit, EndLoop.
    enum StepResult { kMessage, kFrame, kQuit };
    void BeginLoop();
    StepResult StepLoop();
    void EndLoop();
    bool IsLoopRunning() const { return loopRunning; }

    void SetClearColor(const Colour& colour);
    void ShowFps(int flag);
    // The software cursor's pressed and normal pictures (offsets in pixels).
    // False when one fails to load: then neither is kept and a later call may try again.
    bool SetCursor(const std::string& pressedPath, float pressedX, float pressedY, const std::string& normalPath,
                   float normalX, float normalY, float scale);

    void AddLayerObject(CKivObject* object, int layer);
    void RemoveLayerObject(CKivObject* object);
    void MoveLayerObject(CKivObject* object, int layer);
    const std::map<int, std::list<CKivObject*>>& GetLayerObjects() const { return layerObjects; }

    const ScreenRect& GetScreen() const { return screen; }
    // Where the picture lies in the window, updated at the start of each frame.
    const Letterbox& GetLetterbox() const { return letterbox; }

    // --- The player's comforts ---
    // F11 or Alt+Enter: between the window and fullscreen at the desktop's resolution.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // M: every sound heard or silent; a small icon shows while muted.
    void ToggleMute();
    bool IsMuted() const;
    // The window was minimised, or lost the keyboard focus at least
    // kAwayDelayMs ago and has not got it back (levels pause on it). The delay
    // passes over the moment some window systems take the focus away while
    // they rebuild the window (switching fullscreen does that).
    static constexpr DWORD kAwayDelayMs = 300;
    bool IsAway() const;
    bool IsMinimised() const { return minimised; }
    const RenderWindow& GetWindow() const { return window; }
    CKivPhysicRoot* GetPhysics() const { return physics; }
    bool CreatePhysics(float gravityX, float gravityY);  // false when a world exists already

    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Every engine-layer object re-lays itself out after a scene switch.
    void OnSceneEntered();

    bool IsDebugDraw() const { return debugDraw; }
    void SetDebugDraw(bool value) { debugDraw = value; }
    bool IsCursorEnabled() const { return cursorEnabled; }
    CKivPlane* GetCursorPressed() const { return cursorPressed; }
    CKivPlane* GetCursorNormal() const { return cursorNormal; }
    CKivText* GetFpsText() const { return fpsText; }
    float GetMeasuredFps() const { return measuredFps; }
    bool IsInitialised() const { return initialised; }
    bool IsRunning() const { return running; }
    float GetLastFrameSeconds() const { return lastDt; }
    long long GetFrameCount() const { return frameCount; }
    const FrameTiming& GetLastFrameTiming() const { return timing; }
    // Benchmarks: wait for the rasteriser before each swap and time it apart
    // from the swap (off by default; it only moves the wait before the swap).
    void SetTimedFinish(bool value) { timedFinish = value; }
    int GetFontCount() const { return fontCount; }
    void SetFontCount(int value) { fontCount = value; }
    unsigned GetBadgeTexture() const { return badgeTexture; }

    // Releases the window and every subsystem (also used on start-up failure).
    void ReleaseRenderWindow();

private:
    CKivWorld() = default;
    bool CreateRenderWindow();
    void RunFrame();
    void FrameBody();
    void DrawBadge();
    void DrawMuteIcon();
    void DrawCursor();
    void UpdateLetterbox();
    bool MapMouseMessage(UINT message, LPARAM* lParam);
    // Mouse delivery (window pixels, y down): the current scene, the tweak
    // bars and the drawn cursor; the input keeps the position.
    void DispatchMouseMove(int x, int y);
    void DispatchMouseButton(int button, bool pressed);  // 0 left, 1 right
    void SaveSettings();
    void FlushLayerChanges();
    void DeleteLayerObjects();

    bool initialised = false;
    bool running = false;
    bool loopStarted = false;
    ScreenRect screen;
    std::map<int, std::list<CKivObject*>> layerObjects;
    bool inUpdatePhase = false;
    HWND hwnd = nullptr;
    CKivText* fpsText = nullptr;
    RenderWindow window;
    // 60 only until the loop starts: BeginLoop paces every run at 120 frames a
    // second, the rate the game's fixed per-frame steps are tuned to.
    float targetFps = 60.0f;
    float measuredFps = 0.0f;
    std::list<std::pair<CKivObject*, int>> pendingAdds;
    std::list<std::pair<CKivObject*, int>> pendingMoves;
    std::list<CKivObject*> pendingRemoves;
    CKivPhysicRoot* physics = nullptr;
    bool physicsEnabled = false;
    CKivPlane* cursorPressed = nullptr;
    CKivPlane* cursorNormal = nullptr;
    bool cursorEnabled = false;
    bool fpsVisible = false;
    bool debugDraw = false;

    unsigned badgeTexture = 0;
    unsigned muteTexture = 0;
    // The player's comforts.
    Letterbox letterbox{1024, 768};
    PlayerSettings prefs;
    Settings settingsFile{""};
    bool prefsGiven = false;
    bool settingsWarned = false;
    bool focusLost = false;
    DWORD focusLostAt = 0;  // timeGetTime when the focus went
    bool minimised = false;
    bool leftDelivered = false;  // a left press reached the game; its release goes too
    bool rightDelivered = false;
    int pointerX = 0;  // the real pointer in picture coordinates, unclamped
    int pointerY = 0;
    bool pointerOnPicture = true;
    int fontCount = 0;
    // Loop state.
    bool loopRunning = false;
    float frames = 0.0f;
    DWORD windowStart = 0;
    bool tickStarted = false;
    DWORD lastTick = 0;
    float lastDt = 0.0f;
    long long frameCount = 0;
    FrameTiming timing;
    bool timedFinish = false;
};
