/*
 * Gives each scene key the picture and sound sources to decode ahead. A level key gets the shared
 * level list first, then the scene's own entries from a table. Pictures and sounds go through one
 * helper, fed different tables. A key without a table entry gets only the shared list if it is a
 * level, and nothing otherwise.
 */
#include "SceneSources.h"

#include <map>

namespace {

// What every level's Init loads: the frame, pause overlay, lives, marks and
// explosions, and the countdown's digits.
const std::vector<std::string> kEveryLevel = {"Data/Image/Game/bg.png", "Data/Image/Interface",
                                              "Data/Image/Game/System", "Data/Image/Number"};

// Entries are appended exactly as listed, so folders that several levels share are decoded by each
// of them, and repeats are not removed.
const std::map<std::string, std::vector<std::string>> kOwnPictures = {
    {"PellLogo", {"Data/Image/pelllogo.png"}},
    {"Logo", {"Data/Image/Logo"}},
    {"Menu", {"Data/Image/Menu", "Data/Image/Game/Level1/1.png"}},
    {"Credit", {"Data/Image/Credit", "Data/Image/Lobby/back.png"}},
    {"Lobby", {"Data/Image/Lobby", "Data/Image/Lobby/LobbyScreen/0.png"}},
    {"Level0",
     {"Data/Image/Help", "Data/Image/Game/Level1", "Data/Image/Game/System/1.png", "Data/Image/Game/System/2.png",
      "Data/Image/Game/System/3.png"}},
    {"Level1", {"Data/Image/Game/Level1"}},
    {"Level2", {"Data/Image/Game/Level2"}},
    {"Level3", {"Data/Image/Game/Level3"}},
    {"Level4", {"Data/Image/Game/Hero/1.png"}},
    {"Level5", {"Data/Image/Game/Hero/hero1"}},
    {"Level6", {"Data/Image/Game/Hero/hero2"}},
    {"Level7",
     {"Data/Image/Game/Hero/hero3/1.png", "Data/Image/Game/Hero/hero3/2.png", "Data/Image/Game/Hero/hero3/3.png",
      "Data/Image/Game/Level7"}},
    {"Level8", {"Data/Image/Game/Hero/hero5"}},
    {"Level9",
     {"Data/Image/Game/Hero/hero4/1.png", "Data/Image/Game/Hero/hero4/2.png", "Data/Image/Game/Hero/hero4/3.png"}},
    {"Level10", {"Data/Image/Game/Level1"}},
    {"Level11", {"Data/Image/Game/Hero/hero3/7.png"}},
    {"Level12",
     {"Data/Image/Game/Hero/hero4/4.png", "Data/Image/Game/Hero/hero4/5.png", "Data/Image/Game/Hero/hero4/6.png"}},
    {"Level13", {"Data/Image/Game/Hero/hero5"}},
    {"Level14", {"Data/Image/Game/Level2/1.png", "Data/Image/Game/Level3/1.png", "Data/Image/Game/Hero/hero5"}},
    {"Level15", {"Data/Image/Game/Hero/1.png"}},
    {"Level16", {"Data/Image/Game/Hero/1.png"}},
    {"Level17", {"Data/Image/Game/Level17", "Data/Image/Game/Level7"}},
    {"Level18", {"Data/Image/Game/level2"}},  // a folder of its own, beside Level2
    {"Level19", {"Data/Image/Game/Level19"}},
};

// Sounds are opened once for the whole run, at the first scene that asks.
const std::vector<std::string> kEveryLevelSounds = {"Data/Sound/Main.mp3", "Data/Sound/Click.wav",
                                                    "Data/Sound/MouseUp.wav", "Data/Sound/Clap.wav"};

// Only these four scenes add sounds of their own. A numbered level gets just the shared sound
// list, and "Level0" gets none.
const std::map<std::string, std::vector<std::string>> kOwnSounds = {
    {"Logo", {"Data/Sound/Jump/Jump.wav", "Data/Sound/Show/Show.wav"}},
    {"Menu", {"Data/Sound/Main.mp3", "Data/Sound/Vadar.mp3", "Data/Sound/Button/Button.wav"}},
    {"Credit", {"Data/Sound/Where am i.mp3"}},
    {"Lobby", {"Data/Sound/Click.wav"}},
};

// A key counts as a level when it starts with "Level", except "Level0", the help scene. For
// example, "Level12" gives true, while "Level0" and "Lobby" give false.
bool IsLevel(const std::string& key) { return key.rfind("Level", 0) == 0 && key != "Level0"; }

std::vector<std::string> SourcesOf(const std::string& sceneKey, const std::vector<std::string>& everyLevel,
                                   const std::map<std::string, std::vector<std::string>>& own) {
    std::vector<std::string> sources;
    // The shared list is copied first, so the scene's own entries follow it in the result.
    if (IsLevel(sceneKey)) sources = everyLevel;
    auto its = own.find(sceneKey);
    // For "Level7" this gives the four shared pictures, then its four own entries.
    if (its != own.end()) sources.insert(sources.end(), its->second.begin(), its->second.end());
    return sources;
}

}  // namespace

std::vector<std::string> PictureSourcesOf(const std::string& sceneKey) {
    return SourcesOf(sceneKey, kEveryLevel, kOwnPictures);
}

std::vector<std::string> SoundSourcesOf(const std::string& sceneKey) {
    return SourcesOf(sceneKey, kEveryLevelSounds, kOwnSounds);
}
