// GameModel: the rules of the board, as static operations without state of their own.
//
// It decides whether two tiles can be linked by a path of at most three straight segments
// (at most two turns) through empty cells and the empty ring around the playing area, and
// returns that path; it tells whether the board is empty; and it carries the result codes
// that the game form's pop-ups answer with. Only occupancy (Item::hasItem) is read: whether
// the two tiles show the same picture is for the caller to test.
//
// The search tries, in this order: a straight line; one turn, with the corner in the first
// tile's column before the corner in its row; two turns, with the middle segment taken from
// Scan's candidates in their order (columns left of the first tile nearest first, then
// columns to its right, then rows above, then rows below). The first argument is the first
// tile, so swapping the arguments can change which path is returned but not whether one is.
#pragma once

#include "board/ItemGrid.h"
#include "board/Line.h"
#include "board/Point.h"

#include <memory>
#include <vector>

class GameModel {
public:
    GameModel() = delete;

    // Result codes between the game form and the pop-ups that answer it.
    static constexpr char BACK_GAME_CONTIUE[] = "contiue";
    static constexpr char BACK_GAME_CLOSE[] = "close";
    static constexpr char BACK_GAME_RESTART[] = "restart";
    static constexpr char BACK_GAME_ADDTIME[] = "addTime";
    static constexpr char BACK_GAME_FAIL[] = "fail";

    // The link path from `a` to `b` (two different cells that both hold a tile), or an empty
    // list. The path starts with `a` and ends with `b` themselves; cells between corners are
    // their own Item::pos objects; each corner is a fresh point.
    static PointList CheckLink(const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b,
                               const ItemGrid& itemList);
    // True when no cell of the grid holds a tile.
    static bool IsFinish(const ItemGrid& itemList);
    // Writes every point of a path to the log, one "x y" line each.
    static void debugList(const PointList& pathList);
    // The gold a win pays for its stars and for its seconds.
    static constexpr int StarGold(int star) { return star / 3; }
    static constexpr int TimeGold(int seconds) { return seconds / 6; }

private:
    // Row a.x is clear strictly between the columns of a and b; false for a single cell.
    static bool CheckHorizon(const Point& a, const Point& b, const ItemGrid& itemList);
    // Column a.y is clear strictly between the rows of a and b; false for a single cell.
    static bool CheckVertical(const Point& a, const Point& b, const ItemGrid& itemList);
    // The cells strictly between a and b along their shared row (or else column), from a on.
    static PointList CheckPathList(const Point& a, const Point& b, const ItemGrid& itemList);
    static PointList CheckOneCorner(const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b,
                                    const ItemGrid& itemList);
    static PointList CheckTwoCorner(const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b,
                                    const ItemGrid& itemList);
    // The middle segments a two-turn link could use, in the order they are tried.
    static std::vector<Line> Scan(const Point& a, const Point& b, const ItemGrid& itemList);
};
