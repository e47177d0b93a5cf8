/*
 * Implements the shared string, path and angle helpers and Colour's byte conversion; each function
 * works only on its arguments, with no shared state.
 */
#include "KivUtils.h"

#include "KivTypes.h"

Colour Colour::FromBytes(int r, int g, int b, int a, bool clamp) {
    // Without clamp, out-of-range bytes give values outside 0..1: 510 gives 2.0.
    auto convert = [clamp](int v) {
        float f = static_cast<float>(v) / 255.0f;
        if (clamp) f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        return f;
    };
    return {convert(r), convert(g), convert(b), convert(a)};
}

std::string ToString(int value) { return std::to_string(value); }

std::vector<std::string> Split(const std::string& text, const std::string& delimiters, bool skipEmpty) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (delimiters.find(c) != std::string::npos) {
            if (!skipEmpty || !token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    // Only a non-empty final token is added, so "a,b," gives {"a","b"} either way, while "a,,b"
    // gives {"a","","b"} unless skipEmpty.
    if (!token.empty()) tokens.push_back(token);
    return tokens;
}

std::string GetExtension(const std::string& path) {
    // Scanning back stops at a separator, so a dot in a directory name is not taken: "a.d/b" gives
    // "".
    for (size_t i = path.size(); i > 0; --i) {
        char c = path[i - 1];
        if (c == '.') return path.substr(i);
        if (c == '/' || c == '\\') break;
    }
    return "";
}

std::string StripExtension(const std::string& path) {
    // Unlike GetExtension, this takes the last dot anywhere, so "a.d/b" gives "a".
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string GetBaseName(const std::string& path) {
    // A backslash is looked for first; a forward slash is used only when there is none.
    size_t sep = path.rfind('\\');
    if (sep == std::string::npos) sep = path.rfind('/');
    size_t start = sep == std::string::npos ? 0 : sep + 1;
    size_t dot = path.rfind('.');
    // A dot before the name's start is ignored, so "a.d/b" gives "b".
    size_t end = (dot == std::string::npos || dot < start) ? path.size() : dot;
    return path.substr(start, end - start);
}

float DegToRad(float degrees) { return degrees * 0.01745329052209854f; }
float RadToDeg(float radians) { return radians * 57.295780181884766f; }
