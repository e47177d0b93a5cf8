#include "DriverCommands.h"

#include "DriverSession.h"
#include "Screenshot.h"
#include "StateDump.h"
#include "core/KivWorld.h"
#include "platform/VirtualInput.h"
#include "platform/Win32.h"
#include "scene/SceneWork.h"

namespace {

// Window pixels travel in the 16 signed bits of a mouse message's coordinates.
constexpr long long kPixelMin = -32768, kPixelMax = 32767;
// About nine days of play at 120 frames a second: enough for any script, and
// far from overflowing the frame counters.
constexpr long long kFramesMax = 100000000;

DriverArgSpec Pixel(const char* name) { return {name, DriverArgKind::kInteger, kPixelMin, kPixelMax}; }
DriverArgSpec FrameCount(const char* name, const char* fallback = nullptr) {
    return {name, DriverArgKind::kInteger, 0, kFramesMax, fallback};
}
DriverArgSpec Word(const char* name, const char* fallback = nullptr) {
    return {name, DriverArgKind::kWord, 0, 0, fallback};
}
DriverArgSpec Button() { return {"left|right", DriverArgKind::kChoice, 0, 0, "left"}; }
bool IsRight(const DriverArg& button) { return button.number == 1; }

const std::vector<DriverCommandSpec> kCommands = {
    {"frames",
     {FrameCount("N")},
     "run N frames",
     [](DriverSession& s, const DriverArgs& a, std::string*) {
         s.RunFrames(a[0].number);
         return true;
     }},
    {"until-scene",
     {Word("KEY"), FrameCount("MAX", "3000")},
     "run frames until scene KEY is entered and no fade runs (fails after MAX frames)",
     [](DriverSession& s, const DriverArgs& a, std::string* error) {
         return s.RunUntilScene(a[0].text, a[1].number, error);
     }},
    {"scene",
     {Word("KEY")},
     "ask the scene manager for scene KEY",
     [](DriverSession&, const DriverArgs& a, std::string* error) {
         if (CSceneWork::Instance().ChangeScene(a[0].text)) return true;
         *error = "no scene is registered as '" + a[0].text + "'";
         return false;
     }},
    {"move",
     {Pixel("X"), Pixel("Y")},
     "move the pointer to window pixel X Y",
     [](DriverSession&, const DriverArgs& a, std::string*) {
         PostMessage(nullptr, WM_MOUSEMOVE, 0,
                     MAKELPARAM_XY(static_cast<int>(a[0].number), static_cast<int>(a[1].number)));
         return true;
     }},
    {"click",
     {Pixel("X"), Pixel("Y"), Button()},
     "press and release a button at window pixel X Y (two frames)",
     [](DriverSession& s, const DriverArgs& a, std::string*) {
         s.Click(static_cast<int>(a[0].number), static_cast<int>(a[1].number), IsRight(a[2]));
         return true;
     }},
    {"hover-object",
     {Word("NAME")},
     "move the pointer onto the current scene's object NAME",
     [](DriverSession& s, const DriverArgs& a, std::string* error) {
         int x = 0, y = 0;
         if (!s.ObjectWindowPoint(a[0].text, &x, &y, error)) return false;
         PostMessage(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM_XY(x, y));
         return true;
     }},
    {"click-object",
     {Word("NAME"), Button()},
     "click the current scene's object NAME (two frames)",
     [](DriverSession& s, const DriverArgs& a, std::string* error) {
         int x = 0, y = 0;
         if (!s.ObjectWindowPoint(a[0].text, &x, &y, error)) return false;
         s.Click(x, y, IsRight(a[1]));
         return true;
     }},
    {"key",
     {{"NAME", DriverArgKind::kKey}, {"down|up", DriverArgKind::kChoice}},
     "hold or release a key",
     [](DriverSession&, const DriverArgs& a, std::string*) {
         Platform::SetInjectedKey(static_cast<int>(a[0].number), a[1].number == 0);
         return true;
     }},
    {"screenshot",
     {Word("FILE")},
     "save the frame last drawn as a PNG file",
     [](DriverSession&, const DriverArgs& a, std::string* error) {
         const ScreenRect& screen = CKivWorld::Instance().GetScreen();
         if (SaveScreenshot(a[0].text, screen.width, screen.height)) return true;
         *error = "could not write screenshot " + a[0].text;
         return false;
     }},
    {"dump",
     {Word("FILE", "")},
     "write the game's state as one line of JSON to FILE (standard output without)",
     [](DriverSession& s, const DriverArgs& a, std::string* error) {
         if (s.WriteOut(a[0].text, DumpState(s.TakeStdoutLines()))) return true;
         *error = "could not write the dump";
         return false;
     },
     true},
    {"quit",
     {},
     "post the quit message and run until the loop ends",
     [](DriverSession& s, const DriverArgs&, std::string*) {
         PostQuitMessage(0);
         s.RunUntilQuit();
         return true;
     }},
    {"close",
     {},
     "press the window's close button and run until the loop ends",
     [](DriverSession& s, const DriverArgs&, std::string*) {
         // What the close button sends; the window procedure turns it into the quit message.
         PostMessage(nullptr, WM_CLOSE, 0, 0);
         s.RunUntilQuit();
         return true;
     }},
};

}  // namespace

const std::vector<DriverCommandSpec>& DriverCommands() { return kCommands; }

const DriverCommandSpec* FindDriverCommand(const std::string& name) {
    for (const DriverCommandSpec& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

std::string DriverCommandUsage(const DriverCommandSpec& command) {
    std::string usage = command.name;
    for (const DriverArgSpec& arg : command.args)
        usage += arg.fallback ? std::string(" [") + arg.name + "]" : std::string(" ") + arg.name;
    return usage;
}
