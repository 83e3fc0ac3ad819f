/*
 * Works on flat cell numbers, row times the column count plus column, and turns them back into
 * items only to read a picture or write a pair. Find has Measure rebuild the occupancy and
 * nearest-tile tables, groups the tiles by picture, then marks what each tile reaches and keeps
 * the later partners that carry its mark. These steps share the member tables, so marking is
 * meaningful only after Measure has run on the same grid.
 */
#include "board/LinkablePairs.h"

#include "board/Item.h"

#include <unordered_map>

Item* LinkablePairs::CellAt(const ItemGrid& itemList, int cell) const { return itemList[cell / cols_][cell % cols_]; }

// The border gives NONE instead of a number, so a step left from column 0 cannot land on the last
// cell of the row above.
int LinkablePairs::Step(int cell, Direction direction) const {
    const int x = cell / cols_;
    const int y = cell % cols_;
    switch (direction) {
    case UP: return x > 0 ? cell - cols_ : NONE;
    case DOWN: return x + 1 < rows_ ? cell + cols_ : NONE;
    case LEFT: return y > 0 ? cell - 1 : NONE;
    case RIGHT: return y + 1 < cols_ ? cell + 1 : NONE;
    case DIRECTIONS: break;
    }
    return NONE;
}

// Row 0 sets the column count for the whole grid, so every row must be at least that long.
void LinkablePairs::Measure(const ItemGrid& itemList) {
    rows_ = static_cast<int>(itemList.size());
    cols_ = rows_ > 0 ? static_cast<int>(itemList[0].size()) : 0;
    const auto cells = static_cast<size_t>(rows_) * static_cast<size_t>(cols_);
    occupied_.assign(cells, 0);
    for (int x = 0; x < rows_; ++x) {
        for (int y = 0; y < cols_; ++y) occupied_[static_cast<size_t>(x * cols_ + y)] = itemList[x][y]->hasItem ? 1 : 0;
    }
    // Each direction's nearest tile follows from the neighbour's in that direction, so the
    // cells are visited from that side of the board.
    for (auto& nearest : nearest_) nearest.assign(cells, NONE);
    // With tiles in columns 1 and 3 of a row, column 2 takes 1 as its nearest to the left
    // directly, and column 3 copies that 1 from the empty column 2.
    const auto fill = [&](Direction direction, int cell) {
        const int next = Step(cell, direction);
        if (next == NONE) return;
        nearest_[direction][static_cast<size_t>(cell)] =
            occupied_[static_cast<size_t>(next)] ? next : nearest_[direction][static_cast<size_t>(next)];
    };
    const int count = static_cast<int>(cells);
    for (int cell = 0; cell < count; ++cell) fill(UP, cell), fill(LEFT, cell);
    for (int cell = count - 1; cell >= 0; --cell) fill(DOWN, cell), fill(RIGHT, cell);
    reachedBy_.assign(cells, NONE);
}

void LinkablePairs::MarkRun(int from, Direction direction, int segmentsLeft, int stamp) {
    // The segment ends on the nearest tile that way; every empty cell before it may turn.
    if (const int end = nearest_[direction][static_cast<size_t>(from)]; end != NONE) reachedBy_[static_cast<size_t>(end)] = stamp;
    // The table lookup above settles the last segment, so only earlier segments walk cell by cell.
    if (segmentsLeft == 1) return;
    const bool vertical = direction == UP || direction == DOWN;
    // The walk itself covers going straight on, so the next segment only turns sideways.
    const Direction across[2] = {vertical ? LEFT : UP, vertical ? RIGHT : DOWN};
    for (int cell = Step(from, direction); cell != NONE && !occupied_[static_cast<size_t>(cell)];
         cell = Step(cell, direction)) {
        for (Direction turn : across) MarkRun(cell, turn, segmentsLeft - 1, stamp);
    }
}

void LinkablePairs::MarkReach(int from, int stamp) {
    for (int direction = 0; direction < DIRECTIONS; ++direction) MarkRun(from, static_cast<Direction>(direction), 3, stamp);
}

void LinkablePairs::Find(const ItemGrid& itemList, std::vector<ItemPair>& pairs) {
    pairs.clear();
    Measure(itemList);
    // The tiles of each picture in row-major order; walking the board in that order, each
    // tile's partners are the rest of its picture's list.
    std::unordered_map<int, size_t> groupOfPicture;
    groups_.clear();
    for (int cell = 0; cell < static_cast<int>(occupied_.size()); ++cell) {
        if (!occupied_[static_cast<size_t>(cell)]) continue;
        const auto [group, added] = groupOfPicture.try_emplace(CellAt(itemList, cell)->itemType, groups_.size());
        if (added) groups_.emplace_back();
        groups_[group->second].push_back(cell);
    }
    next_.assign(groups_.size(), 0);
    for (int cell = 0; cell < static_cast<int>(occupied_.size()); ++cell) {
        if (!occupied_[static_cast<size_t>(cell)]) continue;
        Item* first = CellAt(itemList, cell);
        const size_t group = groupOfPicture[first->itemType];
        const std::vector<int>& partners = groups_[group];
        // Counting this tile first makes `after` the list index of its next partner: in the list
        // 7, 12, 20, tile 12 gets 2 and is tested against 20 alone, so no pair appears twice.
        const size_t after = ++next_[group];
        if (after == partners.size()) continue;
        // The cell number is the stamp: it differs for each tile, so marks left by earlier tiles
        // need no clearing.
        MarkReach(cell, cell);
        for (size_t k = after; k < partners.size(); ++k) {
            if (reachedBy_[static_cast<size_t>(partners[k])] == cell) pairs.push_back({first, CellAt(itemList, partners[k])});
        }
    }
}
