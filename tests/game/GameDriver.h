/*
 * Parses the driver's printed JSON dumps into a Json tree and wraps each tree in a Dump whose
 * accessors turn absent keys into empty, false or zero values. JsonReader walks a string with one
 * cursor, and Value recurses through objects and arrays. Play sets up a temporary folder, writes
 * the script, and runs tarnwick-driver under a dummy audio driver, adding xvfb-run when there is
 * no DISPLAY. It then keeps each stdout line that parses as a dump, reads the progress file back
 * and deletes the folder. The menu constants and script helpers build the pointer lines that tests
 * add to a script.
 */
#pragma once
// Plays the real game through tarnwick-driver for the scene tests: a fresh
// working folder whose Data/ links the repository's pictures, sounds and fonts
// and holds its own Text/ (so the player's progress file is never touched),
// a script, and the JSON dumps the script printed, read back into values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace gamedriver {

// --- A small JSON reader, enough for the driver's dumps ---

struct Json {
    // kind tells which one of the following fields holds the value; the others keep their
    // defaults.
    enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    // A missing key returns a shared static null, so chains like root["sounds"][key]["playing"]
    // end in false, 0 or "" instead of throwing.
    const Json& operator[](const std::string& key) const {
        static const Json null;
        auto it = fields.find(key);
        return it == fields.end() ? null : it->second;
    }
    // An index past the end also gives the null value; for example, [2] on a two-element position
    // array is null and its number reads as 0.
    const Json& operator[](size_t i) const {
        static const Json null;
        return i < items.size() ? items[i] : null;
    }
    bool IsNull() const { return kind == kNull; }
};

class JsonReader {
public:
    explicit JsonReader(const std::string& s) : src(s) {}
    // Succeeds only when exactly one value parses and nothing but whitespace follows it, so "{} x"
    // fails.
    bool Read(Json* out) {
        if (!Value(out)) return false;
        Space();
        return pos == src.size();
    }

private:
    void Space() {
        while (pos < src.size() && (src[pos] == ' ' || src[pos] == '\n' || src[pos] == '\r' || src[pos] == '\t')) ++pos;
    }
    // Consumes nothing on a mismatch, which lets Value try "true", "false" and "null" in turn at
    // the same position.
    bool Literal(const char* word) {
        const std::string w(word);
        if (src.compare(pos, w.size(), w) != 0) return false;
        pos += w.size();
        return true;
    }
    // Expects pos on the opening quote and leaves it just past the closing one. Escapes not listed
    // below, such as \" or \\, push the escaped character itself.
    bool String(std::string* out) {
        if (src[pos] != '"') return false;
        ++pos;
        while (pos < src.size() && src[pos] != '"') {
            char c = src[pos++];
            if (c == '\\' && pos < src.size()) {
                char e = src[pos++];
                switch (e) {
                    case 'n':
                        out->push_back('\n');
                        break;
                    case 't':
                        out->push_back('\t');
                        break;
                    case 'r':
                        out->push_back('\r');
                        break;
                    case 'b':
                        out->push_back('\b');
                        break;
                    case 'f':
                        out->push_back('\f');
                        break;
                    case 'u': {
                        // Only control characters are escaped this way by the driver.
                        unsigned code = std::stoul(src.substr(pos, 4), nullptr, 16);
                        pos += 4;
                        out->push_back(static_cast<char>(code));
                        break;
                    }
                    default:
                        out->push_back(e);
                }
            } else {
                out->push_back(c);
            }
        }
        // Reaching the end of the text without a closing quote fails.
        if (pos >= src.size()) return false;
        ++pos;
        return true;
    }
    // Dispatches on the first non-space character, recursing for object members and array
    // elements; anything that is not a string, object, array or literal is tried as a number.
    bool Value(Json* out) {
        Space();
        if (pos >= src.size()) return false;
        const char c = src[pos];
        if (c == '{') {
            out->kind = Json::kObject;
            ++pos;
            Space();
            if (src[pos] == '}') return ++pos, true;
            while (true) {
                Space();
                std::string key;
                if (!String(&key)) return false;
                Space();
                if (src[pos++] != ':') return false;
                // Parses straight into the map entry, so a repeated key parses again into the
                // entry that already exists.
                if (!Value(&out->fields[key])) return false;
                Space();
                if (src[pos] == ',') {
                    ++pos;
                    continue;
                }
                if (src[pos] == '}') return ++pos, true;
                return false;
            }
        }
        if (c == '[') {
            out->kind = Json::kArray;
            ++pos;
            Space();
            if (src[pos] == ']') return ++pos, true;
            while (true) {
                // Each element is appended first and then parsed in place at the back of items.
                out->items.emplace_back();
                if (!Value(&out->items.back())) return false;
                Space();
                if (src[pos] == ',') {
                    ++pos;
                    continue;
                }
                if (src[pos] == ']') return ++pos, true;
                return false;
            }
        }
        if (c == '"') {
            out->kind = Json::kString;
            return String(&out->text);
        }
        if (Literal("true")) {
            out->kind = Json::kBool;
            out->boolean = true;
            return true;
        }
        if (Literal("false")) {
            out->kind = Json::kBool;
            return true;
        }
        if (Literal("null")) {
            out->kind = Json::kNull;
            return true;
        }
        size_t used = 0;
        try {
            // stod reads from at most 40 characters and reports in used how many it consumed; for
            // "12.5," used is 4, which leaves pos on the comma.
            out->number = std::stod(src.substr(pos, 40), &used);
        } catch (...) {
            return false;
        }
        out->kind = Json::kNumber;
        pos += used;
        return true;
    }
    // Only a reference is held, so the string passed in must outlive the reader; in Play, line
    // lives across the Read call.
    const std::string& src;
    size_t pos = 0;
};

// --- One dump of the game's state ---

struct Dump {
    Json root;

    // Each accessor looks up keys through Json's null-returning operators, so a missing field
    // reads as "", false or 0.
    std::string Scene() const { return root["scene"].text; }
    bool Fading() const { return root["fading"].boolean; }
    bool ChangePending() const { return root["change_pending"].boolean; }
    std::string NextScene() const { return root["next_scene"].text; }
    // time_ms becomes seconds; for example, 2500 gives 2.5.
    double Seconds() const { return root["time_ms"].number / 1000.0; }
    bool Playing(const std::string& key) const { return root["sounds"][key]["playing"].boolean; }
    // A progress_file that is absent and one that is JSON null both count as no file.
    bool HasProgressFile() const { return !root["progress_file"].IsNull(); }
    std::string ProgressFile() const { return root["progress_file"].text; }
    std::vector<std::string> Stdout() const {
        std::vector<std::string> lines;
        for (const Json& line : root["stdout"].items) lines.push_back(line.text);
        return lines;
    }
    // The object of that name in the current scene (a null value when absent).
    const Json& Object(const std::string& name) const {
        static const Json null;
        // Linear search that returns the first object whose name matches.
        for (const Json& o : root["objects"].items)
            if (o["name"].text == name) return o;
        return null;
    }
    bool Has(const std::string& name) const { return !Object(name).IsNull(); }
    bool Shown(const std::string& name) const { return Object(name)["shown"].boolean; }
    double X(const std::string& name) const { return Object(name)["position"][0].number; }
    double Y(const std::string& name) const { return Object(name)["position"][1].number; }
    double Alpha(const std::string& name) const { return Object(name)["alpha"].number; }
    double ScaleX(const std::string& name) const { return Object(name)["scale"][0].number; }
    double ScaleY(const std::string& name) const { return Object(name)["scale"][1].number; }
};

struct GameRun {
    // status stays -1 unless RunCommand fills it in.
    int status = -1;
    std::string err;
    std::vector<Dump> dumps;
    std::string progressAfter;  // the progress file at the end ("<none>" when missing)
};

// Where the test's game runs: its own folder, optionally with a progress file.
inline GameRun Play(const std::string& script, const char* progress = nullptr, const std::string& args = "") {
    GameRun run;
    const std::string root = testsupport::MakeTempDir("tarnwick-scenes");
    const std::string data = std::string(TARNWICK_SOURCE_DIR) + "/Data";
    // Text/ is a real directory inside the temporary folder, so any progress file the game writes
    // stays there. Image, Sound and Font are symlinks into the repository.
    std::system(("mkdir -p " + root + "/Data/Text").c_str());
    for (const char* part : {"Image", "Sound", "Font"})
        std::system(("ln -s '" + data + "/" + part + "' '" + root + "/Data/" + part + "'").c_str());
    // Written only when progress is given, in binary mode so its bytes land unchanged.
    if (progress) std::ofstream(root + "/Data/Text/Level.txt", std::ios::binary) << progress;
    std::ofstream(root + "/script.txt") << script;

    std::string command = "SDL_AUDIODRIVER=dummy TARNWICK_NO_MESSAGEBOX=1 ";
    // When no DISPLAY is set, the driver runs under xvfb-run with a 1280x1024 virtual screen.
    if (!std::getenv("DISPLAY")) command += "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    command += std::string(TARNWICK_BINARY_DIR) + "/tarnwick-driver --root " + root + " --script " + root +
               "/script.txt " + args;
    const testsupport::CommandResult r = testsupport::RunCommand(command);
    run.status = r.status;
    run.err = r.err;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        // Only lines starting with '{' count as dumps, and other output is skipped. An unreadable
        // dump adds a non-fatal failure while the remaining lines are still read.
        if (line.empty() || line[0] != '{') continue;
        Dump d;
        if (JsonReader(line).Read(&d.root))
            run.dumps.push_back(std::move(d));
        else
            ADD_FAILURE() << "unreadable dump: " << line.substr(0, 200);
    }
    std::ifstream in(root + "/Data/Text/Level.txt", std::ios::binary);
    run.progressAfter = in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<none>";
    // The folder is removed before returning, so the GameRun holds everything left of the run.
    std::system(("rm -rf '" + root + "'").c_str());
    return run;
}

// Window pixels of a few places under the menu's camera (z = 520, one world
// unit is 768 / 600.4 pixels): x 700 is on the rows' pictures.
constexpr int kMenuRowX = 700;
// Window y grows downward while world y grows upward. 100 world units are 100 * 768 / 600.4 ≈
// 127.9 pixels, rounded to 128, so world y -100 is 384 + 128 = 512 and world y -200 is 640.
constexpr int kMenuStartY = 384;   // world y 0
constexpr int kMenuCreditY = 512;  // world y -100
constexpr int kMenuExitY = 640;    // world y -200

// Script lines that reach the menu quickly (the logos skipped) and put the
// pointer on a row and click it.
inline std::string ToMenu() { return "scene Menu\nframes 2\n"; }
// One frame passes between the move and the click. For example, ClickMenuRow(kMenuExitY) yields
// "move 700 640\nframes 1\nclick 700 640\n".
inline std::string ClickMenuRow(int y) {
    return "move " + std::to_string(kMenuRowX) + " " + std::to_string(y) + "\nframes 1\nclick " +
           std::to_string(kMenuRowX) + " " + std::to_string(y) + "\n";
}

}  // namespace gamedriver
