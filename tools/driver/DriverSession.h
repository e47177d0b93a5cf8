#pragma once
// Runs driver commands against the real game: a virtual clock advanced by a
// fixed frame time, injected mouse messages and keys, dumps and screenshots.
#include <cstdio>
#include <string>
#include <vector>

#include "DriverScript.h"

class DriverSession {
public:
    DriverSession(double frameSeconds, int realStdout);

    // Runs one command; false with a one-line `error` when it failed.
    bool Execute(const DriverCommand& command, std::string* error);
    void RunFrames(long long count);
    // Ends the loop (posting the quit message if needed) and releases the window.
    void Finish();
    bool Quitted() const { return quitted; }

private:
    bool ObjectWindowPoint(const std::string& name, int* x, int* y, std::string* error) const;
    void Click(int x, int y, bool right);
    std::vector<std::string> TakeStdoutLines();
    bool WriteOut(const std::string& file, const std::string& text);

    double frameMs;
    int realStdout;
    bool quitted = false;
    long captureOffset = 0;
    std::string partialLine;
};
