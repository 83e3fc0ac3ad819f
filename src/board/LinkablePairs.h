// LinkablePairs: every pair of tiles on a board that a link joins, found in one pass.
//
// It answers exactly what GameModel::CheckLink answers pair by pair (a path of at most three
// straight segments through empty cells, the ring included), for every pair of tiles with
// the same picture, in row-major order of the first tile and then of the second. Instead of
// searching each pair, it marks from every tile the tiles its links can reach: along each of
// its four rays of empty cells (one segment), across from every cell of those rays (two),
// and across again from every cell reached so (three), where the nearest tile in every
// direction of every cell is worked out once per board.
#pragma once

#include "board/ItemGrid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class LinkablePairs {
public:
    // Fills `pairs` (emptied first) with every linkable pair of equal pictures on `itemList`.
    void Find(const ItemGrid& itemList, std::vector<ItemPair>& pairs);

private:
    static constexpr int NONE = -1;
    enum Direction { UP, DOWN, LEFT, RIGHT, DIRECTIONS };

    void Measure(const ItemGrid& itemList);
    // Marks with `stamp` every tile reached from cell `from` by at most three segments.
    void MarkReach(int from, int stamp);
    void MarkRun(int from, Direction direction, int segmentsLeft, int stamp);
    int Step(int cell, Direction direction) const;
    Item* CellAt(const ItemGrid& itemList, int cell) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::uint8_t> occupied_;
    // The nearest tile from each cell in each direction (NONE: only empty cells to the edge).
    std::vector<int> nearest_[DIRECTIONS];
    std::vector<int> reachedBy_;  // the stamp of the last tile whose links reach this cell
    std::vector<std::vector<int>> groups_;  // the tiles of each picture, row-major
    std::vector<std::size_t> next_;             // per picture: how many of its tiles were passed
};
