#include "DriverScript.h"

#include <cstdlib>
#include <sstream>

#include "platform/Win32.h"

namespace {

bool IsInt(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtol(s.c_str(), &end, 10);
    return *end == '\0';
}

bool IsNonNegativeInt(const std::string& s) { return IsInt(s) && s[0] != '-'; }

bool IsButton(const std::string& s) { return s == "left" || s == "right"; }

// Checks one command's arguments; "" when they are fine.
std::string CheckArgs(const std::string& name, const std::vector<std::string>& a) {
    const size_t n = a.size();
    if (name == "frames") return (n == 1 && IsNonNegativeInt(a[0])) ? "" : "frames N";
    if (name == "until-scene") return (n == 1 || (n == 2 && IsNonNegativeInt(a[1]))) ? "" : "until-scene KEY [MAX]";
    if (name == "scene") return n == 1 ? "" : "scene KEY";
    if (name == "move") return (n == 2 && IsInt(a[0]) && IsInt(a[1])) ? "" : "move X Y";
    if (name == "click")
        return ((n == 2 || (n == 3 && IsButton(a[2]))) && IsInt(a[0]) && IsInt(a[1])) ? "" : "click X Y [left|right]";
    if (name == "hover-object") return n == 1 ? "" : "hover-object NAME";
    if (name == "click-object") return (n == 1 || (n == 2 && IsButton(a[1]))) ? "" : "click-object NAME [left|right]";
    if (name == "key")
        return (n == 2 && VirtualKeyFromName(a[0]) >= 0 && (a[1] == "down" || a[1] == "up")) ? "" : "key NAME down|up";
    if (name == "screenshot") return n == 1 ? "" : "screenshot FILE";
    if (name == "dump") return n <= 1 ? "" : "dump [FILE]";
    if (name == "quit") return n == 0 ? "" : "quit";
    if (name == "close") return n == 0 ? "" : "close";
    return "unknown command";
}

}  // namespace

bool ParseDriverScript(const std::string& text, std::vector<DriverCommand>* commands, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        DriverCommand command;
        if (!(words >> command.name)) continue;
        std::string word;
        while (words >> word) command.args.push_back(word);
        command.line = number;
        const std::string problem = CheckArgs(command.name, command.args);
        if (!problem.empty()) {
            *error = "line " + std::to_string(number) + ": " +
                     (problem == "unknown command" ? "unknown command '" + command.name + "'" : "usage: " + problem);
            return false;
        }
        commands->push_back(command);
    }
    return true;
}
