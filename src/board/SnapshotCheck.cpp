/*
 * Compares a stored board with its level and returns the first mismatch as text, or an empty
 * string. The cell count is tested before the cells are read, since the loop indexes the list by
 * the level's size.
 */
#include "board/SnapshotCheck.h"

#include <fmt/format.h>

#include <cstddef>

std::string SnapshotCheck::BoardProblem(const CurrentLevel& snapshot, const Level& level) {
    const std::vector<int>& cells = snapshot.itemTypeList;
    if (cells.empty()) return {};
    const int rows = level.row + 2;
    const int cols = level.col + 2;
    // The stored list includes the ring: a level of 8 x 5 tiles needs 10 x 7 = 70 cells.
    if (cells.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {
        return fmt::format("{} cells for a board of {} x {} with its ring", cells.size(), rows, cols);
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const int type = cells[static_cast<std::size_t>(i * cols + j)];
            const bool ring = i == 0 || j == 0 || i == rows - 1 || j == cols - 1;
            if (ring && type != -1) return fmt::format("a tile in the ring at row {}, column {}", i, j);
            // Only -1 (empty) and positive tile types pass.
            if (type == 0 || type < -1) return fmt::format("the tile type {} at row {}, column {}", type, i, j);
        }
    }
    // Without a bomb in the level, the stored bomb fields are ignored.
    if (!level.haveBomb) return {};
    // A bomb removed with its partner keeps its cell, now empty: harmless.
    if (snapshot.bobmPos < -1 || (snapshot.bobmPos >= 0 && static_cast<std::size_t>(snapshot.bobmPos) >= cells.size())) {
        return fmt::format("the bomb at cell {}, outside the board", snapshot.bobmPos);
    }
    if (snapshot.bobmTime < 0 || snapshot.bobmTime > level.bombSeconds) {
        return fmt::format("{} bomb seconds, of at most {}", snapshot.bobmTime, level.bombSeconds);
    }
    return {};
}
