/*
 * Finds a link between two tiles by trying the cheapest shape first: straight, then one corner,
 * then two. The shapes are built from the same parts: CheckHorizon and CheckVertical test the
 * cells strictly between two points, HasTile tests a corner itself, and CheckPathList collects the
 * cells to return. Scan proposes middle segments and CheckTwoCorner takes the first whose legs are
 * clear. An empty list means no link. The grid is only read, and points must lie inside it, as
 * indices are not checked.
 */
#include "board/GameModel.h"

#include "board/Item.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

bool HasTile(const ItemGrid& itemList, const Point& p) { return itemList[p.x][p.y]->hasItem; }

void Append(PointList& path, const PointList& stretch) { path.insert(path.end(), stretch.begin(), stretch.end()); }

}  // namespace

PointList GameModel::CheckLink(const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b,
                               const ItemGrid& itemList) {
    // Neighbours have nothing between them, so their path is just the two ends. The same cell
    // given twice fails here and in both later searches, giving an empty list.
    if ((a->x == b->x && CheckHorizon(*a, *b, itemList)) || (a->y == b->y && CheckVertical(*a, *b, itemList))) {
        PointList path{a};
        Append(path, CheckPathList(*a, *b, itemList));
        path.push_back(b);
        return path;
    }
    PointList oneCorner = CheckOneCorner(a, b, itemList);
    if (!oneCorner.empty()) return oneCorner;
    return CheckTwoCorner(a, b, itemList);
}

// A grid without rows counts as finished. Cells are dereferenced unchecked, so the grid must hold
// no null.
bool GameModel::IsFinish(const ItemGrid& itemList) {
    for (const auto& cells : itemList) {
        for (const Item* cell : cells) {
            if (cell->hasItem) return false;
        }
    }
    return true;
}

void GameModel::debugList(const PointList& pathList) {
    for (const auto& point : pathList) Log::Info(fmt::format("{} {}", point->x, point->y));
}

bool GameModel::CheckHorizon(const Point& a, const Point& b, const ItemGrid& itemList) {
    if (a == b) return false;
    const auto& cells = itemList[a.x];
    // Both ends are left out because they usually hold the tiles being linked. For columns 2 and 5
    // only 3 and 4 are tested; a caller whose end must be empty tests that end itself.
    for (int y = std::min(a.y, b.y) + 1; y < std::max(a.y, b.y); ++y) {
        if (cells[y]->hasItem) return false;
    }
    return true;
}

bool GameModel::CheckVertical(const Point& a, const Point& b, const ItemGrid& itemList) {
    if (a == b) return false;
    for (int x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x) {
        if (itemList[x][a.y]->hasItem) return false;
    }
    return true;
}

// The step follows the direction from a to b, so stretches can be joined end to end without
// reversing. From column 5 to column 2 it yields 4, then 3.
PointList GameModel::CheckPathList(const Point& a, const Point& b, const ItemGrid& itemList) {
    PointList cells;
    if (a == b) return cells;
    if (a.x == b.x) {
        const int step = b.y > a.y ? 1 : -1;
        for (int y = a.y + step; y != b.y; y += step) cells.push_back(itemList[a.x][y]->pos);
    } else {
        const int step = b.x > a.x ? 1 : -1;
        for (int x = a.x + step; x != b.x; x += step) cells.push_back(itemList[x][a.y]->pos);
    }
    return cells;
}

PointList GameModel::CheckOneCorner(const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b,
                                    const ItemGrid& itemList) {
    // Corner 1 turns from a's column into b's row; corner 2 from a's row into b's column.
    const Point corner1(b->x, a->y);
    const Point corner2(a->x, b->y);
    const Point* corner = nullptr;
    // For a (1,2) and b (4,6) the first corner is (4,2): rows 2 and 3 of column 2 and columns 3 to
    // 5 of row 4 must be empty, and so must the corner. When the tiles share a row or column, each
    // corner falls on one of them and is refused.
    if (!HasTile(itemList, corner1) && CheckVertical(*a, corner1, itemList) && CheckHorizon(*b, corner1, itemList)) {
        corner = &corner1;
    } else if (!HasTile(itemList, corner2) && CheckHorizon(*a, corner2, itemList) &&
               CheckVertical(*b, corner2, itemList)) {
        corner = &corner2;
    } else {
        return {};
    }
    PointList path{a};
    Append(path, CheckPathList(*a, *corner, itemList));
    path.push_back(std::make_shared<Point>(*corner));
    Append(path, CheckPathList(*corner, *b, itemList));
    path.push_back(b);
    return path;
}

PointList GameModel::CheckTwoCorner(const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b,
                                    const ItemGrid& itemList) {
    // The first candidate with clear legs wins and lengths are not compared. A link through a far
    // column on the left is therefore returned before a shorter one through a column on the right.
    for (const Line& line : Scan(*a, *b, itemList)) {
        // A direct of 0 marks a middle segment running down a column, so its legs run along the
        // rows; 1 is the reverse.
        const bool legsClear = line.direct == 0
                                   ? CheckHorizon(*a, line.a, itemList) && CheckHorizon(*b, line.b, itemList)
                                   : CheckVertical(*a, line.a, itemList) && CheckVertical(*b, line.b, itemList);
        if (!legsClear) continue;
        PointList path{a};
        Append(path, CheckPathList(*a, line.a, itemList));
        path.push_back(std::make_shared<Point>(line.a));
        Append(path, CheckPathList(line.a, line.b, itemList));
        path.push_back(std::make_shared<Point>(line.b));
        Append(path, CheckPathList(line.b, *b, itemList));
        path.push_back(b);
        return path;
    }
    return {};
}

std::vector<Line> GameModel::Scan(const Point& a, const Point& b, const ItemGrid& itemList) {
    const int rows = static_cast<int>(itemList.size());
    // The width is taken from the first row, so the grid needs at least one row and rows of equal
    // length.
    const int cols = static_cast<int>(itemList[0].size());
    std::vector<Line> lines;
    // Room for every candidate, so the list is allocated once.
    lines.reserve(static_cast<size_t>(2 * (rows + cols)));
    // For a (2,3) and b (4,5), column 1 gives the ends (2,1) and (4,1), with (3,1) tested between
    // them. If the tiles share a row, both ends are one cell, CheckVertical refuses it, and only
    // tryRow can add candidates.
    auto tryColumn = [&](int k) {
        const Point onFirstRow(a.x, k);
        const Point onSecondRow(b.x, k);
        if (!HasTile(itemList, onFirstRow) && !HasTile(itemList, onSecondRow) &&
            CheckVertical(onFirstRow, onSecondRow, itemList)) {
            lines.emplace_back(onFirstRow, onSecondRow, 0);
        }
    };
    auto tryRow = [&](int k) {
        const Point inFirstColumn(k, a.y);
        const Point inSecondColumn(k, b.y);
        if (!HasTile(itemList, inFirstColumn) && !HasTile(itemList, inSecondColumn) &&
            CheckHorizon(inFirstColumn, inSecondColumn, itemList)) {
            lines.emplace_back(inFirstColumn, inSecondColumn, 1);
        }
    };
    // The loops start on the first tile's own column and row. Trying that line twice adds nothing,
    // because its end is the tile itself and HasTile refuses it. They run to the grid's edges, so
    // the outer ring is included.
    for (int k = a.y; k >= 0; --k) tryColumn(k);
    for (int k = a.y; k < cols; ++k) tryColumn(k);
    for (int k = a.x; k >= 0; --k) tryRow(k);
    for (int k = a.x; k < rows; ++k) tryRow(k);
    return lines;
}
