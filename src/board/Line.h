// Line: a candidate middle segment of a link with two turns.
#pragma once

#include "board/Point.h"

struct Line {
    Line(Point aa, Point bb, int dir) : a(aa), b(bb), direct(dir) {}

    Point a;  // the end joined to the first tile
    Point b;  // the end joined to the second tile
    // 0: vertical, both ends in one column, a on the first tile's row and b on the second's;
    // 1: horizontal, both ends on one row, a in the first tile's column and b in the second's.
    int direct;
};
