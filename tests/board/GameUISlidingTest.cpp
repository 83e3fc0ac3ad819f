// Tiles sliding after a removal: each direction packing drawn boards, cells restored empty
// passed over, the views following after their delay, the cycling direction, and, on
// opened levels, the cycle starting again and the bomb travelling with its countdown.
#include "board/BoardFixture.h"

#include "board/GameModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "support/TestBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

// Codes 1 to 4 name one fixed direction. With 5 in config.moveType the form steps through 1, 2, 3,
// 4 and back to 1, one step per slide, so the numeric order of these constants is also the order
// of the cycle.
constexpr int DOWN = 1;
constexpr int LEFT = 2;
constexpr int UP = 3;
constexpr int RIGHT = 4;
constexpr int CYCLE = 5;

// A drawn board on a bare game form. In the pictures a letter is a tile, '_' a cell whose
// tile was removed (it keeps its picture type, as a removed tile does) and '.' a cell that
// never held one: the ring, or a cell restored empty.
class SlidingTest : public ::testing::Test {
protected:
    // Puts a drawn board on the form without opening a level. The picture includes the ring, so a
    // picture of 6 lines with 5 characters gives row 4 and col 3. Each call replaces the board and
    // itemList, so Item pointers must be taken after it.
    void Play(const Picture& picture, int moveType) {
        board = std::make_unique<TestBoard>(picture);
        for (const auto& cells : board->itemList()) {
            for (Item* cell : cells) {
                // Only hasItem is cleared. The type stays the code of '_', and since it is not -1,
                // Drawn can still tell a removed tile from a cell that was restored empty.
                if (cell->itemType == '_') cell->hasItem = false;
            }
        }
        game.itemList = board->itemList();
        game.row = board->rows() - 2;
        game.col = board->cols() - 2;
        game.itemSize = 100.0f;
        game.config.moveType = moveType;
        // A cycling level starts at 0, the state before its first slide, so the first DoMoveAni
        // moves on to DOWN. A fixed direction is used as it is.
        game.moveType = moveType == CYCLE ? 0 : moveType;
        // Every view starts at rest on its own cell, so any later difference from GetItemPos comes
        // from the slide alone.
        for (int i = 0; i < board->rows(); ++i) {
            for (int j = 0; j < board->cols(); ++j) At(i, j)->node()->transform()->SetLocalPosition(game.GetItemPos(i, j));
        }
    }

    Item* At(int i, int j) const { return game.itemList[i][j]; }

    // Reads the cells and not the views, so the result is already final right after DoMoveAni,
    // while the views are still waiting. The type is tested before hasItem, because a '.' cell and
    // a '_' cell both have no tile.
    Picture Drawn() const {
        Picture picture;
        for (const auto& cells : game.itemList) {
            std::string& line = picture.emplace_back();
            for (const Item* cell : cells) {
                line += cell->itemType == -1 ? '.' : (cell->hasItem ? static_cast<char>(cell->itemType) : '_');
            }
        }
        return picture;
    }

    // Every cell knows where it stands.
    void ExpectCellsNumbered() const {
        // A slide that reorders itemList has to renumber pos as well. Comparing pos with the
        // indices catches a cell that was moved but still reports its old place.
        for (int i = 0; i < static_cast<int>(game.itemList.size()); ++i) {
            for (int j = 0; j < static_cast<int>(game.itemList[i].size()); ++j) {
                EXPECT_EQ(*At(i, j)->pos, Point(i, j)) << "cell " << i << " " << j;
            }
        }
    }

    Vector3 ViewAt(int i, int j) const { return At(i, j)->node()->transform()->localPosition(); }
    // Rounds up to whole frames of 1/60 second: 0.45 seconds become 27 frames and 0.3 seconds 18.
    void RunFor(float seconds) {
        for (int frames = static_cast<int>(std::ceil(seconds * 60.0f)); frames > 0; --frames) engine.Tick(1.0f / 60.0f);
    }

    // Declared first and therefore destroyed last, after the form and the board that run on it.
    Engine engine;
    std::unique_ptr<TestBoard> board;
    GameUI game;
};

TEST_F(SlidingTest, EachDirectionPacksTheTilesInTheirOrderAndPassesOverCellsRestoredEmpty) {
    struct SlideCase {
        const char* what;
        int moveType;
        Picture before;
        Picture after;
    };
    // In the first case column 1 reads a, b, _, c from the top. b drops into the gap at row 3, a
    // follows to row 2, and the freed cell ends at row 1. In the case with a restored cell, b
    // jumps from row 2 over row 3 to row 4.
    const SlideCase cases[] = {
        {"down: a removal mid-column drops the tiles above it by one", DOWN,
         {".....", ".adh.", ".be_.", "._fi.", ".cgj.", "....."},
         {".....", "._d_.", ".aeh.", ".bfi.", ".cgj.", "....."}},
        {"left: two removals in one row move the tiles after them by the cells freed before them", LEFT,
         {"........", ".a_b_cd.", ".ef_gh_.", "........"},
         {"........", ".abcd__.", ".efgh__.", "........"}},
        {"up", UP,
         {".....", "._a_.", ".b_c.", "._d_.", "....."},
         {".....", ".bac.", "._d_.", ".___.", "....."}},
        {"right", RIGHT,
         {"......", ".a_b_.", ".c__d.", "......"},
         {"......", ".__ab.", ".__cd.", "......"}},
        {"nothing beyond the freed cells: nothing moves", DOWN,
         {"....", ".__.", ".ab.", "...."},
         {"....", ".__.", ".ab.", "...."}},
        {"a cell restored empty stays, and the tiles skip over it", DOWN,
         {"...", ".a.", ".b.", "...", "._.", ".c.", "..."},
         {"...", "._.", ".a.", "...", ".b.", ".c.", "..."}},
        {"a cell restored empty at the packing end is no free cell", LEFT,
         {"......", "..a_b.", "......"},
         {"......", "..ab_.", "......"}},
    };
    for (const SlideCase& slide : cases) {
        SCOPED_TRACE(slide.what);
        Play(slide.before, slide.moveType);
        // Remembers which Item carries each letter before the slide. This works because no letter
        // occurs twice in a picture, and it tells moved cells apart from picture types merely
        // copied between cells.
        std::map<char, Item*> tiles;
        for (const auto& cells : game.itemList) {
            for (Item* cell : cells) {
                if (cell->hasItem) tiles[static_cast<char>(cell->itemType)] = cell;
            }
        }
        game.DoMoveAni();
        EXPECT_EQ(Drawn(), slide.after);
        ExpectCellsNumbered();
        // Whole cells moved: each letter's place holds the very cell that carried it.
        for (int i = 0; i < board->rows(); ++i) {
            for (int j = 0; j < board->cols(); ++j) {
                const char mark = slide.after[i][j];
                if (mark != '.' && mark != '_') {
                    EXPECT_EQ(At(i, j), tiles[mark]) << mark;
                }
            }
        }
    }
}

TEST_F(SlidingTest, MovedViewsFollowAfterTheirDelayWhileFreedCellsArePlacedAtOnce) {
    Play({".....", ".adh.", ".be_.", "._fi.", ".cgj.", "....."}, DOWN);
    Item* a = At(1, 1);
    // The removed tile's cell at row 3. As b and a each drop by one, it travels the other way and
    // ends at row 1.
    Item* freed = At(3, 1);
    const Vector3 from = ViewAt(1, 1);
    game.DoMoveAni();
    ASSERT_EQ(At(2, 1), a);
    EXPECT_EQ(ViewAt(1, 1), game.GetItemPos(1, 1)) << "the freed cell's hidden view stands on its new cell at once";
    EXPECT_EQ(At(1, 1), freed);
    // 27 frames are 0.45 seconds, just short of the half-second delay.
    RunFor(0.45f);
    EXPECT_EQ(a->node()->transform()->localPosition(), from) << "the view waits half a second";
    // 18 more frames make 0.75 seconds in all, past the 0.7 at which the delay and the movement
    // are over.
    RunFor(0.3f);
    EXPECT_EQ(ViewAt(2, 1), game.GetItemPos(2, 1)) << "and takes 0.2 seconds to arrive";
    EXPECT_EQ(ViewAt(3, 1), game.GetItemPos(3, 1)) << "b followed into the removed tile's cell";
    EXPECT_EQ(ViewAt(2, 2), game.GetItemPos(2, 2)) << "a column without a free cell stayed";
}

TEST_F(SlidingTest, ACyclingLevelSlidesDownLeftUpRightAndDownAgain) {
    Play({".....", ".___.", "._a_.", ".___.", "....."}, CYCLE);
    Item* a = At(2, 2);
    // On the 3 x 3 playing cells the tile runs from (2,2) to the bottom row, then to column 1, the
    // top row, column 3 and the bottom row again. Each step changes one coordinate only.
    const Point expected[] = {{3, 2}, {3, 1}, {1, 1}, {1, 3}, {3, 3}};
    const int directions[] = {DOWN, LEFT, UP, RIGHT, DOWN};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        game.DoMoveAni();
        EXPECT_EQ(game.moveType, directions[step]);
        EXPECT_EQ(*a->pos, expected[step]);
        EXPECT_EQ(At(expected[step].x, expected[step].y), a);
    }
}

TEST_F(SlidingTest, ALevelWithoutADirectionOrWithAnUnknownOneSlidesNothing) {
    // Neither 0, 6 nor -1 is a direction or the cycle. The tile has freed cells to its right and
    // below, so a slide down or right would change the picture.
    for (int moveType : {0, 6, -1}) {
        SCOPED_TRACE(moveType);
        Play({"....", ".a_.", ".__.", "...."}, moveType);
        game.DoMoveAni();
        EXPECT_EQ(Drawn(), (Picture{"....", ".a_.", ".__.", "...."}));
    }
}

using SlidingOnALevelTest = BoardFixture;

TEST_F(SlidingOnALevelTest, TheCycleStartsAgainWithDownWhenTheLevelIsReopened) {
    // Level 15 cycles through the directions.
    std::shared_ptr<GameUI> form = Open(15);
    ASSERT_EQ(form->config.moveType, CYCLE);
    ASSERT_EQ(form->moveType, 0);
    // Each pair removed slides once, so the direction goes from 0 to DOWN and then to LEFT.
    for (int removal = 1; removal <= 2; ++removal) {
        ASSERT_FALSE(form->canLinkList.empty());
        const ItemPair pair = form->canLinkList.front();
        pair[0]->OnClickItem();
        pair[1]->OnClickItem();
        EXPECT_EQ(form->moveType, removal);
    }
    // The first form stopped at LEFT. Had the direction been carried over, the next removal would
    // slide UP instead of DOWN.
    std::shared_ptr<GameUI> reopened = Open(15);
    EXPECT_EQ(reopened->moveType, 0);
    const ItemPair pair = reopened->canLinkList.front();
    pair[0]->OnClickItem();
    pair[1]->OnClickItem();
    EXPECT_EQ(reopened->moveType, DOWN);
}

TEST_F(SlidingOnALevelTest, TheBombSlidesLikeAnyTileAndKeepsItsCountdownInTheSnapshot) {
    // Level 14: 8 x 6 tiles with a bomb, sliding down.
    Random::InitState(3);
    // The test needs a row below the bomb and a column to its right. The fixed seed makes the
    // deal, and so the bomb's cell, the same in every run.
    std::shared_ptr<GameUI> form = Open(14);
    ASSERT_EQ(form->config.moveType, DOWN);
    Item* bomb = form->bombItem.Get();
    ASSERT_NE(bomb, nullptr);
    const int x = bomb->pos->x;
    const int y = bomb->pos->y;
    bomb->nowSec = 31.6f;
    // Everything removed but the bomb and a pair just below it, side by side.
    for (int i = 1; i <= form->row; ++i) {
        for (int j = 1; j <= form->col; ++j) {
            Item* cell = form->itemList[i][j];
            const bool keep = cell == bomb || (i == x + 1 && (j == y || j == y + 1));
            if (!keep) {
                cell->hasItem = false;
                cell->fly();
            }
        }
    }
    // One picture on two neighbouring cells makes a pair that links directly, whatever was dealt
    // there.
    form->itemList[x + 1][y]->SetItemType(form->galleryId, 7);
    form->itemList[x + 1][y + 1]->SetItemType(form->galleryId, 7);
    form->itemList[x + 1][y]->OnClickItem();
    form->itemList[x + 1][y + 1]->OnClickItem();

    const int cols = form->col + 2;
    EXPECT_EQ(form->itemList[form->row][y], bomb) << "the bomb fell to the bottom of its column";
    EXPECT_EQ(*bomb->pos, Point(form->row, y));
    EXPECT_TRUE(bomb->isBomb);
    EXPECT_FLOAT_EQ(bomb->nowSec, 31.6f);
    // The saved position counts cells row by row with the ring included. With row 8 and col 6 a
    // line has 8 cells, so a bomb at the bottom of column 3 is saved as 8 * 8 + 3 = 67.
    EXPECT_EQ(Saved().bobmPos, form->row * cols + y);
    // The snapshot keeps whole seconds and drops the fraction: 31.6 is saved as 31, not rounded to
    // 32.
    EXPECT_EQ(Saved().bobmTime, 31);

    std::shared_ptr<GameUI> reopened = Open(14);
    ASSERT_NE(reopened->bombItem.Get(), nullptr);
    EXPECT_EQ(*reopened->bombItem->pos, Point(form->row, y)) << "the bomb is dealt where it slid to";
    EXPECT_TRUE(reopened->bombItem->hasItem);
}

}  // namespace
