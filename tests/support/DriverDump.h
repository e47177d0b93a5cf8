#pragma once
// One state dump of tarnwick-driver, read with nlohmann::json, and the
// questions tests ask of it. A missing value reads as 0, false or "" (a test
// then fails on the value, never on the reading).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

class DriverDump {
public:
    // Reads one dump; false when `text` is not JSON.
    bool Parse(const std::string& text);
    const nlohmann::json& Root() const { return root; }
    // Any value by JSON pointer ("/window/size/0"): null when absent.
    const nlohmann::json& Value(const std::string& pointer) const;
    double Number(const std::string& pointer) const;  // 0 unless a number
    bool Flag(const std::string& pointer) const;      // false unless true
    std::string Text(const std::string& pointer) const;

    // --- The scene manager and the clock ---
    std::string Scene() const;  // "" when no scene is current
    std::string NextScene() const;
    bool Fading() const;
    double FadeAlpha() const;
    bool ChangePending() const;
    bool Switching() const { return Fading() || ChangePending(); }  // a fade runs or a change was asked for
    long long FrameCount() const;
    double Seconds() const;  // the virtual clock

    // --- The game state (0 and false before it exists) ---
    int Lives() const;
    int Hints() const;
    int SecondsLeft() const;
    bool Paused() const;
    bool Cleared() const;
    bool Leaving() const;
    bool HintActive() const;

    // --- Files, sounds and output ---
    bool HasProgressFile() const;
    std::string Progress() const;  // the progress file's text, or "missing"
    bool SoundPlaying(const std::string& key) const;
    bool SoundPaused(const std::string& key) const;
    bool AnySoundPlaying() const;
    std::vector<std::string> Stdout() const;  // lines the game printed since the last dump

    // --- Objects of the current scene ---
    const nlohmann::json& Object(const std::string& name) const;  // a null value when absent
    bool Has(const std::string& name) const;
    bool Shown(const std::string& name) const;
    double X(const std::string& name) const;
    double Y(const std::string& name) const;
    double Alpha(const std::string& name) const;
    double ScaleX(const std::string& name) const;
    double ScaleY(const std::string& name) const;
    double Rotation(const std::string& name) const;
    int Frame(const std::string& name) const;
    std::string Picture(const std::string& name) const;
    double ObjectNumber(const std::string& name, const std::string& key) const;     // "layer", "value", ...
    std::string ObjectText(const std::string& name, const std::string& key) const;  // "text", "type", ...
    std::vector<double> Bounds(const std::string& name) const;  // min x, min y, max x, max y (world units)
    bool Contains(const std::string& name, double x, double y) const;
    // Names of every object whose name passes `keep`, in the dump's order.
    std::vector<std::string> Names(const std::function<bool(const std::string&)>& keep) const;
    // How many objects whose name starts with `prefix` are shown.
    int CountShown(const std::string& prefix) const;

private:
    nlohmann::json root;
};

}  // namespace testsupport
