// GameUI: the game form of one level. It owns the board grid; it deals the pictures of a
// fresh board, keeps the list of every pair that can be linked now, and reshuffles the
// pictures over the occupied cells when no pair can be.
//
// One class, its implementation in files by concern (where each concern's code goes):
//   opening and dealing   GameUI.cpp         the level's opening, the deal
//   play                  GameUIPlay.cpp     linkable pairs, the reshuffle, selecting, linking
//   sliding               GameUISliding.cpp  cells moving after a removal
//   tools                 GameUITools.cpp    hint, shuffle and the other tools
//   time and bomb         GameUITime.cpp     the level's clock, the bomb's count-down
// A concern's file is created with its first code. The tile and path views are classes of
// their own beside this one.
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

    // --- Opening and dealing (GameUI.cpp) -------------------------------------------------
    // Appends the pairs of a fresh deal to typeList (two tiles per picture type, a pair more
    // than needed on an odd board) and shuffles it; the cells take it in row-major order.
    void RandomType();
    // Shuffles a list of types in place: each step swaps entry i - 1 with an entry from i to
    // n - 2, and the last step always exchanges the last two.
    static void RandomSort1(std::vector<int>& list);
    static void Swap(std::vector<int>& list, int i, int j);
    // How many pictures a gallery has: the gallery model's count, 0 for an unknown gallery.
    static int GalleryTypeCount(int galleryId);

    // --- Play (GameUIPlay.cpp) ------------------------------------------------------------
    // Rebuilds canLinkList; reshuffles when the board has no linkable pair.
    void CheckHaveCanLink();
    // Permutes the pictures over the occupied cells until some pair can be linked. Tiles,
    // the bomb mark and the selection stay where they are. When no two tiles share a
    // picture no arrangement can help, so it warns and leaves the board; it also warns and
    // leaves the board as the last try made it after RESET_CARD_MAX_ATTEMPTS tries.
    void ResetCard();

    // --- State ----------------------------------------------------------------------------
    int row = 0;  // playing area size in tiles, without the ring
    int col = 0;
    std::vector<int> typeList;           // working list of types while dealing and shuffling
    ItemGrid itemList;                   // row + 2 rows of col + 2 cells, ring included
    std::vector<ItemPair> canLinkList;   // every linkable pair at the last CheckHaveCanLink
    int galleryId = 0;                   // the gallery whose pictures the tiles show
    // The picture count the deal uses; GalleryTypeCount unless a test deals from galleries of
    // its own.
    std::function<int(int galleryId)> galleryTypeCount = GalleryTypeCount;

private:
    // --- Play (GameUIPlay.cpp) ------------------------------------------------------------
    // Rebuilds canLinkList without reshuffling; true when it found a pair.
    bool FindCanLinkPairs();
    // The tile-holding cells in row-major order.
    std::vector<Item*> OccupiedCells() const;
    // Shuffles the pictures of the occupied cells once.
    void ShufflePictures(const std::vector<Item*>& occupied);
};
