// Random snapshots of the level in progress, of any size and content, stored for level 5
// (6 x 4 tiles with a bomb) and opened as Play opens them: the form never crashes, shows no
// tile on the ring, no blank tile that cannot be cleared and no bomb clock beyond its full
// time (run it under the sanitizers too).
#include "board/BoardFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

using SnapshotFuzzTest = BoardFixture;

#if defined(__SANITIZE_ADDRESS__)
constexpr int SNAPSHOTS = 25;  // each opening builds a whole board view
#else
constexpr int SNAPSHOTS = 80;
#endif

TEST_F(SnapshotFuzzTest, AnySnapshotOpensAsAPlayableBoard) {
    std::mt19937 random(20270103U);
    auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int ends[] = {INT_MIN, -2, -1, 0, 1, 39, 40, 41, 100, 120, 121, INT_MAX};
    auto anyInt = [&] { return between(0, 2) == 0 ? ends[between(0, 11)] : between(-3, 60); };
    for (int round = 0; round < SNAPSHOTS; ++round) {
        SCOPED_TRACE(round);
        CurrentLevel snapshot;
        snapshot.level = 5;
        // Mostly the right cell count, so that the cells' contents are what is tried.
        const int cells = between(0, 3) == 0 ? between(0, 100) : 48;
        for (int k = 0; k < cells; ++k) snapshot.itemTypeList.push_back(between(0, 3) == 0 ? anyInt() : between(-1, 12));
        snapshot.bobmPos = anyInt();
        snapshot.bobmTime = anyInt();
        snapshot.star = anyInt();
        snapshot.levelRemainTime = anyInt();
        Saved() = snapshot;
        std::shared_ptr<GameUI> form = Open(5);
        ASSERT_EQ(form->itemList.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 6; ++j) {
                const Item* cell = form->itemList[i][j];
                EXPECT_FALSE(IsRing(*form, i, j) && cell->hasItem) << i << "," << j;
                EXPECT_TRUE(!cell->hasItem || cell->itemType >= 1) << i << "," << j << ": " << cell->itemType;
            }
        }
        EXPECT_GE(form->_score, 0);
        EXPECT_LE(Saved().bobmTime, Item::TOTAL_TIME);
        EXPECT_GE(Saved().bobmTime, 0);
        form->Close();
        Tick();
    }
}

}  // namespace
