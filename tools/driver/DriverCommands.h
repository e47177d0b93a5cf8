#pragma once
// The driver's commands, defined once: each entry names a command, its typed
// arguments (with ranges) and the handler that runs it. The script parser
// checks lines against this table and converts every argument once; the
// session runs a checked command by calling its handler. A new command is one
// more entry in DriverCommands.cpp.
#include <string>
#include <vector>

class DriverSession;

enum class DriverArgKind {
    kInteger,  // a whole number within [min, max]
    kWord,     // any text without spaces (a file, a scene key, an object name)
    kChoice,   // one of the '|'-separated words of the argument's name
    kKey,      // a key name the virtual keyboard knows ("space", "a", "f1")
};

struct DriverArgDef {
    const char* name;  // shown in the usage: "X", "FILE", "left|right"
    DriverArgKind kind;
    long long min = 0, max = 0;      // kInteger only
    const char* fallback = nullptr;  // the value of an optional argument left out; null when required
};

// One converted argument: its text, and its number (the integer, the index of
// the choice, or the key's virtual key code).
struct DriverArg {
    std::string text;
    long long number = 0;
};
using DriverArgs = std::vector<DriverArg>;

struct DriverCommandDef {
    const char* name;
    std::vector<DriverArgDef> args;  // optional arguments come last
    const char* help;                // one line for --help
    // Runs the command with every argument present (left-out ones take their
    // fallback); false with a one-line `error` when it failed.
    bool (*run)(DriverSession& session, const DriverArgs& args, std::string* error);
    bool afterQuit = false;  // may still run once the game has ended
};

const std::vector<DriverCommandDef>& DriverCommands();
const DriverCommandDef* FindDriverCommand(const std::string& name);  // null when unknown
std::string DriverCommandUsage(const DriverCommandDef& command);     // "click X Y [left|right]"
