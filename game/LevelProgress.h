#pragma once
// The player's progress: the highest level number entered, kept as one
// decimal integer in "Data/Text/Level.txt" (relative to the working folder),
// written as "%d" with nothing after it. Where the platform keeps the
// player's files apart (Windows) and that Data/Text cannot be written, the
// file is "Level.txt" in the per-user folder instead.
//
// Reading never fails: a missing, empty or unreadable file, text that does not
// begin with a number, or a number outside the int range reads as 0. Writing
// replaces the file atomically: after a crash, a kill or a full disk the file
// holds either the old value or the new one, never a part. A failed write
// returns false and leaves the old file as it was.
#include <string>

// The progress file's path as the game names it (found ignoring case).
extern const char* const kLevelProgressPath;

// Where the game's progress file is read and written now.
std::string LevelProgressPath();

int ReadLevelProgress();
bool WriteLevelProgress(int value);

// The same on a given path (taken as it is).
int ReadLevelProgressFile(const std::string& path);
bool WriteLevelProgressFile(const std::string& path, int value);

// The leading integer of a text as "%d" reads it: leading white space, an
// optional sign, digits; anything after them is ignored. 0 when there is no
// number or it does not fit an int.
int ParseLevelProgress(const std::string& text);

// Entering level N: reads the value and writes N when the value is smaller.
// Returns the value now in force (the larger of the two).
int RaiseLevelProgress(int level);
// The menu's start button: reads the value and rewrites a negative one as 0.
// Returns the value read.
int NormalizeLevelProgress();
