// ItemGrid: the board grid as the rules see it, and ItemPair, two cells that can be linked.
//
// itemList[x][y] is the cell of row x, column y. A level of row x col tiles has row + 2 rows
// of col + 2 cells: row 0, row `row + 1`, column 0 and column `col + 1` form an empty ring
// around the playing area, real cells that never hold a tile, through which links may run.
//
// The cells are Item components on the tile nodes under the game form's board container,
// and those nodes own them. The grid only indexes them: the form builds it when it deals and
// drops it together with its view, so the pointers are valid for as long as the grid is.
// Plain pointers rather than weak handles because the rules read each cell many thousand
// times in one check of the board.
#pragma once

#include <array>
#include <vector>

class Item;

using ItemGrid = std::vector<std::vector<Item*>>;
// Two cells, the first before the second in row-major order.
using ItemPair = std::array<Item*, 2>;
