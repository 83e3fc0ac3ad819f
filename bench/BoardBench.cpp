// The board check that runs after every deal, removal and shuffle (every linkable pair of
// equal pictures, GameUI::CheckHaveCanLink), against a reference doing the same work by one
// flood search per tile, written here: a 12 x 10 board freshly dealt, half played, near its
// end, and dealt in one picture (every pair has to be looked at: the worst case).
#include "board/GameUI.h"
#include "board/Item.h"
#include "platform/engine/Engine.h"

#include "../tests/support/TestBoard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int ROW = 12;
constexpr int COL = 10;

// A board of ROW x COL cells dealt in pairs of `typeCount` pictures from a fixed seed, then
// `removedPairs` pairs of equal tiles taken away, as play does (sliding aside).
std::vector<std::string> Board(int typeCount, int removedPairs) {
    std::mt19937 random(12345u);
    std::vector<char> tiles;
    for (int k = 0; k < ROW * COL / 2; ++k) {
        const char picture = static_cast<char>('a' + std::uniform_int_distribution<int>(0, typeCount - 1)(random));
        tiles.insert(tiles.end(), 2, picture);
    }
    std::shuffle(tiles.begin(), tiles.end(), random);
    std::vector<std::string> picture(ROW + 2, std::string(COL + 2, '.'));
    size_t next = 0;
    for (int x = 1; x <= ROW; ++x) {
        for (int y = 1; y <= COL; ++y) picture[x][y] = tiles[next++];
    }
    for (int removed = 0; removed < removedPairs; ++removed) {
        std::vector<std::pair<int, int>> left;
        for (int x = 1; x <= ROW; ++x) {
            for (int y = 1; y <= COL; ++y) {
                if (picture[x][y] != '.') left.emplace_back(x, y);
            }
        }
        const auto [x, y] = left[std::uniform_int_distribution<size_t>(0, left.size() - 1)(random)];
        const char taken = picture[x][y];
        picture[x][y] = '.';
        for (const auto& [ox, oy] : left) {
            if (picture[ox][oy] == taken) {
                picture[ox][oy] = '.';
                break;
            }
        }
    }
    return picture;
}

// The reference: from every tile one breadth-first flood over (cell, heading) states through
// empty cells with at most two turns marks every tile it can step onto; then every later
// tile of the same picture so marked is a pair.
class FloodPerTile {
public:
    explicit FloodPerTile(const std::vector<std::string>& picture)
        : picture_(picture), rows_(static_cast<int>(picture.size())), cols_(static_cast<int>(picture[0].size())) {}

    int CountPairs() {
        int pairs = 0;
        std::vector<int> tiles;
        for (int cell = 0; cell < rows_ * cols_; ++cell) {
            if (Mark(cell) != '.') tiles.push_back(cell);
        }
        for (size_t i = 0; i < tiles.size(); ++i) {
            Flood(tiles[i]);
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                if (Mark(tiles[j]) == Mark(tiles[i]) && reached_[static_cast<size_t>(tiles[j])]) ++pairs;
            }
        }
        return pairs;
    }

private:
    static constexpr int HEADINGS = 4;
    static constexpr std::array<int, HEADINGS> DX{-1, 0, 1, 0};
    static constexpr std::array<int, HEADINGS> DY{0, 1, 0, -1};
    struct State {
        int cell;
        int heading;
        int turns;
    };

    char Mark(int cell) const { return picture_[static_cast<size_t>(cell / cols_)][static_cast<size_t>(cell % cols_)]; }

    void Flood(int from) {
        reached_.assign(static_cast<size_t>(rows_ * cols_), 0);
        fewestTurns_.assign(static_cast<size_t>(rows_ * cols_ * HEADINGS), 3);
        queue_.clear();
        const auto step = [&](int cell, int heading, int turns, bool turned) {
            const int x = cell / cols_ + DX[heading];
            const int y = cell % cols_ + DY[heading];
            if (x < 0 || y < 0 || x >= rows_ || y >= cols_) return;
            const int next = x * cols_ + y;
            if (Mark(next) != '.') {
                reached_[static_cast<size_t>(next)] = 1;
                return;
            }
            int& best = fewestTurns_[static_cast<size_t>(next * HEADINGS + heading)];
            if (turns >= best) return;
            best = turns;
            if (turned) {
                queue_.push_back({next, heading, turns});
            } else {
                queue_.push_front({next, heading, turns});
            }
        };
        for (int heading = 0; heading < HEADINGS; ++heading) step(from, heading, 0, false);
        while (!queue_.empty()) {
            const State state = queue_.front();
            queue_.pop_front();
            if (state.turns > fewestTurns_[static_cast<size_t>(state.cell * HEADINGS + state.heading)]) continue;
            for (int heading = 0; heading < HEADINGS; ++heading) {
                if (heading == (state.heading + 2) % HEADINGS) continue;
                const bool turned = heading != state.heading;
                const int turns = state.turns + (turned ? 1 : 0);
                if (turns <= 2) step(state.cell, heading, turns, turned);
            }
        }
    }

    const std::vector<std::string>& picture_;
    int rows_;
    int cols_;
    std::vector<std::uint8_t> reached_;
    std::vector<int> fewestTurns_;
    std::deque<State> queue_;
};

void BM_CheckHaveCanLink(benchmark::State& state, int typeCount, int removedPairs) {
    Engine engine;
    TestBoard board(Board(typeCount, removedPairs));
    GameUI game;
    game.row = ROW;
    game.col = COL;
    game.itemList = board.itemList();
    for (auto _ : state) {
        game.CheckHaveCanLink();
        benchmark::DoNotOptimize(game.canLinkList.data());
    }
    // A dead board would reshuffle and measure something else.
    if (game.canLinkList.empty()) state.SkipWithError("the board has no linkable pair");
    state.counters["pairs"] = static_cast<double>(game.canLinkList.size());
}

void BM_ReferenceFloodPerTile(benchmark::State& state, int typeCount, int removedPairs) {
    const std::vector<std::string> picture = Board(typeCount, removedPairs);
    FloodPerTile reference(picture);
    int pairs = 0;
    for (auto _ : state) {
        pairs = reference.CountPairs();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = pairs;
}

// The same boards for the game's search and the reference, side by side.
const bool REGISTERED = [] {
    struct Case {
        const char* name;
        int typeCount;
        int removedPairs;
    };
    for (const Case& c : {Case{"12x10/fresh_types20", 20, 0}, Case{"12x10/half_types20", 20, 30},
                          Case{"12x10/end_types20", 20, 56}, Case{"12x10/fresh_types1", 1, 0},
                          Case{"12x10/half_types1", 1, 30}}) {
        benchmark::RegisterBenchmark((std::string("BM_CheckHaveCanLink/") + c.name).c_str(), BM_CheckHaveCanLink,
                                     c.typeCount, c.removedPairs)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_ReferenceFloodPerTile/") + c.name).c_str(),
                                     BM_ReferenceFloodPerTile, c.typeCount, c.removedPairs)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
