// LineItem: one piece of a drawn link path, standing on the cell of one path point. It shows
// short segments from the cell's centre towards the previous and the next point, so the
// pieces of a path together draw the link's polyline.
//
// Its node (a "TipItem" or "StarItem" copy) has the direct children "LineU", "LineD",
// "LineL" and "LineR", each placed and turned so that its width runs from the centre
// towards its own side.
#pragma once

#include "board/Point.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Item;

class LineItem : public Component {
public:
    // Binds the segments and shows those of path point `index`; `height` is the cell size
    // the segments reach across (callers pass ceil(itemSize + 1)).
    void initLine(int index, const PointList& pointList, int height, Item* item);
    void hideAllLine();
    // Shows the segment from `now` towards its neighbour `next`.
    void checkShowLine(const Point& now, const Point& next);
    void DestroyThis();

    // The length of every segment for a piece `height` units across: half of it, and a
    // little more so that neighbouring pieces overlap.
    static int SegmentLength(int height) { return height / 2 + 10; }

    Ref<Node> lineU;  // towards the cell above
    Ref<Node> lineD;  // towards the cell below
    Ref<Node> lineL;  // towards the cell on the left
    Ref<Node> lineR;  // towards the cell on the right
    Ref<Item> item;   // the cell the piece stands on
};
