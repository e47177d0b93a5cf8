#pragma once
// Parsing of driver scripts: one command per line, '#' starts a comment. Every
// line is checked against the command table and its arguments converted once.
#include <string>
#include <vector>

#include "DriverCommands.h"

struct DriverCommand {
    const DriverCommandDef* def = nullptr;  // the table entry, never null once parsed
    DriverArgs args;                        // every argument, left-out optional ones filled in
    int line = 0;                           // 1-based line in the script
};

// Parses and checks the whole script; false with `error` set to "line N: ..."
// (one line) at the first bad line: not UTF-8, an unknown command, or an
// argument missing, extra, out of range or of the wrong kind.
bool ParseDriverScript(const std::string& text, std::vector<DriverCommand>* commands, std::string* error);
