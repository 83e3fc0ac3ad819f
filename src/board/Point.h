// Point: a grid coordinate of the board (x the row, y the column), and PointList, a link path.
//
// Points are small shared objects, not values: every cell carries its own Point in Item::pos,
// and a link path holds that very object for each cell it passes between its corners. When
// tiles slide the game renumbers the cells' points in place, so the pieces drawn along a path
// follow their cells. Shared ownership lets a path outlive the cells it was found on.
#pragma once

#include <memory>
#include <vector>

struct Point {
    Point(int xx, int yy) : x(xx), y(yy) {}

    // Positions are compared by their coordinates, never by identity.
    bool operator==(const Point& other) const = default;

    int x;  // row: the outer index of the grid
    int y;  // column: the inner index of the grid
};

// A link path: the first tile's point, every cell passed in order, the second tile's point.
using PointList = std::vector<std::shared_ptr<Point>>;
