// LevelConfig: one row of the level table, as the "LevelConfig" document writes it.
#pragma once

#include "platform/json/JsonMember.h"

#include <string>
#include <tuple>

struct LevelConfig {
    // The time a row with a negative one is played with: the first level's.
    static constexpr int FALLBACK_TIME = 120;

    // The number written in the row; look-ups go by row position, not by this.
    int level = 0;
    // Id of the board size, also the suffix of the board container the game form shows.
    std::string size;
    // The level's countdown in seconds.
    int time = 0;
    bool haveBomb = false;
    // Slide direction after each removal: 0 none, 1 down, 2 left, 3 up, 4 right, 5 cycling.
    int moveType = 0;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"level", &LevelConfig::level}, JsonMember{"size", &LevelConfig::size},
                          JsonMember{"time", &LevelConfig::time}, JsonMember{"haveBomb", &LevelConfig::haveBomb},
                          JsonMember{"moveType", &LevelConfig::moveType}};
    }

    friend bool operator==(const LevelConfig&, const LevelConfig&) = default;
};
