/*
 * Drives the game frame by frame on a virtual clock and waits for the effects of commands.
 * RunFrames is the only place frames advance; every other wait goes through it, including clicks,
 * scene waits, resizing, fullscreen and quitting. RunFrames also sets the quitted flag, which
 * Execute checks before running any command not marked as allowed after quit. TakeStdoutLines
 * reads back what the game wrote to standard output, keeping its file offset and any unfinished
 * last line between calls. WriteOut writes to a named file or to the real standard output
 * descriptor saved at construction.
 */
#include "DriverSession.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "core/KivWorld.h"
#include "draw/KivCamera.h"
#include "draw/KivPlane.h"
#include "platform/VirtualInput.h"
#include "platform/Win32.h"
#include "platform/Window.h"
#include "scene/RootScene.h"
#include "scene/SceneWork.h"

// Converted to milliseconds once; for example, 1/120 s becomes about 8.33 ms per frame.
DriverSession::DriverSession(double frameSeconds, int realStdoutFd)
    : frameMs(frameSeconds * 1000.0), realStdout(realStdoutFd) {}

void DriverSession::RunFrames(long long count) {
    CKivWorld& world = CKivWorld::Instance();
    // Once quitted is set, the remaining count is dropped.
    for (long long i = 0; i < count && !quitted; ++i) {
        // The clock moves once per frame, before stepping, so each frame sees exactly frameMs more
        // time.
        Platform::AdvanceVirtualClock(frameMs);
        CKivWorld::StepResult r;
        // Steps that return kMessage do not count as a frame. Stepping repeats until another
        // result, so queued messages are handled within this frame.
        do {
            r = world.StepLoop();
        } while (r == CKivWorld::kMessage);
        // Quit ends this count, and through Execute it also ends later commands.
        if (r == CKivWorld::kQuit) quitted = true;
    }
}

void DriverSession::Click(int x, int y, bool right) {
    const LPARAM at = MAKELPARAM_XY(x, y);
    // The move is queued before the press, so the game has the pointer at (x, y) when the button
    // goes down.
    PostMessage(nullptr, WM_MOUSEMOVE, 0, at);
    PostMessage(nullptr, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, 0, at);
    // The frame between press and release lets the game see the button held for a frame.
    RunFrames(1);
    PostMessage(nullptr, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    RunFrames(1);
}

bool DriverSession::ObjectWindowPoint(const std::string& name, int* x, int* y, std::string* error) const {
    CRootScene* scene = CSceneWork::Instance().GetCurrent();
    // Having no current scene is reported the same way as a missing object.
    CKivPlane* plane = scene ? scene->FindPlane(name) : nullptr;
    if (!plane) {
        *error = "no object named '" + name + "' in the current scene";
        return false;
    }
    // Picture coordinates, then where the picture lies in the window.
    const Letterbox& letterbox = CKivWorld::Instance().GetLetterbox();
    // Screen-space planes already hold picture coordinates; their position is truncated to whole
    // pixels.
    if (plane->GetScreenSpace()) {
        letterbox.PictureToWindow(static_cast<int>(plane->GetPosition().x), static_cast<int>(plane->GetPosition().y), x,
                                  y);
        return true;
    }
    Vec2 world = plane->GetPosition2D();
    // For bound-tracking planes, the midpoint of corners 1 and 2 is used instead of the position.
    // For example, corners (10,20) and (30,40) give (20,30).
    if (plane->GetTrackBounds()) {
        const BoundQuad b = plane->GetBounds();
        world = Vec2((b.corner[1].x + b.corner[2].x) / 2.0f, (b.corner[1].y + b.corner[2].y) / 2.0f);
    }
    const Vec2 screen = CKivCamera::Instance().WorldToScreen(world.x, world.y);
    // Adding 0.5 before truncation rounds non-negative values to the nearest pixel; for example,
    // 12.6 becomes 13.
    letterbox.PictureToWindow(static_cast<int>(screen.x + 0.5f), static_cast<int>(screen.y + 0.5f), x, y);
    return true;
}

bool DriverSession::ResizeWindow(int width, int height, std::string* error) {
    const HWND hwnd = CKivWorld::Instance().GetWindow().hwnd;
    // Resizing is refused while fullscreen, so the caller must leave fullscreen first.
    if (CKivWorld::Instance().IsFullscreen()) {
        *error = "window: the window is fullscreen";
        return false;
    }
    Platform::SetClientSize(hwnd, width, height);
    // The window system may take a moment; a frame takes the new size.
    for (int i = 0; i < 100; ++i) {
        int w = 0, h = 0;
        Platform::GetClientSize(hwnd, &w, &h);
        RunFrames(1);
        if (w == width && h == height) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // real time: the window system's
    }
    *error = "window: the window did not take the size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
}

bool DriverSession::SetFullscreen(bool fullscreen, std::string* error) {
    CKivWorld& world = CKivWorld::Instance();
    // Toggles only when the state differs; otherwise the loop returns after one frame.
    if (world.IsFullscreen() != fullscreen) world.ToggleFullscreen();
    for (int i = 0; i < 100; ++i) {
        RunFrames(1);
        if (world.IsFullscreen() == fullscreen) return true;
    }
    *error = std::string("fullscreen: the window did not go ") + (fullscreen ? "fullscreen" : "back to a window");
    return false;
}

std::vector<std::string> DriverSession::TakeStdoutLines() {
    // Flushes first, so output still buffered in stdout is in the file before it is read back.
    std::fflush(stdout);
    std::vector<std::string> lines;
    // Read from where the last call stopped to the end, which leaves the file
    // position at the end for the game's next output. The offset is taken from
    // the file, not counted, since Windows' text mode reads "\r\n" as one byte.
    if (lseek(STDOUT_FILENO, captureOffset, SEEK_SET) < 0) return lines;
    std::string text;
    char buf[4096];
    int n = 0;
    while ((n = static_cast<int>(read(STDOUT_FILENO, buf, sizeof buf))) > 0) text.append(buf, static_cast<size_t>(n));
    // The end is taken after reading, so the next call starts where this read stopped.
    const off_t end = lseek(STDOUT_FILENO, 0, SEEK_END);
    if (end >= 0) captureOffset = end;
    // The unfinished line from the previous call is prefixed, so a line split across calls comes
    // back whole once its newline arrives.
    text = partialLine + text;
    size_t start = 0, nl;
    while ((nl = text.find('\n', start)) != std::string::npos) {
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    // Text after the last newline waits for the next call.
    partialLine = text.substr(start);
    return lines;
}

bool DriverSession::WriteOut(const std::string& file, const std::string& text) {
    if (file.empty()) {
        std::string line = text + "\n";
        // A short write counts as failure.
        return write(realStdout, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }
    // Binary mode, so the newline is written without text-mode translation.
    std::ofstream out(file, std::ios::binary);
    out << text << "\n";
    // False when the file could not be opened or written.
    return static_cast<bool>(out);
}

bool DriverSession::Execute(const DriverCommand& command, std::string* error) {
    // After quit, only commands marked afterQuit (the dump in the table) still run.
    if (quitted && !command.def->afterQuit) {
        *error = "the game has ended";
        return false;
    }
    return command.def->run(*this, command.args, error);
}

// Has no frame limit; it returns only when a frame reports quit.
void DriverSession::RunUntilQuit() {
    while (!quitted) RunFrames(1);
}

bool DriverSession::RunUntilScene(const std::string& key, long long maxFrames, std::string* error) {
    CSceneWork& scenes = CSceneWork::Instance();
    auto arrived = [&] {
        // All conditions must hold at once: the current scene has the key, it is entered, and no
        // change or fade is under way.
        return scenes.GetCurrent() && scenes.GetCurrent()->GetName() == key && scenes.IsEntered() &&
               !scenes.IsChangePending() && !scenes.IsFading();
    };
    long long ran = 0;
    // The check comes before each frame, so if the scene is already reached, no frame runs.
    while (!arrived() && ran < maxFrames && !quitted) {
        RunFrames(1);
        ++ran;
    }
    // Checked once more after the loop, so arriving on the last allowed frame still succeeds. With
    // MAX 0, it succeeds only if the scene was reached beforehand.
    if (arrived()) return true;
    *error = "until-scene " + key + ": not reached after " + std::to_string(ran) + " frames";
    return false;
}

void DriverSession::Finish() {
    CKivWorld& world = CKivWorld::Instance();
    // Posts the quit message only if the game has not quit yet. EndLoop runs in either case.
    if (!quitted) {
        PostQuitMessage(0);
        RunUntilQuit();
    }
    world.EndLoop();
}
