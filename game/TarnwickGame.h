#pragma once
// Starting the game: the engine set-up, every scene registered under its key,
// and the first scene requested. Used by the program and by the test driver.

// Initialises the engine and registers the scenes; false when the engine
// could not start (its failure has been shown).
bool StartGame();

// The scene keys in registration order.
extern const char* const kSceneKeys[25];

// The game state as the test driver reports it; `available` is false until
// the game state exists.
struct GameStateSnapshot {
    bool available = false;
    int lives = 0;
    int hints = 0;
    bool paused = false;
    bool cleared = false;
    bool leaving = false;
    int secondsLeft = 0;
    bool hintActive = false;
};
GameStateSnapshot SnapshotGameState();
