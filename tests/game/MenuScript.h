#pragma once
// Driver script lines for the main menu: where its rows are in the window and
// how to reach and click them.
#include <string>

namespace menuscript {

// Window pixels of a few places under the menu's camera (z = 520, one world
// unit is 768 / 600.4 pixels): x 700 is on the rows' pictures.
constexpr int kMenuRowX = 700;
constexpr int kMenuStartY = 384;   // world y 0
constexpr int kMenuCreditY = 512;  // world y -100
constexpr int kMenuExitY = 640;    // world y -200

// Script lines that reach the menu quickly (the logos skipped) and put the
// pointer on a row and click it.
inline std::string ToMenu() { return "scene Menu\nframes 2\n"; }
inline std::string ClickMenuRow(int y) {
    return "move " + std::to_string(kMenuRowX) + " " + std::to_string(y) + "\nframes 1\nclick " +
           std::to_string(kMenuRowX) + " " + std::to_string(y) + "\n";
}

}  // namespace menuscript
