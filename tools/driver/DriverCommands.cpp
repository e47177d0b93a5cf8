/*
 * Builds the driver's command table. Small helpers make the argument definitions, each with its
 * kind, range and fallback. Each entry pairs a name and its definitions with a help line and a
 * handler. Handlers get their arguments already converted: a choice arrives as its index in the
 * '|' list, and a number arrives inside its range. They act through the session, the scene
 * manager, the world or posted window messages, and they report failure by filling the error text
 * and returning false. FindDriverCommand looks a name up in the table, and DriverCommandUsage
 * rebuilds the usage line with brackets around arguments that have a fallback.
 */
#include "DriverCommands.h"

#include "DriverSession.h"
#include "Screenshot.h"
#include "StateDump.h"
#include "core/KivWorld.h"
#include "platform/VirtualInput.h"
#include "platform/Win32.h"
#include "platform/Window.h"
#include "scene/SceneWork.h"

namespace {

// Window pixels travel in the 16 signed bits of a mouse message's coordinates.
constexpr long long kPixelMin = -32768, kPixelMax = 32767;
// About nine days of play at 120 frames a second: enough for any script, and
// far from overflowing the frame counters.
constexpr long long kFramesMax = 100000000;

// A required integer inside the 16-bit signed range, with no fallback.
DriverArgDef Pixel(const char* name) { return {name, DriverArgKind::kInteger, kPixelMin, kPixelMax}; }
// The range starts at 0, so "frames 0" is accepted and runs nothing. A fallback such as "3000" is
// converted and range-checked by the parser exactly like typed text.
DriverArgDef FrameCount(const char* name, const char* fallback = nullptr) {
    return {name, DriverArgKind::kInteger, 0, kFramesMax, fallback};
}
DriverArgDef Word(const char* name, const char* fallback = nullptr) {
    return {name, DriverArgKind::kWord, 0, 0, fallback};
}
// Defaults to "left". The converted number is 0 for left and 1 for right, which is what IsRight
// tests.
DriverArgDef Button() { return {"left|right", DriverArgKind::kChoice, 0, 0, "left"}; }
DriverArgDef Choice(const char* words, const char* fallback = nullptr) {
    return {words, DriverArgKind::kChoice, 0, 0, fallback};
}
// The window's client size in window coordinates: what a desktop can hold.
DriverArgDef WindowSize(const char* name) { return {name, DriverArgKind::kInteger, 64, 8192}; }
// Relies on the choice order of Button(): in "left|right", "right" has index 1.
bool IsRight(const DriverArg& button) { return button.number == 1; }

const std::vector<DriverCommandDef> kCommands = {
    {"frames",
     {FrameCount("N")},
     "run N frames",
     [](DriverSession& s, const DriverArgs& a, std::string*) {
         // RunFrames stops early once a frame reports quit, so fewer than N frames may run.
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
     {Word("KEY"), Choice("now|fade", "now")},
     "ask the scene manager for scene KEY, at once or through a 0.6-s fade to black and back",
     [](DriverSession&, const DriverArgs& a, std::string* error) {
         CSceneWork& scenes = CSceneWork::Instance();
         const Colour black{0, 0, 0, 1};
         // In "now|fade", index 1 is "fade".
         const bool fade = a[1].number == 1;
         // A false return from either change call is reported as an unregistered key.
         if (fade ? scenes.ChangeSceneWithFade(a[0].text, 0.06f, 0.06f, black, black) : scenes.ChangeScene(a[0].text))
             return true;
         *error = "no scene is registered as '" + a[0].text + "'";
         return false;
     }},
    {"move",
     {Pixel("X"), Pixel("Y")},
     "move the pointer to window pixel X Y",
     [](DriverSession&, const DriverArgs& a, std::string*) {
         // Only queues the move. This command runs no frame, so the game sees the pointer move
         // when a later frame handles the message.
         PostMessage(nullptr, WM_MOUSEMOVE, 0,
                     MAKELPARAM_XY(static_cast<int>(a[0].number), static_cast<int>(a[1].number)));
         return true;
     }},
    {"click",
     {Pixel("X"), Pixel("Y"), Button()},
     "press and release a button at window pixel X Y (two frames)",
     [](DriverSession& s, const DriverArgs& a, std::string*) {
         // Click itself runs two frames: one with the button down, one after the release.
         s.Click(static_cast<int>(a[0].number), static_cast<int>(a[1].number), IsRight(a[2]));
         return true;
     }},
    {"hover-object",
     {Word("NAME")},
     "move the pointer onto the current scene's object NAME",
     [](DriverSession& s, const DriverArgs& a, std::string* error) {
         int x = 0, y = 0;
         // ObjectWindowPoint has already filled `error` when the object is missing, so the false
         // result just passes through.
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
     "hold or release a key (a press also sends its key message, as a real keyboard does)",
     [](DriverSession&, const DriverArgs& a, std::string*) {
         // For a kKey argument, the parser stored the virtual key code from VirtualKeyFromName in
         // `number`.
         const int key = static_cast<int>(a[0].number);
         // In "down|up", index 0 means down.
         const bool down = a[1].number == 0;
         // The state is read before injecting, so a second "down" for a key already held posts no
         // further key message.
         const bool wasDown = (GetAsyncKeyState(key) & 0x8000) != 0;
         Platform::SetInjectedKey(key, down);
         if (down && !wasDown) {
             // With Alt held, any other key is posted as a system key press. Alt itself is always
             // posted as WM_KEYDOWN.
             const bool alt = key != VK_MENU && (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
             PostMessage(nullptr, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(key), 0);
         }
         return true;
     }},
    {"window",
     {WindowSize("W"), WindowSize("H")},
     "resize the window's client area to W x H (the picture scales into it)",
     [](DriverSession& s, const DriverArgs& a, std::string* error) {
         // W and H were already limited to 64..8192 by WindowSize before reaching the session.
         return s.ResizeWindow(static_cast<int>(a[0].number), static_cast<int>(a[1].number), error);
     }},
    {"fullscreen",
     {Choice("on|off")},
     "switch to fullscreen at the desktop's resolution, or back to the window",
     [](DriverSession& s, const DriverArgs& a, std::string* error) {
         // In "on|off", index 0 means on.
         return s.SetFullscreen(a[0].number == 0, error);
     }},
    {"focus",
     {Choice("lost|gained")},
     "the window loses or regains the keyboard focus",
     [](DriverSession&, const DriverArgs& a, std::string*) {
         // Index 0 ("lost") posts the focus loss; "gained" posts the focus gain.
         PostMessage(nullptr, a[0].number == 0 ? WM_KILLFOCUS : WM_SETFOCUS, 0, 0);
         return true;
     }},
    {"minimise",
     {},
     "the window is minimised (it also loses the focus)",
     [](DriverSession&, const DriverArgs&, std::string*) {
         // The focus loss is queued before the size message, so a frame handles them in that
         // order.
         PostMessage(nullptr, WM_KILLFOCUS, 0, 0);
         PostMessage(nullptr, WM_SIZE, SIZE_MINIMIZED, 0);
         return true;
     }},
    {"restore",
     {},
     "the minimised window comes back (and takes the focus)",
     [](DriverSession&, const DriverArgs&, std::string*) {
         // Restoring uses the reverse order of minimise: size first, then focus.
         PostMessage(nullptr, WM_SIZE, SIZE_RESTORED, 0);
         PostMessage(nullptr, WM_SETFOCUS, 0, 0);
         return true;
     }},
    {"screenshot",
     {Word("FILE"), Choice("picture|window", "picture")},
     "save the frame last drawn as a PNG file: the picture at its own size, or the whole window",
     [](DriverSession&, const DriverArgs& a, std::string* error) {
         // The world's screen size is the game's picture size, which the picture screenshot scales
         // back to.
         const CKivWorld& world = CKivWorld::Instance();
         const ScreenRect& screen = world.GetScreen();
         // In "picture|window", index 0 is the picture.
         const ScreenshotArea area = a[1].number == 0 ? ScreenshotArea::kPicture : ScreenshotArea::kWindow;
         if (SaveScreenshot(a[0].text, world.GetLetterbox(), screen.width, screen.height, area)) return true;
         *error = "could not write screenshot " + a[0].text;
         return false;
     }},
    {"dump",
     {Word("FILE", "")},
     "write the game's state as one line of JSON to FILE (standard output without)",
     [](DriverSession& s, const DriverArgs& a, std::string* error) {
         // Folds the lines the game printed since the last capture into the JSON. FILE defaults to
         // "", which WriteOut sends to the real standard output. The trailing `true` lets this
         // command run after the game has ended.
         if (s.WriteOut(a[0].text, DumpState(s.TakeStdoutLines()))) return true;
         *error = "could not write the dump";
         return false;
     },
     true},
    {"quit",
     {},
     "post the quit message and run until the loop ends",
     [](DriverSession& s, const DriverArgs&, std::string*) {
         // Execute refuses this command after quit, so at least one more frame runs here before
         // RunUntilQuit sees the quit.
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
         // RunUntilQuit has no frame limit, so this only returns if the window procedure does post
         // the quit message.
         s.RunUntilQuit();
         return true;
     }},
};

}  // namespace

// Every call returns the same static table.
const std::vector<DriverCommandDef>& DriverCommands() { return kCommands; }

const DriverCommandDef* FindDriverCommand(const std::string& name) {
    // A linear scan with an exact, case-sensitive match; it returns null when no entry has the
    // name.
    for (const DriverCommandDef& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

std::string DriverCommandUsage(const DriverCommandDef& command) {
    std::string usage = command.name;
    // For example, click's definitions yield "click X Y [left|right]".
    for (const DriverArgDef& arg : command.args)
        usage += arg.fallback ? std::string(" [") + arg.name + "]" : std::string(" ") + arg.name;
    return usage;
}
