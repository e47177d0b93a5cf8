#pragma once
// Small string, path and angle helpers shared by the engine and the game.
#include <string>
#include <vector>

std::string ToString(int value);

// Splits at any character of `delimiters`. Empty tokens are kept unless
// `skipEmpty`; a trailing empty token is never produced.
std::vector<std::string> Split(const std::string& text, const std::string& delimiters, bool skipEmpty);

std::string GetExtension(const std::string& path);    // "png" of "a/b.png"; "" when none
std::string StripExtension(const std::string& path);  // all before the last '.'
std::string GetBaseName(const std::string& path);     // "b" of "a/b.png"

float DegToRad(float degrees);
float RadToDeg(float radians);
