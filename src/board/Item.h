// Item: one cell of the board grid, with the tile state the rules read and write.
//
// Every cell, ring included, is an Item on its own node. The tile's view (picture, check
// mark, twinkle, bomb countdown) will be carried by this component as well.
#pragma once

#include "board/Point.h"
#include "platform/engine/Component.h"

#include <memory>

class Item : public Component {
public:
    // Gives the cell picture `type` of gallery `typeIndex`; -1 marks a cell without a tile.
    // Until the tile view exists this only records the type.
    void SetItemType(int typeIndex, int type);

    int itemType = -1;             // picture type, or -1 for a cell that never holds a tile
    std::shared_ptr<Point> pos;    // the cell's grid position, set by the game form
    bool hasItem = false;          // a tile stands in this cell
    bool isBomb = false;           // this cell carries the bomb mark
    float nowSec = 0.0f;           // seconds left on the bomb countdown
};
