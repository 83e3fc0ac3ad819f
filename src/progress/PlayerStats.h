// PlayerStats: the player's statistics, counted once per level result: levels played (won
// or lost; a level left for the menu is not played), the winning streaks, the pairs removed,
// the play time, and the best (shortest) winning time of each board size, timed and relaxed
// levels apart.
#pragma once

#include "platform/json/JsonMember.h"

#include <map>
#include <string>
#include <tuple>

struct PlayerStats {
    int played = 0;
    int won = 0;
    int lost = 0;
    int currentStreak = 0;
    int bestStreak = 0;
    int pairsRemoved = 0;
    int playSeconds = 0;
    // Board size ("6x4": rows x columns) to the best winning time in seconds.
    std::map<std::string, int> bestTimed;
    std::map<std::string, int> bestRelaxed;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"played", &PlayerStats::played},
                          JsonMember{"won", &PlayerStats::won},
                          JsonMember{"lost", &PlayerStats::lost},
                          JsonMember{"currentStreak", &PlayerStats::currentStreak},
                          JsonMember{"bestStreak", &PlayerStats::bestStreak},
                          JsonMember{"pairsRemoved", &PlayerStats::pairsRemoved},
                          JsonMember{"playSeconds", &PlayerStats::playSeconds},
                          JsonMember{"bestTimed", &PlayerStats::bestTimed},
                          JsonMember{"bestRelaxed", &PlayerStats::bestRelaxed}};
    }

    friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};
