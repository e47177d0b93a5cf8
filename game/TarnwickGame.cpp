/*
 * Sets up the engine window, clear colour, cursor and title font, registers a scene object under
 * each key, and requests the engine logo first, returning whether the engine started. It also
 * copies the game state into a snapshot for the test driver.
 */
#include "TarnwickGame.h"

#include "Credit.h"
#include "HelpScene.h"
#include "LobbyScene.h"
#include "LogoScene.h"
#include "Menu.h"
#include "Mng.h"
#include "PellLogoScene.h"
#include "core/KivWorld.h"
#include "levels/Level1.h"
#include "levels/Level10.h"
#include "levels/Level11.h"
#include "levels/Level12.h"
#include "levels/Level13.h"
#include "levels/Level14.h"
#include "levels/Level15.h"
#include "levels/Level16.h"
#include "levels/Level17.h"
#include "levels/Level18.h"
#include "levels/Level19.h"
#include "levels/Level2.h"
#include "levels/Level3.h"
#include "levels/Level4.h"
#include "levels/Level5.h"
#include "levels/Level6.h"
#include "levels/Level7.h"
#include "levels/Level8.h"
#include "levels/Level9.h"
#include "scene/SceneWork.h"
#include "text/FontTable.h"

// Must match the Register calls below: the same keys in the same order, 25 in all.
const char* const kSceneKeys[25] = {"PellLogo", "Logo",    "Menu",    "Credit",  "Lobby",   "Level0",  "Level1",
                                    "Level2",   "Level3",  "Level4",  "Level5",  "Level6",  "Level7",  "Level8",
                                    "Level9",   "Level10", "Level11", "Level12", "Level13", "Level14", "Level15",
                                    "Level16",  "Level17", "Level18", "Level19"};

bool StartGame() {
    CKivWorld& world = CKivWorld::Instance();
    // A failed start leaves the engine not running; Run then returns at once.
    bool started = world.Init("Tarnwick", 1024, 768, false);
    world.SetClearColor(Colour::FromBytes(100, 100, 100, 255, true));
    world.SetDebugDraw(false);
    world.ShowFps(0);
    world.SetCursor("data/image/Mouse/cursor_down8.png", 15.0f, -15.0f, "data/image/Mouse/cursor_down8.png", 20.0f,
                    -20.0f, 1.0f);
    // The font of the tutorial's and the levels' titles, ready before the
    // first switch into one of them.
    PrepareFont("365키스키스");

    CSceneWork& scenes = CSceneWork::Instance();
    // Each key gets its own newly created scene object, registered once for the whole run.
    scenes.Register("PellLogo", new CPellLogoScene);
    scenes.Register("Logo", new CLogoScene);
    scenes.Register("Menu", new CMenu);
    scenes.Register("Credit", new CCredit);
    scenes.Register("Lobby", new CLobbyScene);
    // "Level0" holds the help scene, which the scene-source tables treat apart from the numbered
    // levels.
    scenes.Register("Level0", new CHelpScene);
    scenes.Register("Level1", new CLevel1);
    scenes.Register("Level2", new CLevel2);
    scenes.Register("Level3", new CLevel3);
    scenes.Register("Level4", new CLevel4);
    scenes.Register("Level5", new CLevel5);
    scenes.Register("Level6", new CLevel6);
    scenes.Register("Level7", new CLevel7);
    scenes.Register("Level8", new CLevel8);
    scenes.Register("Level9", new CLevel9);
    scenes.Register("Level10", new CLevel10);
    scenes.Register("Level11", new CLevel11);
    scenes.Register("Level12", new CLevel12);
    scenes.Register("Level13", new CLevel13);
    scenes.Register("Level14", new CLevel14);
    scenes.Register("Level15", new CLevel15);
    scenes.Register("Level16", new CLevel16);
    scenes.Register("Level17", new CLevel17);
    scenes.Register("Level18", new CLevel18);
    scenes.Register("Level19", new CLevel19);
    // The run opens on the engine logo, which leads on to "Logo".
    scenes.ChangeScene("PellLogo");
    return started;
}

// CMng::Instance creates the state on first use, so the snapshot is always marked available here.
GameStateSnapshot SnapshotGameState() {
    const CMng& mng = CMng::Instance();
    GameStateSnapshot s;
    s.available = true;
    s.lives = mng.lives;
    s.hints = mng.hints;
    s.paused = mng.paused;
    s.cleared = mng.cleared;
    s.leaving = mng.leaving;
    s.secondsLeft = mng.secondsLeft;
    s.hintActive = mng.hintActive;
    return s;
}
