// Random boards and random taps on levels of every slide direction, with and without a bomb:
// after every removal the saved board reopens as it was played, no tile ever stands in the
// ring, and the stars that land are exactly the points of all the removed pairs' paths.
#include "board/BoardFixture.h"

#include "board/GameModel.h"
#include "platform/engine/Random.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int BOARDS = 3;
#else
constexpr int BOARDS = 16;
#endif
// No slide, down, left, up, right, cycling, a bomb sliding down, and up on a larger board.
// The bomb's level is a small board: its bomb runs out 40 seconds after the opening, and the
// test waits for every pair's stars.
constexpr int LEVELS[] = {1, 8, 10, 12, 13, 15, 24, 22};
constexpr int MAX_TAPS = 600;

class GameUIPropertyTest : public BoardFixture {
protected:
    using Grid = std::vector<std::vector<int>>;

    // Every star and every removal writes the record; a store in memory keeps thousands of
    // those writes off the disk. Reopening reads the record from memory all the same.
    void SetUp() override {
        BoardFixture::SetUp();
        prefs = std::make_unique<PrefsStore>();
        PlayerPrefs::Use(prefs.get());
    }

    // Each cell's picture, -1 where no tile stands.
    static Grid Arrangement(const GameUI& form) {
        Grid grid;
        for (const auto& cells : form.itemList) {
            std::vector<int>& line = grid.emplace_back();
            for (const Item* cell : cells) line.push_back(cell->hasItem ? cell->itemType : -1);
        }
        return grid;
    }
    static std::vector<int> Pictures(const Grid& grid) {
        std::vector<int> pictures;
        for (const auto& line : grid) {
            for (int type : line) {
                if (type != -1) pictures.push_back(type);
            }
        }
        std::sort(pictures.begin(), pictures.end());
        return pictures;
    }
    static Grid Occupancy(const Grid& grid) {
        Grid occupied = grid;
        for (auto& line : occupied) {
            for (int& type : line) type = type == -1 ? 0 : 1;
        }
        return occupied;
    }
    static int Occupied(const GameUI& form) { return static_cast<int>(Pictures(Arrangement(form)).size()); }

    static void ExpectRingEmptyAndCellsNumbered(const GameUI& form) {
        for (int i = 0; i <= form.row + 1; ++i) {
            for (int j = 0; j <= form.col + 1; ++j) {
                const Item* cell = form.itemList[i][j];
                ASSERT_EQ(*cell->pos, Point(i, j));
                if (IsRing(form, i, j)) {
                    ASSERT_FALSE(cell->hasItem) << "a tile in the ring at " << i << " " << j;
                    ASSERT_EQ(cell->itemType, -1);
                }
            }
        }
    }

    // Runs the game until `landed` reaches `sent`, for as long as a star from the bottom ring
    // row of the largest board takes at the most; the slides' views are at rest by then.
    void LetStarsLand(const int& landed, int sent) {
        for (float waited = 0.0f; landed < sent && waited < STAR_TIME_LIMIT; waited += STEP) Tick(1, STEP);
    }
    static constexpr float STEP = 0.05f;
    static constexpr float STAR_TIME_LIMIT = 2.0f;

    // The stars a tap on `item` sends off: the points of the path it links with the tile
    // selected before, if it makes a pair.
    static int StarsOfTap(const GameUI& form, const Item* item) {
        if (form.clickList.size() != 1) return 0;
        const Item* first = form.clickList[0];
        if (first == item || first->itemType != item->itemType) return 0;
        return static_cast<int>(GameModel::CheckLink(first->pos, item->pos, form.itemList).size());
    }
};

TEST_F(GameUIPropertyTest, EveryRemovalIsSavedAsPlayedKeepsTheRingEmptyAndLandsAStarPerPathPoint) {
    int landed = 0;
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI,
                                  MessageCenter::DelMessageDelivery::FromCallable([&landed](const KeyValuesUpdate& kv) {
                                      if (kv.Key() == MyMessage::REFRESH_STAR) ++landed;
                                  }));
    for (int board = 0; board < BOARDS; ++board) {
        const int level = LEVELS[board % std::size(LEVELS)];
        SCOPED_TRACE(testing::Message() << "board " << board << ", level " << level);
        Random::InitState(1000u + static_cast<unsigned>(board));
        landed = 0;
        int sent = 0;
        Saved().level = -1;
        std::shared_ptr<GameUI> form = Open(level);
        for (int tap = 0; tap < MAX_TAPS && !form->win; ++tap) {
            // Mostly a pair the board can link, sometimes any tile, so that mismatches,
            // repeated taps and pairs made with a stray selection all happen.
            Item* item = nullptr;
            if (Random::Range(0, 3) == 0) {
                std::vector<Item*> tiles;
                for (const auto& cells : form->itemList) {
                    for (Item* cell : cells) {
                        if (cell->hasItem) tiles.push_back(cell);
                    }
                }
                item = tiles[Random::Range(0, static_cast<int>(tiles.size()))];
            } else {
                ASSERT_FALSE(form->canLinkList.empty());
                const ItemPair& pair = form->canLinkList[Random::Range(0, static_cast<int>(form->canLinkList.size()))];
                item = form->clickList.size() == 1 && form->clickList[0] == pair[0] ? pair[1] : pair[0];
            }
            const int before = Occupied(*form);
            sent += StarsOfTap(*form, item);
            log.Clear();
            item->OnClickItem();
            ExpectRingEmptyAndCellsNumbered(*form);
            if (Occupied(*form) == before) continue;
            ASSERT_EQ(Occupied(*form), before - 2);

            LetStarsLand(landed, sent);
            ASSERT_EQ(landed, sent) << "every star lands";
            if (form->win) break;
            const Grid played = Arrangement(*form);
            const bool reshuffled = log.Contains(LogLevel::Info, "需要洗牌");
            // Kept as a place: the old cells go with the old view.
            const std::optional<Point> bomb =
                form->bombItem ? std::optional<Point>(*form->bombItem->pos) : std::nullopt;
            const int score = form->_score;
            form = GameUI::Create();
            Tick();
            if (reshuffled) {
                // The snapshot holds the board as the removal left it, before the reshuffle;
                // the reopened form reshuffles it anew, over the same cells.
                EXPECT_EQ(Occupancy(Arrangement(*form)), Occupancy(played));
                EXPECT_EQ(Pictures(Arrangement(*form)), Pictures(played));
            } else {
                ASSERT_EQ(Arrangement(*form), played);
            }
            EXPECT_EQ(form->_score, score);
            if (bomb) {
                ASSERT_TRUE(form->bombItem);
                EXPECT_EQ(*form->bombItem->pos, *bomb) << "the bomb's cell, wherever it slid";
            }
        }
        ASSERT_TRUE(form->win) << "the board was cleared within " << MAX_TAPS << " taps";
        LetStarsLand(landed, sent);
        EXPECT_EQ(landed, sent);
        EXPECT_EQ(form->_score, sent) << "the score is the points of all paths";
        EXPECT_EQ(SaveModel::GetPlayer().level, level + 1);
    }
}

}  // namespace
