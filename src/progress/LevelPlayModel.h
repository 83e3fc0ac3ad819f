// LevelPlayModel: the player's "Relaxed" switch and the record of the level in progress that
// goes with it (LevelPlay), each under a preference key of its own.
//
// The switch chooses the mode of levels started from now on. A level keeps the mode it was
// started with when it is left and reopened; switching during the level changes both the
// switch and that level's mode. Autoplay may change a level's mode alone.
//
// Changes of the level's record are put in the store unflushed: the write of the player
// record that always follows them (the board snapshot, the stars) carries both in one write,
// so a killed process never keeps one without the other.
#pragma once

#include "progress/LevelPlay.h"

class LevelPlayModel {
public:
    static constexpr const char* RELAXED_KEY = "RelaxedMode";
    static constexpr const char* LEVEL_PLAY_KEY = "LevelPlay";

    // The player's switch; off when never set.
    static bool RelaxedSwitch();
    // Stores the switch at once (flushed).
    static void SetRelaxedSwitch(bool on);

    // The record of level `level` as stored, when it belongs to that level; otherwise a fresh
    // one for it in the switch's mode. `resume` false (a fresh deal) always starts afresh.
    // The result is stored (unflushed) and kept as the current record.
    static LevelPlay& Begin(int level, bool resume);
    // The record of the level being played (as Begin left it and the game form changed it).
    static LevelPlay& Current();
    // Puts the current record in the store, unflushed.
    static void Store();
    // Forgets the record in memory; the next Begin reads the store again.
    static void Reset();
};
