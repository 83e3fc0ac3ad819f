// The board check that runs after every deal, removal and shuffle, against the reference
// search doing the same work: every pair of equal tiles on a full 12 x 8 board.
// types1 (every tile the same picture) is the worst case: every pair has to be searched.
#include "board/GameUI.h"
#include "board/Item.h"
#include "platform/engine/Engine.h"

#include "../tests/support/ReferenceLinkSearch.h"
#include "../tests/support/TestBoard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A full board of row x col tiles dealt in pairs of `typeCount` pictures, from a fixed seed.
std::vector<std::string> FullBoard(int row, int col, int typeCount) {
    std::mt19937 random(12345u);
    std::vector<char> tiles;
    for (int k = 0; k < row * col / 2; ++k) {
        const char picture = static_cast<char>('a' + std::uniform_int_distribution<int>(0, typeCount - 1)(random));
        tiles.insert(tiles.end(), 2, picture);
    }
    std::shuffle(tiles.begin(), tiles.end(), random);
    std::vector<std::string> picture(row + 2, std::string(col + 2, '.'));
    size_t next = 0;
    for (int x = 1; x <= row; ++x) {
        for (int y = 1; y <= col; ++y) picture[x][y] = tiles[next++];
    }
    return picture;
}

void BM_CheckHaveCanLink(benchmark::State& state, int row, int col, int typeCount) {
    Engine engine;
    TestBoard board(FullBoard(row, col, typeCount));
    GameUI game;
    game.row = row;
    game.col = col;
    game.itemList = board.itemList();
    for (auto _ : state) {
        game.CheckHaveCanLink();
        benchmark::DoNotOptimize(game.canLinkList.data());
    }
    // A dead board would reshuffle and measure something else.
    if (game.canLinkList.empty()) state.SkipWithError("the board has no linkable pair");
    state.counters["pairs"] = static_cast<double>(game.canLinkList.size());
}

void BM_ReferenceBfsAllPairs(benchmark::State& state, int row, int col, int typeCount) {
    const std::vector<std::string> picture = FullBoard(row, col, typeCount);
    const ReferenceLinkSearch reference(picture);
    struct Tile {
        int x, y;
        char picture;
    };
    std::vector<Tile> tiles;
    for (int x = 0; x < static_cast<int>(picture.size()); ++x) {
        for (int y = 0; y < static_cast<int>(picture[x].size()); ++y) {
            if (picture[x][y] != '.') tiles.push_back({x, y, picture[x][y]});
        }
    }
    int linked = 0;
    for (auto _ : state) {
        linked = 0;
        for (size_t i = 0; i < tiles.size(); ++i) {
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                if (tiles[i].picture != tiles[j].picture) continue;
                if (reference.HasLink(tiles[i].x, tiles[i].y, tiles[j].x, tiles[j].y)) ++linked;
            }
        }
        benchmark::DoNotOptimize(linked);
    }
    state.counters["pairs"] = linked;
}

BENCHMARK_CAPTURE(BM_CheckHaveCanLink, 12x8/types1, 12, 8, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CheckHaveCanLink, 12x8/types20, 12, 8, 20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReferenceBfsAllPairs, 12x8/types1, 12, 8, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
