#pragma once
// Runs driver commands against the real game: a virtual clock advanced by a
// fixed frame time, injected mouse messages and keys, dumps and screenshots.
// The commands themselves live in the table of DriverCommands.cpp; this class
// holds what they share.
#include <cstdio>
#include <string>
#include <vector>

#include "DriverScript.h"

class DriverSession {
public:
    DriverSession(double frameSeconds, int realStdout);

    // Runs one parsed command; false with a one-line `error` when it failed.
    bool Execute(const DriverCommand& command, std::string* error);
    // Ends the loop (posting the quit message if needed) and releases the window.
    void Finish();
    bool Quitted() const { return quitted; }

    // --- For the command handlers ---
    void RunFrames(long long count);
    void RunUntilQuit();
    // Runs frames until scene `key` is entered with no change or fade under way;
    // false with `error` when that has not happened after `maxFrames`.
    bool RunUntilScene(const std::string& key, long long maxFrames, std::string* error);
    // Left or right button pressed at (x, y) for one frame, then released for one.
    void Click(int x, int y, bool right);
    // The window pixel of the current scene's object `name`; false with `error` when absent.
    bool ObjectWindowPoint(const std::string& name, int* x, int* y, std::string* error) const;
    // The window's client size and fullscreen, each waited for until the
    // frames show it; false with `error` when the window did not follow.
    bool ResizeWindow(int width, int height, std::string* error);
    bool SetFullscreen(bool fullscreen, std::string* error);
    // Lines the game printed since the last call.
    std::vector<std::string> TakeStdoutLines();
    // `text` and a newline to `file`, or to the real standard output when `file` is empty.
    bool WriteOut(const std::string& file, const std::string& text);

private:
    double frameMs;
    int realStdout;
    bool quitted = false;
    long captureOffset = 0;
    std::string partialLine;
};
