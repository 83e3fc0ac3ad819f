// LevelPlay: what the game keeps about the level in progress beside the player record's
// snapshot (which keeps its shape for older builds): the mode it is played in, whether its
// free undo was used, and the play time and pairs counted so far for the statistics. It
// belongs to the level in progress only while `level` equals that level's number.
#pragma once

#include "platform/json/JsonMember.h"

#include <tuple>

struct LevelPlay {
    // The level the record belongs to; 0 for none.
    int level = 0;
    bool relaxed = false;
    bool freeUndoUsed = false;
    // Game seconds played from the first removal to the last, pauses, advertisements and
    // loading left out.
    float playSeconds = 0.0f;
    // Removals less undos.
    int pairsRemoved = 0;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"level", &LevelPlay::level}, JsonMember{"relaxed", &LevelPlay::relaxed},
                          JsonMember{"freeUndoUsed", &LevelPlay::freeUndoUsed},
                          JsonMember{"playSeconds", &LevelPlay::playSeconds},
                          JsonMember{"pairsRemoved", &LevelPlay::pairsRemoved}};
    }

    friend bool operator==(const LevelPlay&, const LevelPlay&) = default;
};
