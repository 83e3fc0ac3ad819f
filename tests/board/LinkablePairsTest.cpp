// The one-pass pair search against the rules asked pair by pair: the same pairs in the
// same order on boards of every shape, density and number of pictures.
#include "board/LinkablePairs.h"

#include "board/GameModel.h"
#include "board/Item.h"
#include "platform/engine/Engine.h"
#include "support/TestBoard.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// What the game form asked before: every pair of equal pictures, row-major, that CheckLink joins.
std::vector<ItemPair> PairByPair(const ItemGrid& itemList) {
    std::vector<Item*> tiles;
    for (const auto& cells : itemList) {
        for (Item* cell : cells) {
            if (cell->hasItem) tiles.push_back(cell);
        }
    }
    std::vector<ItemPair> pairs;
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            if (tiles[i]->itemType != tiles[j]->itemType) continue;
            if (!GameModel::CheckLink(tiles[i]->pos, tiles[j]->pos, itemList).empty()) pairs.push_back({tiles[i], tiles[j]});
        }
    }
    return pairs;
}

std::string Describe(const std::vector<ItemPair>& pairs) {
    std::string text;
    for (const ItemPair& pair : pairs) {
        text += "(" + std::to_string(pair[0]->pos->x) + "," + std::to_string(pair[0]->pos->y) + ")-(" +
                std::to_string(pair[1]->pos->x) + "," + std::to_string(pair[1]->pos->y) + ") ";
    }
    return text;
}

}  // namespace

TEST(LinkablePairsTest, FindsThePairsThatCheckLinkFindsInTheSameOrder) {
    Engine engine;
    std::mt19937 random(31u);
    LinkablePairs finder;  // one finder for all boards: nothing of a board may stay behind
    int pairsSeen = 0;
    for (int round = 0; round < 300; ++round) {
        const int row = std::uniform_int_distribution<int>(1, 12)(random);
        const int col = std::uniform_int_distribution<int>(1, 10)(random);
        const double density = std::uniform_real_distribution<double>(0.1, 1.0)(random);
        const int pictures = std::uniform_int_distribution<int>(1, 6)(random);
        std::vector<std::string> picture(row + 2, std::string(col + 2, '.'));
        for (int x = 1; x <= row; ++x) {
            for (int y = 1; y <= col; ++y) {
                if (std::bernoulli_distribution(density)(random)) {
                    picture[x][y] = static_cast<char>('a' + std::uniform_int_distribution<int>(0, pictures - 1)(random));
                }
            }
        }
        TestBoard board(picture);
        const std::vector<ItemPair> expected = PairByPair(board.itemList());
        std::vector<ItemPair> found{{board.At(0, 0), board.At(0, 0)}};  // emptied first
        finder.Find(board.itemList(), found);
        ASSERT_EQ(Describe(found), Describe(expected)) << "round " << round << ", " << row << " x " << col;
        pairsSeen += static_cast<int>(expected.size());
    }
    EXPECT_GT(pairsSeen, 3000) << "the boards must have pairs to find";
}
