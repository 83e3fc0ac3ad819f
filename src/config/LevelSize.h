// LevelSize: one board size, in tiles, without the empty ring around the board.
#pragma once

#include "platform/json/JsonMember.h"

#include <tuple>

struct LevelSize {
    // The most tiles a side: the largest packaged board is 12 x 10.
    static constexpr int MAX_SIDE = 30;

    int row = 8;
    int col = 5;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"row", &LevelSize::row}, JsonMember{"col", &LevelSize::col}};
    }

    friend bool operator==(const LevelSize&, const LevelSize&) = default;
};
