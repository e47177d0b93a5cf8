#pragma once
// Parsing of driver scripts: one command per line, '#' starts a comment.
#include <string>
#include <vector>

struct DriverCommand {
    std::string name;               // "frames", "click", ...
    std::vector<std::string> args;  // validated arguments
    int line = 0;                   // 1-based line in the script
};

// Parses and validates the whole script; false with a one-line `error` on the
// first unknown command or bad argument.
bool ParseDriverScript(const std::string& text, std::vector<DriverCommand>* commands, std::string* error);
