// Dealing, the list of linkable pairs and the reshuffle of a dead board.
#include "board/GameUI.h"

#include "board/GameModel.h"
#include "board/Item.h"
#include "config/Config.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/resources/MemoryFileSource.h"
#include "progress/GalleryModel.h"
#include "support/TestBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Picture = std::vector<std::string>;
using Cell = std::pair<int, int>;

// Runs dealing, pair listing and reshuffling on a bare form that is never opened, so each test
// fills in the fields those methods read. CheckHaveCanLink leaves its result in canLinkList and
// reports a dead board through the log, which is why the tests read both the list and the captured
// messages.
class GameUITest : public ::testing::Test {
protected:
    // Test boards draw their pictures as characters, so their gallery has a picture for
    // every character code and folds none of them.
    void SetUp() override {
        auto files = std::make_shared<MemoryFileSource>();
        files->Add("Config/Index/ConfigIndex.json", R"({"Gallery": "Config/Gallery"})");
        // The highest character code used in the pictures is 120, for 'x', which stays below the
        // 128 pictures of this gallery.
        files->Add("Config/Gallery.json", R"({"gallery": [
            {"id": 0, "imgName": "board", "name": "Board", "unlockType": "pay", "gold": 0, "typeCount": 128}]})");
        iResourceManager::UseStore(std::make_shared<ResourceStore>(files));
        // Init reads through the resource store, so the store has to be in place first. The
        // gallery model is reset afterwards so that nothing from an earlier configuration stays in
        // it.
        ASSERT_TRUE(Config::Instance()->Init());
        GalleryModel::Reset();
    }
    // The store and the configuration are global, so they are dropped here and the next test
    // cannot read this one's gallery.
    void TearDown() override {
        GalleryModel::Reset();
        iResourceManager::UseStore(nullptr);
        Singleton<Config>::Destory();
    }

    // Copies pointers to the board's cells, not the cells. The board must outlive every call that
    // works on the form, and changes made through either one are seen by both. The ring is taken
    // off both sizes.
    void Play(const TestBoard& board) {
        game.itemList = board.itemList();
        game.row = board.rows() - 2;
        game.col = board.cols() - 2;
    }

    // Turns the pairs into coordinates, row first and column second, and keeps the list's order,
    // so a comparison checks the order as well as the pairs.
    std::vector<std::pair<Cell, Cell>> LinkedPairs() const {
        std::vector<std::pair<Cell, Cell>> pairs;
        for (const ItemPair& pair : game.canLinkList) {
            pairs.push_back({{pair[0]->pos->x, pair[0]->pos->y}, {pair[1]->pos->x, pair[1]->pos->y}});
        }
        return pairs;
    }

    // Which cells hold tiles and which cell carries the bomb: what a reshuffle must keep.
    static std::vector<std::string> Layout(const TestBoard& board) {
        std::vector<std::string> layout;
        for (const auto& cells : board.itemList()) {
            std::string& line = layout.emplace_back();
            // The bomb is tested first, so a cell with the bomb shows as 'B' and not as an
            // ordinary tile.
            for (const Item* cell : cells) line += cell->isBomb ? 'B' : (cell->hasItem ? '#' : '.');
        }
        return layout;
    }

    // A multiset, because a reshuffle may change which cell has a picture but not how many tiles
    // have it.
    static std::multiset<int> Pictures(const TestBoard& board) {
        std::multiset<int> pictures;
        for (const auto& cells : board.itemList()) {
            for (const Item* cell : cells) {
                if (cell->hasItem) pictures.insert(cell->itemType);
            }
        }
        return pictures;
    }

    Engine engine;
    GameUI game;
    CapturingLogSink sink;
};

TEST_F(GameUITest, RandomTypeDealsPairsOfTheGallerysPictures) {
    struct DealCase {
        int row, col, typeCount;
        size_t entries;
    };
    // The number of entries is row times col, rounded up to an even number: 3 x 3 gives 10 entries
    // for 9 cells and 1 x 1 gives 2.
    const DealCase cases[] = {{2, 2, 1, 4}, {3, 3, 5, 10}, {12, 8, 20, 96}, {1, 1, 3, 2}};
    for (const DealCase& deal : cases) {
        SCOPED_TRACE(testing::Message() << deal.row << " x " << deal.col);
        Random::InitState(7);
        GameUI form;
        form.row = deal.row;
        form.col = deal.col;
        form.galleryId = 4;
        std::vector<int> askedGalleries;
        // Stands in for the gallery lookup and notes each question, so the test can show that the
        // count is asked for exactly once and for the form's own gallery.
        form.galleryTypeCount = [&](int galleryId) {
            askedGalleries.push_back(galleryId);
            return deal.typeCount;
        };
        form.RandomType();
        EXPECT_EQ(form.typeList.size(), deal.entries);
        EXPECT_EQ(askedGalleries, std::vector<int>{4});
        std::map<int, int> counts;
        for (int type : form.typeList) ++counts[type];
        for (const auto& [type, count] : counts) {
            EXPECT_GE(type, 1);
            EXPECT_LE(type, deal.typeCount);
            // An odd count would leave a picture without a partner before any cell is filled.
            EXPECT_EQ(count % 2, 0) << "picture " << type;
        }
    }
}

TEST_F(GameUITest, RandomSort1KeepsTheEntriesAndEndsByExchangingTheLastTwo) {
    struct SortCase {
        std::vector<int> list;
        std::vector<int> always;  // the one possible result, where there is only one
    };
    // With three entries nothing is left to chance: 1, 2, 3 becomes 2, 1, 3, and exchanging the
    // last two gives 2, 3, 1. An empty second list means that no single result is expected.
    const SortCase cases[] = {
        {{}, {}}, {{5}, {5}}, {{1, 2}, {2, 1}}, {{1, 2, 3}, {2, 3, 1}}, {{1, 2, 3, 4, 5, 6, 7, 8}, {}},
    };
    for (const SortCase& sortCase : cases) {
        SCOPED_TRACE(testing::Message() << sortCase.list.size() << " entries");
        std::set<std::vector<int>> results;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Random::InitState(seed);
            std::vector<int> list = sortCase.list;
            GameUI::RandomSort1(list);
            EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), sortCase.list.begin(), sortCase.list.end()));
            // No step before the last reaches the final entry, which the last step moves one
            // place forward.
            if (list.size() >= 2) {
                // For the list of eight, the 8 therefore ends in seventh place under every seed.
                EXPECT_EQ(list[list.size() - 2], sortCase.list.back());
            }
            if (!sortCase.always.empty()) {
                EXPECT_EQ(list, sortCase.always);
            }
            results.insert(list);
        }
        if (sortCase.always.empty() && sortCase.list.size() > 3) {
            // Guards against a shuffle that ignores the random numbers: 40 seeds have to give more
            // than ten different orders.
            EXPECT_GT(results.size(), 10u);
        }
    }
}

TEST_F(GameUITest, TwoByTwoOfOnePictureLinksItsFourNeighbourPairsButNoDiagonal) {
    game.row = 2;
    game.col = 2;
    // With a single picture to choose from, the deal is four equal entries whatever the random
    // numbers are.
    game.galleryTypeCount = [](int) { return 1; };
    game.RandomType();
    ASSERT_EQ(game.typeList, (std::vector<int>{1, 1, 1, 1}));
    // Deal the entries to the playing cells in row-major order, as the form does.
    TestBoard board({"....", ".xx.", ".xx.", "...."});
    size_t next = 0;
    for (int x = 1; x <= 2; ++x) {
        for (int y = 1; y <= 2; ++y) board.At(x, y)->SetItemType(game.galleryId, game.typeList[next++]);
    }
    Play(board);
    game.CheckHaveCanLink();
    // Ordered by the first cell and then by the second. The diagonals are absent because both
    // corner cells between them hold tiles, and the way round through the ring would need three
    // turns.
    const std::vector<std::pair<Cell, Cell>> expected = {
        {{1, 1}, {1, 2}}, {{1, 1}, {2, 1}}, {{1, 2}, {2, 2}}, {{2, 1}, {2, 2}}};
    EXPECT_EQ(LinkedPairs(), expected);
    EXPECT_FALSE(sink.Contains(LogLevel::Info, "需要洗牌"));
}

TEST_F(GameUITest, CheckHaveCanLinkListsEveryLinkablePairOfEqualPicturesInRowMajorOrder) {
    // a-a side by side, a-a round the corner below, a-a blocked by the b's, b-b blocked by a's.
    TestBoard board({"......", ".aab..", ".b.a..", "......"});
    Play(board);
    game.CheckHaveCanLink();
    // The second pair links down from (1,2) to the empty cell (2,2) and then right to (2,3).
    const std::vector<std::pair<Cell, Cell>> expected = {{{1, 1}, {1, 2}}, {{1, 2}, {2, 3}}};
    EXPECT_EQ(LinkedPairs(), expected);
    // An unchanged picture shows that a board with at least one pair is not reshuffled.
    EXPECT_EQ(board.Picture(), (Picture{"......", ".aab..", ".b.a..", "......"}));
}

TEST_F(GameUITest, TwoEqualTilesAnywhereOnAnEmptyBoardNeedNoReshuffle) {
    // With the ring this is a board of 12 x 8 playing cells, so the loops below try all 4560 ways
    // to place two tiles.
    TestBoard board(Picture(14, std::string(10, '.')));
    Play(board);
    std::vector<Item*> playing;
    for (int x = 1; x <= 12; ++x) {
        for (int y = 1; y <= 8; ++y) playing.push_back(board.At(x, y));
    }
    for (size_t i = 0; i < playing.size(); ++i) {
        for (size_t j = i + 1; j < playing.size(); ++j) {
            for (Item* cell : {playing[i], playing[j]}) {
                cell->hasItem = true;
                cell->itemType = 3;
            }
            game.CheckHaveCanLink();
            ASSERT_EQ(game.canLinkList.size(), 1u) << playing[i]->pos->x << " " << playing[i]->pos->y << " and "
                                                   << playing[j]->pos->x << " " << playing[j]->pos->y;
            // The picture type stays on the cell, as it does on a removed tile, so later rounds
            // also show that hasItem alone decides what counts as a tile.
            for (Item* cell : {playing[i], playing[j]}) cell->hasItem = false;
        }
    }
    EXPECT_FALSE(sink.Contains(LogLevel::Info, "需要洗牌"));
}

TEST_F(GameUITest, DeadBoardIsReshuffledOverTheSameCellsUntilAPairLinks) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Random::InitState(seed);
        sink.Clear();
        // Equal pictures only on the diagonals, which the other two tiles block.
        TestBoard board({"....", ".ab.", ".ba.", "...."});
        // The bomb belongs to its cell. A reshuffle may change the picture there but must leave
        // the mark at (1,1), which the layout comparison checks.
        board.At(1, 1)->isBomb = true;
        Play(board);
        const auto layout = Layout(board);
        const auto pictures = Pictures(board);
        game.CheckHaveCanLink();
        EXPECT_TRUE(sink.Contains(LogLevel::Info, "需要洗牌"));
        // The warning belongs to a reshuffle that ends without a pair, so its absence means this
        // one ended by finding one.
        EXPECT_FALSE(sink.Contains(LogLevel::Warning, "ResetCard"));
        ASSERT_FALSE(game.canLinkList.empty());
        for (const ItemPair& pair : game.canLinkList) {
            EXPECT_EQ(pair[0]->itemType, pair[1]->itemType);
            EXPECT_FALSE(GameModel::CheckLink(pair[0]->pos, pair[1]->pos, game.itemList).empty());
        }
        EXPECT_EQ(Layout(board), layout);
        EXPECT_EQ(Pictures(board), pictures);
        // The reshuffle leaves no entries behind in typeList.
        EXPECT_TRUE(game.typeList.empty());
    }
}

TEST_F(GameUITest, ResetCardDoesNotShuffleWhenNoTwoTilesSharePicture) {
    const Picture boards[] = {
        {".....", ".....", "..a..", "....."},  // the spare tile of an odd board, left last
        {".....", ".abc.", ".d.e.", "....."},
    };
    for (const Picture& picture : boards) {
        sink.Clear();
        TestBoard board(picture);
        Play(board);
        game.CheckHaveCanLink();
        EXPECT_TRUE(game.canLinkList.empty());
        // The message is logged once even though nothing is shuffled, so it reports a dead board
        // and does not prove that tiles moved. The unchanged picture is the proof that they did
        // not.
        EXPECT_EQ(sink.Count(LogLevel::Info, "需要洗牌"), 1);
        EXPECT_TRUE(sink.Contains(LogLevel::Warning, "no two of the"));
        EXPECT_EQ(board.Picture(), picture);
    }
}

// A full 12 x 8 board whose only equal pictures are one pair: few arrangements link it, so
// some seeds exhaust the tries. Every run ends, either with a pair or after exactly the
// bound, and a run that gives up leaves every tile and the bomb in its cell.
TEST_F(GameUITest, ResetCardGivesUpAfterItsBoundedNumberOfShuffles) {
    TestBoard board(Picture(14, std::string(10, '.')));
    Play(board);
    int type = 1;
    for (int x = 1; x <= 12; ++x) {
        for (int y = 1; y <= 8; ++y) {
            board.At(x, y)->hasItem = true;
            board.At(x, y)->itemType = type++;
        }
    }
    board.At(5, 4)->isBomb = true;
    const auto layout = Layout(board);
    bool gaveUp = false;
    bool linked = false;
    // Stops as soon as both outcomes have been seen; 20000 is only the ceiling for the search.
    for (unsigned seed = 1; seed <= 20000 && !(gaveUp && linked); ++seed) {
        // The shared pair starts inside the board, where it cannot be linked.
        for (int x = 1; x <= 12; ++x) {
            // Every seed starts from the same pictures, since the run before left them shuffled.
            // The formula numbers the cells 1 to 96.
            for (int y = 1; y <= 8; ++y) board.At(x, y)->itemType = (x - 1) * 8 + y;
        }
        // Cell (3,3) has picture 19 and cell (9,5) would have 69. Giving it 19 as well makes the
        // one equal pair, and 69 no longer occurs. Both cells are enclosed by tiles, so the first
        // check finds no link.
        board.At(9, 5)->itemType = board.At(3, 3)->itemType;
        const auto pictures = Pictures(board);
        Random::InitState(seed);
        sink.Clear();
        game.CheckHaveCanLink();
        const int shuffles = sink.Count(LogLevel::Info, "需要洗牌");
        if (game.canLinkList.empty()) {
            gaveUp = true;
            // The message comes once per shuffle here, so counting it counts the tries.
            ASSERT_EQ(shuffles, GameUI::RESET_CARD_MAX_ATTEMPTS) << "seed " << seed;
            ASSERT_TRUE(sink.Contains(LogLevel::Warning, "no linkable pair after 100 shuffles")) << "seed " << seed;
            EXPECT_EQ(Layout(board), layout);
            EXPECT_EQ(Pictures(board), pictures);
        } else {
            linked = true;
            // A pair may also turn up on the very last try, so the bound itself is allowed.
            ASSERT_LE(shuffles, GameUI::RESET_CARD_MAX_ATTEMPTS) << "seed " << seed;
            ASSERT_FALSE(sink.Contains(LogLevel::Warning, "ResetCard")) << "seed " << seed;
        }
    }
    EXPECT_TRUE(gaveUp);
    EXPECT_TRUE(linked);
}

}  // namespace
