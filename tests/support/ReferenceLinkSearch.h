// ReferenceLinkSearch: an independent answer to "can these two tiles be linked?", to check
// the board rules against. It knows nothing of their shapes or search order: it is a
// breadth-first search over (cell, heading) states that counts turns, moving only through
// empty cells of the grid (ring included), and succeeds when it steps onto the second tile
// with at most two turns. Moving on costs nothing, turning costs one; turning back is never
// needed, since it would only retrace cells already passed.
//
// It reads the same text picture as TestBoard: '.' is empty, anything else a tile.
#pragma once

#include <array>
#include <climits>
#include <deque>
#include <string>
#include <vector>

class ReferenceLinkSearch {
public:
    static constexpr int MAX_TURNS = 2;

    explicit ReferenceLinkSearch(const std::vector<std::string>& picture)
        : rows_(static_cast<int>(picture.size())), cols_(static_cast<int>(picture[0].size())) {
        for (const std::string& line : picture) {
            for (char mark : line) occupied_.push_back(mark != '.');
        }
    }

    bool HasLink(int ax, int ay, int bx, int by) const {
        if (ax == bx && ay == by) return false;
        std::vector<int> fewestTurns(occupied_.size() * HEADINGS, INT_MAX);
        std::deque<State> queue;
        // Steps from (x, y) in `heading` with `turns` so far; true when it reaches b.
        auto step = [&](int x, int y, int heading, int turns, bool turned) {
            const int nx = x + DX[heading];
            const int ny = y + DY[heading];
            if (nx < 0 || ny < 0 || nx >= rows_ || ny >= cols_) return false;
            if (nx == bx && ny == by) return true;
            if (occupied_[Index(nx, ny)]) return false;
            int& best = fewestTurns[Index(nx, ny) * HEADINGS + heading];
            if (turns >= best) return false;
            best = turns;
            if (turned) {
                queue.push_back({nx, ny, heading, turns});
            } else {
                queue.push_front({nx, ny, heading, turns});
            }
            return false;
        };
        for (int heading = 0; heading < HEADINGS; ++heading) {
            if (step(ax, ay, heading, 0, false)) return true;
        }
        while (!queue.empty()) {
            const State state = queue.front();
            queue.pop_front();
            if (state.turns > fewestTurns[Index(state.x, state.y) * HEADINGS + state.heading]) continue;
            for (int heading = 0; heading < HEADINGS; ++heading) {
                if (heading == (state.heading + 2) % HEADINGS) continue;
                const bool turned = heading != state.heading;
                const int turns = state.turns + (turned ? 1 : 0);
                if (turns > MAX_TURNS) continue;
                if (step(state.x, state.y, heading, turns, turned)) return true;
            }
        }
        return false;
    }

private:
    static constexpr int HEADINGS = 4;
    // Up, right, down, left: opposite headings are two apart.
    static constexpr std::array<int, HEADINGS> DX{-1, 0, 1, 0};
    static constexpr std::array<int, HEADINGS> DY{0, 1, 0, -1};

    struct State {
        int x;
        int y;
        int heading;
        int turns;
    };

    size_t Index(int x, int y) const { return static_cast<size_t>(x) * cols_ + y; }

    int rows_;
    int cols_;
    std::vector<char> occupied_;
};
