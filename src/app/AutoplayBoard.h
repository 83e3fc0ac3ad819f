// AutoplayBoard: the board of a game form as autoplay reads it, without changing it: the
// tiles standing, whether they have come to rest where their cells are, and the pairs the
// game's own link rules (GameModel::CheckLink) would remove now.
#pragma once

#include "board/ItemGrid.h"

#include <random>
#include <vector>

class GameUI;
class Item;

class AutoplayBoard {
public:
    explicit AutoplayBoard(const GameUI& game) : game_(game) {}

    // Cells that hold a tile, in row-major order.
    std::vector<Item*> Tiles() const;
    // Every tile's view stands where its cell is (no slide still running).
    bool Settled() const;
    // The pairs that show the same picture and can be linked now: the game's own list.
    std::vector<ItemPair> LinkablePairs() const;
    // A pair to tap: the bomb's when it can go, else one drawn from `random`; false when
    // there is none.
    bool ChoosePair(std::mt19937& random, ItemPair& pair) const;
    // Whether these two tiles still stand, show the same picture and can be linked.
    bool StillLinkable(const ItemPair& pair) const;

private:
    const GameUI& game_;
};
