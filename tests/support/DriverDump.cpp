/*
 * Reads one JSON dump and answers typed questions about it without ever throwing on missing or
 * wrongly typed data. Each accessor walks down from the root with Field and Item, which return one
 * shared null value when a key or index is absent, and ends in ReadNumber, ReadFlag or ReadText,
 * which turn any other type into 0, false or "". Per-object questions go through Object, which
 * scans the "objects" array by name. Before Parse, root is a null value, so every question gives
 * its default.
 */
#include "DriverDump.h"

namespace testsupport {

using nlohmann::json;

namespace {

// Static so the returned reference outlives every call; every miss shares this one value.
const json& Null() {
    static const json null;
    return null;
}
// Anything that is not an object, the shared null included, gives null, so chains such as
// Field(Field(root, "game"), "lives") are safe at any depth.
const json& Field(const json& j, const std::string& key) {
    if (!j.is_object()) return Null();
    const auto it = j.find(key);
    return it == j.end() ? Null() : *it;
}
const json& Item(const json& j, size_t i) { return j.is_array() && i < j.size() ? j[i] : Null(); }
// Only real numbers count: a string "3" reads as 0.0.
double ReadNumber(const json& j) { return j.is_number() ? j.get<double>() : 0.0; }
// Only a real boolean true counts: a number 1 reads as false.
bool ReadFlag(const json& j) { return j.is_boolean() && j.get<bool>(); }
std::string ReadText(const json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }

}  // namespace

bool DriverDump::Parse(const std::string& text) {
    // With exceptions off, invalid text gives a discarded value instead of throwing; root is
    // replaced even then, so earlier data is gone after a failed Parse.
    root = json::parse(text, nullptr, false);
    return !root.is_discarded();
}

const json& DriverDump::Value(const std::string& pointer) const {
    // The pointer must be empty or start with '/'; otherwise the json_pointer constructor throws.
    const json::json_pointer at(pointer);
    // contains is checked first because at throws on a missing path.
    return root.contains(at) ? root.at(at) : Null();
}
double DriverDump::Number(const std::string& pointer) const { return ReadNumber(Value(pointer)); }
bool DriverDump::Flag(const std::string& pointer) const { return ReadFlag(Value(pointer)); }
std::string DriverDump::Text(const std::string& pointer) const { return ReadText(Value(pointer)); }

std::string DriverDump::Scene() const { return ReadText(Field(root, "scene")); }
std::string DriverDump::NextScene() const { return ReadText(Field(root, "next_scene")); }
bool DriverDump::Fading() const { return ReadFlag(Field(root, "fading")); }
double DriverDump::FadeAlpha() const { return ReadNumber(Field(root, "fade_alpha")); }
bool DriverDump::ChangePending() const { return ReadFlag(Field(root, "change_pending")); }
long long DriverDump::FrameCount() const { return static_cast<long long>(ReadNumber(Field(root, "frame"))); }
// Milliseconds to seconds: a time_ms of 1500 reads as 1.5.
double DriverDump::Seconds() const { return ReadNumber(Field(root, "time_ms")) / 1000.0; }

// The game fields sit under "game"; with no "game" object they all read 0 or false.
int DriverDump::Lives() const { return static_cast<int>(ReadNumber(Field(Field(root, "game"), "lives"))); }
int DriverDump::Hints() const { return static_cast<int>(ReadNumber(Field(Field(root, "game"), "hints"))); }
int DriverDump::SecondsLeft() const { return static_cast<int>(ReadNumber(Field(Field(root, "game"), "seconds_left"))); }
bool DriverDump::Paused() const { return ReadFlag(Field(Field(root, "game"), "paused")); }
bool DriverDump::Cleared() const { return ReadFlag(Field(Field(root, "game"), "cleared")); }
bool DriverDump::Leaving() const { return ReadFlag(Field(Field(root, "game"), "leaving")); }
bool DriverDump::HintActive() const { return ReadFlag(Field(Field(root, "game"), "hint_active")); }

bool DriverDump::HasProgressFile() const { return Field(root, "progress_file").is_string(); }
std::string DriverDump::Progress() const {
    // "missing" tells an absent file apart from one whose text is "".
    return HasProgressFile() ? ReadText(Field(root, "progress_file")) : std::string("missing");
}
bool DriverDump::SoundPlaying(const std::string& key) const {
    return ReadFlag(Field(Field(Field(root, "sounds"), key), "playing"));
}
bool DriverDump::SoundPaused(const std::string& key) const {
    return ReadFlag(Field(Field(Field(root, "sounds"), key), "paused"));
}
bool DriverDump::AnySoundPlaying() const {
    const json& sounds = Field(root, "sounds");
    if (!sounds.is_object()) return false;
    // Iterating a JSON object visits its values, one per sound, keys ignored.
    for (const json& sound : sounds)
        if (ReadFlag(Field(sound, "playing"))) return true;
    return false;
}
std::vector<std::string> DriverDump::Stdout() const {
    std::vector<std::string> lines;
    const json& printed = Field(root, "stdout");
    if (printed.is_array())
        for (const json& line : printed) lines.push_back(ReadText(line));
    return lines;
}

// The first object with this name wins; a later one with the same name is never seen.
const json& DriverDump::Object(const std::string& name) const {
    const json& objects = Field(root, "objects");
    if (objects.is_array())
        for (const json& o : objects)
            if (ReadText(Field(o, "name")) == name) return o;
    return Null();
}
bool DriverDump::Has(const std::string& name) const { return !Object(name).is_null(); }
bool DriverDump::Shown(const std::string& name) const { return ReadFlag(Field(Object(name), "shown")); }
double DriverDump::X(const std::string& name) const { return ReadNumber(Item(Field(Object(name), "position"), 0)); }
double DriverDump::Y(const std::string& name) const { return ReadNumber(Item(Field(Object(name), "position"), 1)); }
double DriverDump::Alpha(const std::string& name) const { return ObjectNumber(name, "alpha"); }
double DriverDump::ScaleX(const std::string& name) const { return ReadNumber(Item(Field(Object(name), "scale"), 0)); }
double DriverDump::ScaleY(const std::string& name) const { return ReadNumber(Item(Field(Object(name), "scale"), 1)); }
double DriverDump::Rotation(const std::string& name) const { return ObjectNumber(name, "rotation_z"); }
int DriverDump::Frame(const std::string& name) const { return static_cast<int>(ObjectNumber(name, "frame")); }
std::string DriverDump::Picture(const std::string& name) const { return ReadText(Field(Object(name), "picture")); }
double DriverDump::ObjectNumber(const std::string& name, const std::string& key) const {
    return ReadNumber(Field(Object(name), key));
}
std::string DriverDump::ObjectText(const std::string& name, const std::string& key) const {
    return ReadText(Field(Object(name), key));
}
std::vector<double> DriverDump::Bounds(const std::string& name) const {
    std::vector<double> b;
    // Always four entries, absent ones 0, so Contains can index b[0] to b[3] without checking.
    for (size_t i = 0; i < 4; ++i) b.push_back(ReadNumber(Item(Field(Object(name), "bounds"), i)));
    return b;
}
bool DriverDump::Contains(const std::string& name, double x, double y) const {
    const std::vector<double> b = Bounds(name);
    // Edges are inclusive; an absent object has all-zero bounds and so contains only the point (0,
    // 0).
    return x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3];
}
std::vector<std::string> DriverDump::Names(const std::function<bool(const std::string&)>& keep) const {
    std::vector<std::string> names;
    const json& objects = Field(root, "objects");
    if (objects.is_array())
        for (const json& o : objects)
            if (keep(ReadText(Field(o, "name")))) names.push_back(ReadText(Field(o, "name")));
    return names;
}
int DriverDump::CountShown(const std::string& prefix) const {
    int shown = 0;
    const json& objects = Field(root, "objects");
    if (objects.is_array())
        for (const json& o : objects)
            if (ReadText(Field(o, "name")).compare(0, prefix.size(), prefix) == 0 && ReadFlag(Field(o, "shown")))
                ++shown;
    return shown;
}

}  // namespace testsupport
