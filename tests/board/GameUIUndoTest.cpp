// Undo on the game form: a removal on a sliding level taken back to the arrangement before
// it, with its stars (landed or flying); the free first undo and the paid ones; what ends
// the undo; and the free undo used staying used when the level is reopened.
#include "board/BoardFixture.h"

#include "board/GameModel.h"
#include "platform/engine/Random.h"
#include "platform/sdk/AppEventsService.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "progress/LevelPlayModel.h"
#include "ui/UIManager.h"
#include "util/AppHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int PLAIN_LEVEL = 2;
constexpr int SLIDING_DOWN_LEVEL = 8;
constexpr std::uint32_t SEED = 1;

class GameUIUndoTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A random deal may leave the board dead after a removal; its reshuffle ends what can be
        // undone and holds taps while it glides, so every test here deals the same boards.
        Random::InitState(SEED);
        AppEventsService::Shutdown();
        AppEventsService::Init({});
        GameUI::openRebornUI = [](GameUI::ResultCallback, const std::string&) {};
        GameUI::openGuideUI = [](Node*, std::function<void()>, const std::string&) {};
        SaveModel::openGoldShortagePopup = [this] { ++shortages; };
        UIManager::SetLobbyViewCreator([] {});
    }
    void TearDown() override {
        AppEventsService::Shutdown();
        BoardFixture::TearDown();
    }

    static std::string UndoLabel(const GameUI& form) {
        return AppHelper::GetTheChildComponent<Text>(form.root.Get(), "UndoBtn/Text")->text;
    }
    static bool UndoEnabled(const GameUI& form) {
        return AppHelper::GetTheChildComponent<Button>(form.root.Get(), "UndoBtn")->interactable;
    }

    int shortages = 0;
};

TEST_F(GameUIUndoTest, AnUndoOnASlidingLevelPutsBackTheArrangementAndTheStarsOfBeforeTheRemoval) {
    // After 0.2 seconds the stars of the removal are still flying, after 3 they have landed; the
    // undo must take them back in both cases.
    for (const float starsFlyFor : {0.2f, 3.0f}) {
        SCOPED_TRACE(starsFlyFor);
        std::shared_ptr<GameUI> form = Open(SLIDING_DOWN_LEVEL);
        const auto before = Types(*form);
        const std::vector<int> savedBefore = Saved().itemTypeList;
        // A pair below another tile, so that its removal slides the column down.
        const auto slides = std::find_if(form->canLinkList.begin(), form->canLinkList.end(), [&](const ItemPair& pair) {
            // The row above always exists, since row 0 is border. A tile there counts only if it
            // is not the pair's other half, which is removed as well and would leave nothing to
            // slide down.
            const Item* above = form->itemList[pair[1]->pos->x - 1][pair[1]->pos->y];
            return above->hasItem && above != pair[0];
        });
        ASSERT_NE(slides, form->canLinkList.end());
        const ItemPair pair = *slides;
        // Copied by value, because the tiles' positions change as they slide and the cell that was
        // emptied is needed afterwards.
        const Point removedAt = *pair[1]->pos;
        TapOn(pair[0]->node());
        TapOn(pair[1]->node());
        ASSERT_TRUE(form->itemList[removedAt.x][removedAt.y]->hasItem) << "the tiles above slid into its cell";
        RunFor(starsFlyFor);

        TapOn(form, "UndoBtn");
        EXPECT_EQ(Types(*form), before);
        EXPECT_EQ(Saved().itemTypeList, savedBefore) << "stored as the undo left it";
        // Goes over the border too, and checks that the grid index, the tile's own position and
        // the place where it is drawn agree. No time is run after the undo, so the tiles must be
        // back at once.
        for (int i = 0; i < form->row + 2; ++i) {
            for (int j = 0; j < form->col + 2; ++j) {
                const Item* cell = form->itemList[i][j];
                EXPECT_EQ(*cell->pos, Point(i, j));
                const Vector3 view = cell->node()->transform()->localPosition();
                EXPECT_EQ(view.x, form->GetItemPos(i, j).x);
                EXPECT_EQ(view.y, form->GetItemPos(i, j).y);
            }
        }
        EXPECT_TRUE(pair[0]->hasItem && pair[1]->hasItem && pair[1]->node()->activeSelf());
        // Long enough for a star still flying to land, so one that had not been called off would
        // show up in the score.
        RunFor(3.0f);
        EXPECT_EQ(form->_score, 0) << "the stars of the removal are taken back, landed or flying";
        EXPECT_EQ(Saved().star, 0);
        EXPECT_EQ(LevelPlayModel::Current().pairsRemoved, 0);
        EXPECT_FALSE(UndoEnabled(*form)) << "back at the level's opening";
        form->BackToGame(GameModel::BACK_GAME_RESTART);
    }
}

TEST_F(GameUIUndoTest, TheFirstUndoIsFreeLaterOnesCostGoldOrOpenTheShortage) {
    std::shared_ptr<GameUI> form = Open(PLAIN_LEVEL);
    EXPECT_EQ(UndoLabel(*form), "FREE");
    RemoveAPair(*form);
    TapOn(form, "UndoBtn");
    EXPECT_EQ(SaveModel::GetPlayer().gold, 300);
    // Once the free undo is spent, the label shows the price, and the next undo brings 300 gold
    // down to 260.
    EXPECT_EQ(UndoLabel(*form), "40");

    RemoveAPair(*form);
    TapOn(form, "UndoBtn");
    EXPECT_EQ(SaveModel::GetPlayer().gold, 260);

    SaveModel::GetPlayer().gold = 39;
    // The gold was written straight into the player, so the form has to be told before its price
    // label can change colour.
    form->RefreshGold(-1);
    EXPECT_EQ(AppHelper::GetTheChildComponent<Text>(form->root.Get(), "UndoBtn/Text")->color, GameUI::PRICE_TOO_DEAR);
    RemoveAPair(*form);
    // Taken after the removal: the refused undo must leave the board as it is now, not as it was
    // before.
    const std::vector<int> removed = Saved().itemTypeList;
    TapOn(form, "UndoBtn");
    EXPECT_EQ(shortages, 1);
    EXPECT_EQ(Saved().itemTypeList, removed) << "nothing taken back unpaid";
    EXPECT_EQ(SaveModel::GetPlayer().gold, 39);
}

TEST_F(GameUIUndoTest, AShuffleAndTheEndOfTheLevelLeaveNothingToUndo) {
    std::shared_ptr<GameUI> form = Open(PLAIN_LEVEL);
    EXPECT_FALSE(UndoEnabled(*form)) << "nothing removed yet";
    RemoveAPair(*form);
    RemoveAPair(*form);
    EXPECT_TRUE(UndoEnabled(*form));
    TapOn(form, "ResetBtn");
    EXPECT_FALSE(UndoEnabled(*form));
    const std::vector<int> shuffled = Saved().itemTypeList;
    // Calls the handler directly, past the disabled button, to show that the undo itself finds
    // nothing to take back.
    form->OnClickUndo();
    EXPECT_EQ(Saved().itemTypeList, shuffled);

    RunFor(2.0f);  // the shuffle's own show
    RemoveAPair(*form);
    EXPECT_TRUE(UndoEnabled(*form));
    form->GameOver();
    EXPECT_FALSE(UndoEnabled(*form));
}

TEST_F(GameUIUndoTest, AReopenedLevelGivesNoSecondFreeUndoButARestartDoes) {
    std::shared_ptr<GameUI> form = Open(PLAIN_LEVEL);
    RemoveAPair(*form);
    TapOn(form, "UndoBtn");
    // Leaves a removal that could still be undone, so that the disabled button after reopening
    // means something.
    RemoveAPair(*form);
    form->BackToMainUI();
    // Drops the play held in memory, so the reopened level must learn from what was stored that
    // its free undo is spent.
    LevelPlayModel::Reset();

    std::shared_ptr<GameUI> again = Open(PLAIN_LEVEL);
    EXPECT_EQ(UndoLabel(*again), "40");
    EXPECT_FALSE(UndoEnabled(*again)) << "removals of an earlier opening are not undone";
    again->BackToGame(GameModel::BACK_GAME_RESTART);
    Tick();
    // The restart opens a new form without returning it, so it is fetched as the current view. The
    // cast gives null for any other kind of view, and the assertion then stops the test before it
    // is used.
    auto restarted = std::dynamic_pointer_cast<GameUI>(UIManager::GetCurrentNormalView());
    ASSERT_TRUE(restarted);
    EXPECT_EQ(UndoLabel(*restarted), "FREE");
}

}  // namespace
