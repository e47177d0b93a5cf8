/*
 * Runs the engine's single window. Init sets up the platform, GL state, fonts, sound, the badge
 * and mute textures, and an FPS text; Run then loops, draining window messages before each frame.
 * Each frame polls input, letterboxes the fixed-size picture into the window, paces to a target
 * rate, and updates physics, layer objects, scenes and the camera before drawing them with
 * overlays on top. Adds and removes made during the update phase, and every move, are queued and
 * applied after drawing. Mouse messages are mapped from window to picture coordinates before the
 * scene sees them, and size, fullscreen and mute choices are saved when changed.
 */
#include "core/KivWorld.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_CLAMP_TO_EDGE (OpenGL 1.2; Windows headers stop at 1.1)
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Badge.h"
#include "core/KivInput.h"
#include "core/KivUtils.h"
#include "core/MuteIcon.h"
#include "draw/GlState.h"
#include "draw/KivCamera.h"
#include "draw/KivPlane.h"
#include "draw/PictureShader.h"
#include "draw/ScreenProjection.h"
#include "draw/TextureStore.h"
#include "physics/KivPhysicRoot.h"
#include "platform/Heap.h"
#include "platform/MainLoop.h"
#include "platform/TweakBar.h"
#include "platform/VirtualInput.h"
#include "platform/Window.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"
#include "sound/KivSound.h"
#include "text/FontTable.h"
#include "text/KivText.h"

namespace {
const char* kError = "ERROR";
const char* kShutdownError = "SHUTDOWN ERROR";
}  // namespace

CKivWorld& CKivWorld::Instance() {
    static CKivWorld world;
    return world;
}

// Deletes the layer objects (pending adds included), then the physics root and both cursor planes;
// GL objects are released by ReleaseRenderWindow, not here.
CKivWorld::~CKivWorld() {
    DeleteLayerObjects();
    delete physics;
    physics = nullptr;
    delete cursorPressed;
    delete cursorNormal;
    cursorPressed = cursorNormal = nullptr;
}

// The world owns every object in its layers and in pendingAdds; queued moves and removes only
// point at those objects, so they are dropped without deleting. fpsText is among the deleted
// objects, hence the reset.
void CKivWorld::DeleteLayerObjects() {
    for (auto& layer : layerObjects)
        for (CKivObject* object : layer.second) delete object;
    layerObjects.clear();
    for (auto& add : pendingAdds) delete add.first;
    pendingAdds.clear();
    pendingMoves.clear();
    pendingRemoves.clear();
    fpsText = nullptr;
}

// Must come before Init for the remembered size, fullscreen and mute choices to take effect:
// CreateRenderWindow reads prefs only when prefsGiven is set.
void CKivWorld::SetPlayerSettings(const PlayerSettings& settings, const Settings& file) {
    prefs = settings;
    settingsFile = file;
    prefsGiven = true;
}

bool CKivWorld::Init(const char* caption, int width, int height, bool fullscreen) {
    Platform::UseOneHeapForAllThreads();  // before SDL, Mesa or the picture decoder start theirs
    if (!TwInit(TW_OPENGL, nullptr)) {
        std::fprintf(stderr, "AntTweakBar initialization failed: %s\n", TwGetLastError());
        return false;
    }
    if (initialised) return false;
    running = true;
    screen = ScreenRect{0, 0, width, height, fullscreen};
    // The letterbox starts from the picture size; the window and drawable sizes are fed in each
    // frame by UpdateLetterbox.
    letterbox = Letterbox(width, height);

    window = RenderWindow();
    window.title = caption;
    window.width = width;
    window.height = height;
    window.fullscreen = fullscreen;
    if (!CreateRenderWindow()) {
        running = false;
        return false;
    }

    // Fixed-function defaults for the whole run: back faces are culled with counter-clockwise
    // fronts, the depth test uses LEQUAL so equal depths still draw, and the blend function is set
    // for whenever blending is enabled.
    glShadeModel(GL_FLAT);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearStencil(1);
    glClearColor(1, 1, 1, 1);

    // The camera is sized to the picture (screen), not to the window.
    CKivCamera::Instance().OnWindowResize(screen.width, screen.height);

    fontCount = LoadFontDirectory();
    InitImageLibrary();
    // Touching the instance creates the sound system before the saved mute state is applied to it.
    CKivSound::Instance();
    if (prefs.muted) CKivSound::Instance().System().SetMuted(true);

    hwnd = window.hwnd;

    // Built in memory and uploaded once; nearest filtering keeps the one-pixel lettering sharp,
    // since DrawBadge draws it at its own 128 x 16 size.
    const std::vector<unsigned char> badge = MakeBadgePixels();
    GLuint name = 0;
    glGenTextures(1, &name);
    badgeTexture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kBadgeWidth, kBadgeHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, badge.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The mute icon carries alpha and is drawn blended; clamping to the edge stops linear
    // filtering from sampling the opposite border.
    const std::vector<unsigned char> mute = MakeMuteIconPixels();
    glGenTextures(1, &name);
    muteTexture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kMuteIconSize, kMuteIconSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, mute.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // The FPS text is an ordinary layer object on layer -100, so the world owns and deletes it;
    // fpsText is only a handle, cleared whenever that object is deleted.
    fpsText = new CKivText("으뜸체", "", 0, 5);
    fpsText->SetScale(0.6f, -1.0f);
    fpsText->SetPosition(0.0f, 12.0f);
    fpsText->SetColour(1.0f, 0.12f, 0.2f, 1.0f);
    AddLayerObject(fpsText, -100);

    initialised = true;
    return true;
}

bool CKivWorld::CreateRenderWindow() {
    std::string error;
    if (!Platform::InitVideo(&error)) {
        MessageBox(nullptr, "Failed To Register The Window Class.", kError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    bool fullscreen = window.fullscreen;
    // The remembered window size, or the picture's own; the picture is scaled into it.
    const int clientWidth = prefsGiven ? prefs.windowWidth : window.width;
    const int clientHeight = prefsGiven ? prefs.windowHeight : window.height;
    HWND created =
        Platform::CreateGameWindow(window.title, clientWidth, clientHeight, fullscreen, &error, prefs.fullscreen);
    // Only a failed fullscreen request is offered windowed mode; declining tears down whatever was
    // set up, and Init fails.
    if (!created && fullscreen) {
        int answer = MessageBox(nullptr,
                                "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed "
                                "Mode Instead?",
                                "FAIL", MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES) {
            MessageBox(nullptr, "Program Will Now Close.", kError, MB_OK | MB_ICONSTOP);
            ReleaseRenderWindow();
            return false;
        }
        fullscreen = false;
        window.fullscreen = false;
        // The retry uses the picture's own size and ignores the saved fullscreen choice, whatever
        // prefs held.
        created = Platform::CreateGameWindow(window.title, window.width, window.height, false, &error);
    }
    if (!created) {
        ReleaseRenderWindow();
        std::fprintf(stderr, "Tarnwick: %s\n", error.c_str());
        MessageBox(nullptr, "Can't Create A GL Rendering Context.", kError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    window.hwnd = created;
    window.hasContext = true;
    // From here on, every window message goes through WindowProc.
    SetWindowProc(&CKivWorld::WindowProc);

    // A zero height is taken as 1, so the aspect ratio never divides by zero.
    int w = window.width, h = window.height == 0 ? 1 : window.height;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(w) / h, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

void CKivWorld::ReleaseRenderWindow() {
    // Also reached from a failed Init; only after BeginLoop does it clear running.
    if (loopStarted) running = false;
    if (window.hwnd) {
        // Subsystems that own GL objects go while the context is still current.
        CKivSound::Instance().Release();
        CKivCamera::DestroyInstance();
        ReleaseAllTextures();
        PictureShader::Release();
        ShutdownImageLibrary();
        ReleaseAllFonts();
        // Texture names are zeroed so that a second call does not delete them again.
        if (badgeTexture) {
            GLuint name = badgeTexture;
            glDeleteTextures(1, &name);
            badgeTexture = 0;
        }
        if (muteTexture) {
            GLuint name = muteTexture;
            glDeleteTextures(1, &name);
            muteTexture = 0;
        }
    }
    if (window.fullscreen) ShowCursor(true);
    if (window.hwnd && window.hasContext) {
        if (!Platform::ReleaseGLContext(window.hwnd))
            MessageBox(nullptr, "Release Rendering Context Failed.", kShutdownError, MB_OK | MB_ICONINFORMATION);
        window.hasContext = false;
    }
    if (window.hwnd) {
        if (!Platform::DestroyGameWindow(window.hwnd))
            MessageBox(nullptr, "Could Not Release hWnd.", kShutdownError, MB_OK | MB_ICONINFORMATION);
        window.hwnd = nullptr;
        hwnd = nullptr;
    }
    Platform::QuitVideo();
}

// Alpha is forced to 1 whatever the colour's own alpha is.
void CKivWorld::SetClearColor(const Colour& colour) { glClearColor(colour.r, colour.g, colour.b, 1.0f); }

// Only a flag of exactly 1 shows the text; any other value hides it.
void CKivWorld::ShowFps(int flag) {
    if (fpsText) fpsText->SetShown(flag == 1);
    fpsVisible = (flag == 1);
}

bool CKivWorld::SetCursor(const std::string& pressedPath, float pressedX, float pressedY, const std::string& normalPath,
                          float normalX, float normalY, float scale) {
    // Cursors can be set once: an existing plane makes any later call fail.
    if (cursorPressed || cursorNormal) return false;
    // Each cursor is a blended screen-space plane with its quad offset by (ox, oy); a picture that
    // fails to load frees its plane and yields null.
    auto make = [scale](const std::string& path, float ox, float oy) -> CKivPlane* {
        auto* plane = new CKivPlane();
        plane->SetScreenSpace(true);
        plane->SetPosition(0.0f, 0.0f);
        plane->SetScale(scale, -1.0f);
        plane->SetQuadOffset(ox, oy);
        plane->SetBlend(true);
        if (!plane->SetTexture(path, KIV_GL_CLAMP, KIV_GL_LINEAR, false)) {
            delete plane;
            return nullptr;
        }
        return plane;
    };
    cursorPressed = make(pressedPath, pressedX, pressedY);
    if (!cursorPressed) return false;
    cursorNormal = make(normalPath, normalX, normalY);
    if (!cursorNormal) {
        // Both pictures or neither: the pressed one would otherwise stay, never
        // drawn nor freed, and block every later call.
        delete cursorPressed;
        cursorPressed = nullptr;
        return false;
    }
    // Starts on the normal picture and hides the system cursor; DispatchMouseButton swaps the two
    // pictures on left press and release.
    cursorPressed->SetShown(false);
    cursorNormal->SetShown(true);
    cursorEnabled = true;
    ShowCursor(false);
    return true;
}

// --- Engine layer list ---

void CKivWorld::AddLayerObject(CKivObject* object, int layer) {
    if (!object) return;
    // During the update phase the layer map is being iterated, so the add waits in pendingAdds
    // until FlushLayerChanges at the end of FrameBody.
    if (inUpdatePhase) {
        pendingAdds.emplace_back(object, layer);
        return;
    }
    // The object is treated as a CKivPlane to record its layer, which removal and moves later use
    // to find its list.
    static_cast<CKivPlane*>(object)->SetLayer(layer);
    layerObjects[layer].push_back(object);
}

void CKivWorld::RemoveLayerObject(CKivObject* object) {
    if (!object) return;
    if (inUpdatePhase) {
        pendingRemoves.push_back(object);
        return;
    }
    // An object still waiting to be added is only dropped from the queue, without being deleted.
    for (auto it = pendingAdds.begin(); it != pendingAdds.end(); ++it) {
        if (it->first == object) {
            pendingAdds.erase(it);
            return;
        }
    }
    // Removal deletes the object; an object not found in the list of its recorded layer is left
    // alone.
    auto layer = layerObjects.find(object->GetLayer());
    if (layer == layerObjects.end()) return;
    for (auto it = layer->second.begin(); it != layer->second.end(); ++it) {
        if (*it == object) {
            // Clearing fpsText keeps FrameBody and ShowFps from using the deleted text.
            if (object == fpsText) fpsText = nullptr;
            delete object;
            layer->second.erase(it);
            return;
        }
    }
}

void CKivWorld::MoveLayerObject(CKivObject* object, int layer) {
    // Moves are queued even outside the update phase and take effect only in FlushLayerChanges.
    if (object) pendingMoves.emplace_back(object, layer);
}

void CKivWorld::FlushLayerChanges() {
    // Each queue is moved out and emptied before it is replayed, so a replayed remove finds no
    // pending add and deletes from the layers. The order is adds, then moves, then removes: an
    // object added and removed in the same frame is added first, then deleted.
    auto adds = std::move(pendingAdds);
    pendingAdds.clear();
    for (auto& add : adds) AddLayerObject(add.first, add.second);
    auto moves = std::move(pendingMoves);
    pendingMoves.clear();
    for (auto& move : moves) {
        // A move takes the object out of its current layer's list by pointer, then re-adds it, and
        // AddLayerObject records the new layer.
        auto layer = layerObjects.find(move.first->GetLayer());
        if (layer != layerObjects.end()) layer->second.remove(move.first);
        AddLayerObject(move.first, move.second);
    }
    auto removes = std::move(pendingRemoves);
    pendingRemoves.clear();
    for (CKivObject* object : removes) RemoveLayerObject(object);
}

void CKivWorld::OnSceneEntered() {
    for (auto& layer : layerObjects)
        for (CKivObject* object : layer.second) object->UpdateLayout();
}

bool CKivWorld::CreatePhysics(float gravityX, float gravityY) {
    // There is only one physics root: a second call fails and leaves the first in place.
    if (physics) return false;
    physics = new CKivPhysicRoot(gravityX, gravityY);
    physicsEnabled = true;
    return true;
}

// --- Messages ---

LRESULT CKivWorld::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The procedure is static, so it reaches the world through Instance.
    CKivWorld& world = Instance();
    switch (message) {
        // Closing or destroying the window posts a quit, which StepLoop sees and ends the loop on.
        case WM_DESTROY:
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        case WM_SIZE: {
            // Minimised, the music holds where it is until the window comes back.
            if (wParam == SIZE_MINIMIZED && !world.minimised) {
                world.minimised = true;
                CKivSound::Instance().System().SetSuspended(true);
            } else if (wParam == SIZE_RESTORED && world.minimised) {
                world.minimised = false;
                CKivSound::Instance().System().SetSuspended(false);
            }
            // The picture keeps its size whatever the window's: the frame
            // scales it into the window (see UpdateLetterbox).
            const ScreenRect& screen = world.GetScreen();
            CKivCamera::Instance().SetViewport(screen.width, screen.height);
            return 0;
        }
        case WM_KILLFOCUS:
        case WM_SETFOCUS:
            // The time is taken only on the first WM_KILLFOCUS in a row, so repeated losses do not
            // restart the away delay that IsAway checks.
            if (message == WM_KILLFOCUS && !world.focusLost) world.focusLostAt = timeGetTime();
            world.focusLost = message == WM_KILLFOCUS;
            return world.HandleMessage(hwnd, message, wParam, lParam);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // F11, or Alt+Enter (Enter as a system key), toggles fullscreen and M toggles mute;
            // these keys never reach the scene.
            if (wParam == static_cast<WPARAM>(VK_F11) ||
                (message == WM_SYSKEYDOWN && wParam == static_cast<WPARAM>(VK_RETURN))) {
                world.ToggleFullscreen();
                return 0;
            }
            if (message == WM_KEYDOWN && wParam == static_cast<WPARAM>('M')) {
                world.ToggleMute();
                return 0;
            }
            return world.HandleMessage(hwnd, message, wParam, lParam);
        default:
            return Instance().HandleMessage(hwnd, message, wParam, lParam);
    }
}

bool CKivWorld::MapMouseMessage(UINT message, LPARAM* lParam) {
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    const bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
    // Each button has its own flag recording whether its last press reached the game, so its
    // release is passed on only when the press was; moves leave both flags untouched.
    bool& delivered = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) ? leftDelivered : rightDelivered;
    const int x = GET_X_LPARAM(*lParam), y = GET_Y_LPARAM(*lParam);
    if (letterbox.IsIdentity()) {
        // The window is the picture: positions pass unchanged, as they always have.
        pointerX = x;
        pointerY = y;
        pointerOnPicture = true;
        if (press) delivered = true;
        if (release) delivered = false;
        return true;
    }
    int px = 0, py = 0;
    // WindowToPicture reports whether the point lies on the picture; the coordinates the game sees
    // are clamped to the picture, so with a 640 x 480 picture an x of -12 becomes 0 and an x of
    // 700 becomes 639.
    pointerOnPicture = letterbox.WindowToPicture(x, y, &px, &py);
    pointerX = px;
    pointerY = py;
    // The game only ever sees points of its picture; a press on a bar does
    // nothing, and a release goes only where its press went.
    *lParam = MAKELPARAM_XY(std::clamp(px, 0, screen.width - 1), std::clamp(py, 0, screen.height - 1));
    if (press) {
        delivered = pointerOnPicture;
        return delivered;
    }
    if (release) {
        const bool pressed = delivered;
        delivered = false;
        return pressed;
    }
    // Moves always pass, so the pointer is still tracked while it is over a bar.
    return true;
}

void CKivWorld::DispatchMouseMove(int x, int y) {
    // The position is stored for CKivInput, and the scene, the tweak bar and the cursor planes all
    // get the same picture coordinates.
    CKivInput::Instance().SetMousePosition(x, y);
    if (CRootScene* scene = CSceneWork::Instance().GetCurrent()) {
        scene->TrackPointer(x, y);
        scene->OnMouseMove(x, y);
    }
    TwMouseMotion(x, y);
    if (IsCursorEnabled()) {
        GetCursorPressed()->SetPosition(static_cast<float>(x), static_cast<float>(y));
        GetCursorNormal()->SetPosition(static_cast<float>(x), static_cast<float>(y));
    }
}

void CKivWorld::DispatchMouseButton(int button, bool pressed) {
    // Buttons 1 and 2 pass to the scene unchanged and any other button as 0; this file sends only
    // 0 (left) and 1 (right).
    const int passed = (button == 1 || button == 2) ? button : 0;
    int mouseX = 0, mouseY = 0;
    CKivInput::Instance().GetMousePosition(&mouseX, &mouseY);
    if (CRootScene* scene = CSceneWork::Instance().GetCurrent()) {
        scene->TrackPointer(mouseX, mouseY);
        if (pressed) {
            // A press goes to the active window first, and OnClick follows only when no window is
            // active afterwards; a release reaches the scene only when no window is active.
            scene->PressActiveWindow(mouseX, mouseY);
            if (!scene->GetActiveWindow()) scene->OnClick(mouseX, mouseY, passed);
        } else if (!scene->GetActiveWindow()) {
            scene->OnMouseUp(mouseX, mouseY, passed);
        }
    }
    // Only the left button swaps the cursor pictures.
    if (button == 0 && IsCursorEnabled()) {
        GetCursorPressed()->SetShown(pressed);
        GetCursorNormal()->SetShown(!pressed);
    }
    TwEventMouseButtonGLFW(button, pressed ? 1 : 0);
}

LRESULT CKivWorld::HandleMessage(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
        message == WM_RBUTTONUP) {
        // A press on a bar, or a release whose press was not delivered, ends here with 0 and
        // reaches neither the scene nor DefWindowProc.
        if (!MapMouseMessage(message, &lParam)) return 0;
    }
    CSceneWork& scenes = CSceneWork::Instance();
    // While a scene fade runs, mouse input is neither dispatched nor offered to the scene, though
    // lParam has already been remapped.
    if (!scenes.IsFading()) {
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        switch (message) {
            case WM_MOUSEMOVE:
                DispatchMouseMove(x, y);
                break;
            case WM_LBUTTONDOWN:
                DispatchMouseButton(0, true);
                break;
            case WM_LBUTTONUP:
                DispatchMouseButton(0, false);
                break;
            case WM_RBUTTONDOWN:
                DispatchMouseButton(1, true);
                break;
            case WM_RBUTTONUP:
                DispatchMouseButton(1, false);
                break;
            default:
                break;
        }
    }
    UINT code = message;
    // The scene may return a different message code, and whatever it returns is what DefWindowProc
    // gets, with the remapped lParam.
    if (!scenes.IsFading() && scenes.GetCurrent()) code = scenes.GetCurrent()->OnMessage(target, code, wParam, lParam);
    return DefWindowProc(target, code, wParam, lParam);
}

// --- Loop ---

void CKivWorld::Run() {
    BeginLoop();
    // One call is one frame (the browser calls once per displayed frame): the
    // messages that came in since the last frame are handled first.
    Platform::RunMainLoop(
        [](void* world) {
            CKivWorld* self = static_cast<CKivWorld*>(world);
            StepResult result = kMessage;
            while (result == kMessage) result = self->StepLoop();
            return result != kQuit;
        },
        this);
    EndLoop();
}

void CKivWorld::BeginLoop() {
    if (!cursorEnabled) ShowCursor(true);
    loopStarted = true;
    loopRunning = running;
    // Pacing targets 120 frames a second; frames and windowStart count the frames of the current
    // measuring window.
    targetFps = 120.0f;
    frames = 0.0f;
    windowStart = timeGetTime();
}

CKivWorld::StepResult CKivWorld::StepLoop() {
    // loopRunning is false once WM_QUIT has been seen, so any later call quits at once.
    if (!loopRunning) return kQuit;
    MSG msg;
    // At most one message is handled per call; a frame runs only when none is waiting.
    if (PeekMessage(&msg)) {
        if (msg.message == WM_QUIT) {
            loopRunning = false;
            return kQuit;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        return kMessage;
    }
    RunFrame();
    return kFrame;
}

void CKivWorld::EndLoop() {
    loopRunning = false;
    // A window the player resized is remembered at that size.
    if (prefsGiven && window.hwnd && !IsFullscreen()) {
        int w = 0, h = 0;
        Platform::GetClientSize(window.hwnd, &w, &h);
        // Sizes under the minimum, or unchanged ones, are not saved.
        if (w >= Settings::kMinWindowSize && h >= Settings::kMinWindowSize &&
            (w != prefs.windowWidth || h != prefs.windowHeight)) {
            prefs.windowWidth = w;
            prefs.windowHeight = h;
            SaveSettings();
        }
    }
    ReleaseRenderWindow();
}

// --- The player's comforts ---

bool CKivWorld::IsFullscreen() const { return window.hwnd && Platform::IsDesktopFullscreen(window.hwnd); }

void CKivWorld::ToggleFullscreen() {
    if (!window.hwnd || window.fullscreen) return;  // a mode-change fullscreen stays as it was made
    const bool toFullscreen = !IsFullscreen();
    if (toFullscreen) {
        // Remember the windowed size to come back to.
        int w = 0, h = 0;
        Platform::GetClientSize(window.hwnd, &w, &h);
        if (w >= Settings::kMinWindowSize && h >= Settings::kMinWindowSize) {
            prefs.windowWidth = w;
            prefs.windowHeight = h;
        }
    }
    // On failure nothing is saved, though the windowed size may already have been updated in
    // prefs.
    if (!Platform::SetDesktopFullscreen(window.hwnd, toFullscreen)) return;
    prefs.fullscreen = toFullscreen;
    SaveSettings();
}

// Away at once when minimised, or once focus has been lost for at least kAwayDelayMs.
bool CKivWorld::IsAway() const { return minimised || (focusLost && timeGetTime() - focusLostAt >= kAwayDelayMs); }

bool CKivWorld::IsMuted() const { return prefs.muted; }

void CKivWorld::ToggleMute() {
    // The mute icon follows prefs.muted, so it appears or disappears from the next frame.
    prefs.muted = !prefs.muted;
    CKivSound::Instance().System().SetMuted(prefs.muted);
    SaveSettings();
}

void CKivWorld::SaveSettings() {
    // Nothing is saved before SetPlayerSettings or without a settings path, and a failed save
    // warns only the first time.
    if (!prefsGiven || settingsFile.GetPath().empty()) return;
    if (settingsFile.Save(prefs) || settingsWarned) return;
    // The settings still hold for this run; say so once.
    std::fprintf(stderr, "Tarnwick: cannot write %s; settings are kept for this run only\n",
                 settingsFile.GetPath().c_str());
    settingsWarned = true;
}

void CKivWorld::UpdateLetterbox() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    Platform::GetClientSize(window.hwnd, &ww, &wh);
    Platform::GetDrawableSize(window.hwnd, &dw, &dh);
    // Client and drawable sizes are read separately; any zero or negative size leaves the last
    // letterbox in place.
    if (ww > 0 && wh > 0 && dw > 0 && dh > 0) letterbox.Resize(ww, wh, dw, dh);
}

void CKivWorld::RunFrame() {
    // Input is polled once a frame, before the letterbox is updated and anything is drawn.
    CKivInput::Instance().Poll();
    UpdateLetterbox();
    const ViewportRect& picture = letterbox.GetViewport();
    if (!letterbox.IsIdentity()) {
        // Black bars around the picture, then the picture's own clear colour.
        GLfloat colour[4] = {1, 1, 1, 1};
        // The picture's clear colour is saved and restored around the black clear, so the value
        // from SetClearColor survives.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
        glViewport(0, 0, letterbox.GetDrawableWidth(), letterbox.GetDrawableHeight());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        // The scissor keeps the following clear inside the picture's rectangle, and it is switched
        // off again right after that clear.
        glEnable(GL_SCISSOR_TEST);
        glScissor(picture.x, picture.y, picture.width, picture.height);
    }
    glViewport(picture.x, picture.y, picture.width, picture.height);
    // Depth is cleared only when GlState::TakeDepthWrites reports writes, which the draws in
    // FrameBody note through NoteDepthWrites.
    glClear(GlState::TakeDepthWrites() ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const DWORD now = timeGetTime();
    // Frame n of the window is due n*1000/targetFps ms after windowStart, and an early frame
    // sleeps the difference: at 120 fps frame 60 is due at 500 ms, so reaching it at 480 ms sleeps
    // 20 ms.
    const float expected = frames * 1000.0f / targetFps;
    if (expected > static_cast<float>(now - windowStart))
        Sleep(static_cast<DWORD>(std::trunc(expected)) - (now - windowStart));
    glMatrixMode(GL_MODELVIEW);
    // Pushing and popping around the body keeps camera and object transforms from carrying into
    // the next frame.
    glPushMatrix();
    FrameBody();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    frames += 1.0f;
    // Every targetFps frames, the measured rate is the frame count over the elapsed time and a new
    // window starts: 120 frames in 1000 ms gives 120.
    if (frames >= targetFps) {
        measuredFps = 1000.0f / (static_cast<float>(now - windowStart) / frames);
        windowStart = now;
        frames = 0.0f;
    }
    // Only when timedFinish is set does the frame wait for GL to finish, and that wait is recorded
    // apart from the swap.
    if (timedFinish) {
        const double finishStart = Platform::NowMs();
        glFinish();
        timing.finish = Platform::NowMs() - finishStart;
    }
    const double swapStart = Platform::NowMs();
    Platform::SwapBuffers(window.hwnd);
    timing.swap = Platform::NowMs() - swapStart;
    ++frameCount;
}

void CKivWorld::FrameBody() {
    const double updateStart = Platform::NowMs();
    CKivSound::Instance().Update();
    if (fpsVisible && fpsText)
        fpsText->SetText("[KivEngine 2011_7_7] FPS : " + ToString(static_cast<int>(measuredFps)));

    // Delta time comes from GetTickCount in seconds, and the first frame gives 0 because lastTick
    // starts at that tick; ticks of 1000 then 1016 give 0.016.
    const DWORD tick = GetTickCount();
    if (!tickStarted) {
        tickStarted = true;
        lastTick = tick;
    }
    lastDt = static_cast<float>(tick - lastTick) * 0.001f;
    lastTick = tick;

    // In this phase layer adds and removes are queued because the map is being iterated; physics
    // steps before objects, scenes and the camera update.
    inUpdatePhase = true;
    if (physicsEnabled && physics) physics->StepFrame();
    for (auto& layer : layerObjects)
        for (CKivObject* object : layer.second) object->Update(lastDt);
    CSceneWork::Instance().Update(lastDt);
    CKivCamera::Instance().Update(lastDt);
    inUpdatePhase = false;
    const double drawStart = Platform::NowMs();
    timing.update = drawStart - updateStart;

    CKivCamera::Instance().ApplyView();
    // The world's own objects and the physics overlay draw outside any pass,
    // with the depth test on.
    for (auto& layer : layerObjects)
        for (CKivObject* object : layer.second)
            if (object->IsShown()) {
                object->Draw();
                GlState::NoteDepthWrites();
            }
    // Scenes draw after the world's layer objects, and the tweak bar, badge, mute icon and cursor
    // draw last.
    CSceneWork::Instance().Draw();
    if (physics && physics->HasOverlay()) {
        physics->DrawOverlay();
        GlState::NoteDepthWrites();
    }
    TwDraw();
    DrawBadge();
    if (prefs.muted) DrawMuteIcon();
    if (cursorEnabled) DrawCursor();
    // Queued layer changes are applied after drawing, so this frame drew the old set.
    FlushLayerChanges();
    timing.draw = Platform::NowMs() - drawStart;
}

void CKivWorld::DrawBadge() {
    BeginScreenProjection(screen.width, screen.height);
    // The 128 x 16 quad is centred 66 pixels in from the right: on a 640-wide picture with x at 0
    // its centre is at 574 and it spans 510 to 638.
    glTranslatef(std::trunc(static_cast<float>(screen.width - screen.x - 66)), 10.0f, 0.0f);
    glColor4f(1, 1, 1, 1);
    // The depth test is off so the badge draws over the scene, and it is turned back on
    // afterwards.
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, badgeTexture);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1);
    glVertex2f(64, 8);
    glTexCoord2f(0, 1);
    glVertex2f(-64, 8);
    glTexCoord2f(0, 0);
    glVertex2f(-64, -8);
    glTexCoord2f(1, 0);
    glVertex2f(64, -8);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    EndScreenProjection();
}

void CKivWorld::DrawMuteIcon() {
    // Bottom-left corner, clear of the badge and the game's buttons.
    const float left = 10.0f, bottom = 10.0f, size = static_cast<float>(kMuteIconSize);
    BeginScreenProjection(screen.width, screen.height);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_DEPTH_TEST);
    // Blending uses the function set in Init so the icon's transparent pixels show what lies
    // beneath.
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, muteTexture);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(left, bottom);
    glTexCoord2f(1, 0);
    glVertex2f(left + size, bottom);
    glTexCoord2f(1, 1);
    glVertex2f(left + size, bottom + size);
    glTexCoord2f(0, 1);
    glVertex2f(left, bottom + size);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    EndScreenProjection();
}

void CKivWorld::DrawCursor() {
    CKivPlane* planes[2] = {cursorPressed, cursorNormal};
    if (pointerOnPicture || letterbox.IsIdentity()) {
        for (CKivPlane* plane : planes)
            if (plane->IsShown()) plane->Draw();
        return;
    }
    // The pointer is on a bar, outside the picture the viewport clips to.
    // Draw the cursor at the picture's centre with the viewport moved so
    // that the centre lands under the pointer.
    const ViewportRect& picture = letterbox.GetViewport();
    const float centreX = screen.width / 2.0f, centreY = screen.height / 2.0f;
    // The shift turns picture units into drawable pixels: with a 640-wide picture drawn 1280 wide,
    // a pointer at x 700 is 380 from the centre at 320 and shifts the viewport by 760. y is
    // subtracted because the viewport's y goes up while picture y goes down.
    const int shiftX = static_cast<int>(std::lround((pointerX - centreX) * picture.width / screen.width));
    const int shiftY = static_cast<int>(std::lround((pointerY - centreY) * picture.height / screen.height));
    glViewport(picture.x + shiftX, picture.y - shiftY, picture.width, picture.height);
    for (CKivPlane* plane : planes) {
        if (!plane->IsShown()) continue;
        const Vec3 at = plane->GetPosition();
        plane->SetPosition(centreX, centreY);
        plane->Draw();
        // Each plane's own position is put back so the usual path keeps following the pointer.
        plane->SetPosition(at.x, at.y);
    }
    // The picture's viewport is restored for whatever draws next.
    glViewport(picture.x, picture.y, picture.width, picture.height);
}
