#pragma once
// Where each scene's pictures and sounds come from, so that they can be
// decoded during the fade into the scene: files, and folders standing for
// every PNG directly inside. Only what the scene's Init loads; pictures it
// loads later (the lobby's previews, a level's hints) are not worth decoding
// ahead.
#include <string>
#include <vector>

std::vector<std::string> PictureSourcesOf(const std::string& sceneKey);
std::vector<std::string> SoundSourcesOf(const std::string& sceneKey);
