// GameUI: the game form of one level. It owns the board grid; here it deals the pictures of a
// fresh board, keeps the list of every pair that can be linked now, and reshuffles the
// pictures over the occupied cells when no pair can be.
//
// Random numbers all come from the one shared generator: an integer from lo to hi, both
// included, is Random::Range(lo, hi + 1), and a request whose exclusive bound equals its
// lower bound gives the lower bound.
#pragma once

#include "board/ItemGrid.h"

#include <functional>
#include <vector>

class GameUI {
public:
    // A reshuffle that finds no linkable pair within this many tries gives up (see ResetCard).
    static constexpr int RESET_CARD_MAX_ATTEMPTS = 100;

    // Appends the pairs of a fresh deal to typeList (two tiles per picture type, a pair more
    // than needed on an odd board) and shuffles it; the cells take it in row-major order.
    void RandomType();
    // Shuffles a list of types in place: each step swaps entry i - 1 with an entry from i to
    // n - 2, and the last step always exchanges the last two.
    static void RandomSort1(std::vector<int>& list);
    static void Swap(std::vector<int>& list, int i, int j);
    // Rebuilds canLinkList; reshuffles when the board has no linkable pair.
    void CheckHaveCanLink();
    // Permutes the pictures over the occupied cells until some pair can be linked. Tiles,
    // the bomb mark and the selection stay where they are. When no two tiles share a
    // picture no arrangement can help, so it warns and leaves the board; it also warns and
    // leaves the board as the last try made it after RESET_CARD_MAX_ATTEMPTS tries.
    void ResetCard();

    int row = 0;  // playing area size in tiles, without the ring
    int col = 0;
    std::vector<int> typeList;           // working list of types while dealing and shuffling
    ItemGrid itemList;                   // row + 2 rows of col + 2 cells, ring included
    std::vector<ItemPair> canLinkList;   // every linkable pair at the last CheckHaveCanLink
    int galleryId = 0;                   // the gallery whose pictures the tiles show
    // How many pictures a gallery has: the gallery model's count, 0 for an unknown gallery.
    // Tests deal from galleries of their own by replacing it.
    std::function<int(int galleryId)> galleryTypeCount = GalleryTypeCount;

    static int GalleryTypeCount(int galleryId);

private:
    // Rebuilds canLinkList without reshuffling; true when it found a pair.
    bool FindCanLinkPairs();
    // The tile-holding cells in row-major order.
    std::vector<Item*> OccupiedCells() const;
    // Shuffles the pictures of the occupied cells once.
    void ShufflePictures(const std::vector<Item*>& occupied);
};
