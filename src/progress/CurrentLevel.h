// CurrentLevel: the snapshot of the level in progress, kept in the player record so that a
// level can be resumed after the game was closed.
#pragma once

#include "platform/json/JsonMember.h"

#include <tuple>
#include <vector>

struct CurrentLevel {
    // The level the snapshot belongs to. The game form resumes only when this equals the
    // player's level; -1 discards the snapshot on a restart.
    int level = 0;
    // The whole grid, ring included, row by row: each cell's picture type, -1 when empty.
    std::vector<int> itemTypeList;
    // Index in itemTypeList of the bomb tile; -1 when none was recorded.
    int bobmPos = -1;
    // Bomb seconds left, rounded down.
    int bobmTime = 0;
    int star = 0;
    // Level seconds left; -1 or 0 means the level's full time.
    int levelRemainTime = -1;
    // The gallery the board was dealt with; -1 for none.
    int galleryId = -1;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"level", &CurrentLevel::level},
                          JsonMember{"itemTypeList", &CurrentLevel::itemTypeList},
                          JsonMember{"bobmPos", &CurrentLevel::bobmPos},
                          JsonMember{"bobmTime", &CurrentLevel::bobmTime},
                          JsonMember{"star", &CurrentLevel::star},
                          JsonMember{"levelRemainTime", &CurrentLevel::levelRemainTime},
                          JsonMember{"galleryId", &CurrentLevel::galleryId}};
    }

    friend bool operator==(const CurrentLevel&, const CurrentLevel&) = default;
};
