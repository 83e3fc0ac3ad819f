// SnapshotCheck: whether a stored level in progress can be played as the level it claims
// to be, so that a tampered or foreign snapshot is dealt afresh instead of showing tiles on
// the top bar, blank tiles that can never be cleared or a bomb clock that wraps.
#pragma once

#include "progress/CurrentLevel.h"

#include <string>

class SnapshotCheck {
public:
    // What the level being opened allows.
    struct Level {
        int row = 0;
        int col = 0;
        bool haveBomb = false;
        // The longest countdown a snapshot may hold: the level's time or a revive's.
        int longestSeconds = 0;
        int bombSeconds = 0;
    };

    // Why the board (cells, types, bomb cell, bomb seconds) does not fit the level; empty
    // when it does. An empty board fits: it is dealt afresh anyway.
    static std::string BoardProblem(const CurrentLevel& snapshot, const Level& level);
    static bool StarsInRange(const CurrentLevel& snapshot) { return snapshot.star >= 0; }
    static bool TimeInRange(const CurrentLevel& snapshot, const Level& level) {
        return snapshot.levelRemainTime >= -1 && snapshot.levelRemainTime <= level.longestSeconds;
    }
};
