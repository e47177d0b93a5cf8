#pragma once
// The driver's JSON picture of the running game: scene manager, game state,
// progress file, sounds, camera and every object of the current scene.
#include <string>
#include <vector>

std::string DumpState(const std::vector<std::string>& stdoutLines);
