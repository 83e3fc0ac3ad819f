// Relaxed mode on the game form: no clock and no bomb danger, switching in the middle of a
// level, the level keeping its mode when reopened, and the win counted in the statistics
// with the play clock's seconds, pauses left out.
#include "board/BoardFixture.h"

#include "board/GameModel.h"
#include "board/PlayClock.h"
#include "board/TextTimer.h"
#include "platform/sdk/AppEventsService.h"
#include "platform/widgets/Text.h"
#include "progress/LevelPlayModel.h"
#include "progress/StatsModel.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"
#include "ui/UIManager.h"
#include "util/AppHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int TIMED_LEVEL = 2;  // 6 x 4, 110 seconds
constexpr int BOMB_LEVEL = 5;   // 6 x 4, 100 seconds, a bomb

// Stands in for the forms the game opens, so no player is needed. The revive opener only counts.
// The pause opener keeps the callback in `pause`, and a test ends the pause by calling it with a
// result code. The win opener keeps the seconds it is given in `winTime`, which stays -1 until a
// win form is asked for.
class GameUIRelaxedTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        AppEventsService::Shutdown();
        AppEventsService::Init({});
        GameUI::openRebornUI = [this](GameUI::ResultCallback, const std::string&) { ++revives; };
        GameUI::openPauseUI = [this](GameUI::ResultCallback cb) -> std::shared_ptr<UIBase> {
            pause = std::move(cb);
            return nullptr;
        };
        GameUI::openGuideUI = [](Node*, std::function<void()>, const std::string&) {};
        GameUI::openWinForm = [this](int, int time) { winTime = time; };
        UIManager::SetLobbyViewCreator([] {});
    }
    void TearDown() override {
        AppEventsService::Shutdown();
        BoardFixture::TearDown();
    }

    static std::string TimeLabel(const GameUI& form) {
        return AppHelper::GetTheChildComponent<Text>(form.root.Get(), "TopArea/Time/Text")->text;
    }
    // What the pause form's switch sends.
    static void SwitchTheLevel(bool relaxed) {
        MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::RELAXED_CHANGED, relaxed);
    }
    // The timer counts in ten-thousandths of a second, and the cast drops the fraction: 1,005,000
    // gives 100. Tests read this while relaxed, when the label shows a fixed text.
    static int SecondsLeft(const GameUI& form) { return static_cast<int>(form.textTimer->getTime() / 10000.0f); }

    int revives = 0;
    int winTime = -1;
    GameUI::ResultCallback pause;
};

// The run must outlast the level's 100 seconds, and a removal comes first because a timed level's
// countdown would start there. Without it, an unlost level would prove nothing.
TEST_F(GameUIRelaxedTest, ARelaxedLevelShowsNoClockDealsNoBombAndIsNeverLostToTime) {
    LevelPlayModel::SetRelaxedSwitch(true);
    std::shared_ptr<GameUI> form = Open(BOMB_LEVEL);
    EXPECT_TRUE(form->relaxed);
    EXPECT_EQ(TimeLabel(*form), GameUI::RELAXED_CLOCK_TEXT);
    EXPECT_FALSE(form->bombItem) << "no bomb on a fresh relaxed deal";
    RemoveAPair(*form);
    RunFor(150.0f, 0.25f);
    EXPECT_EQ(TimeLabel(*form), GameUI::RELAXED_CLOCK_TEXT);
    EXPECT_EQ(revives, 0);
    // The margin is a little over one frame of 0.25 seconds.
    EXPECT_NEAR(form->playClock->seconds, 150.0f, 0.3f) << "the play clock runs from the first removal";

    TapOn(form, "PauseBtn");
    EXPECT_EQ(log.Count(LogLevel::Info, R"("mode":"relaxed")"), 1) << "the level's events say how it is played";
}

TEST_F(GameUIRelaxedTest, SwitchingInTheMiddleHoldsTheCountdownAndGoesOnWithTheSecondsLeft) {
    std::shared_ptr<GameUI> form = Open(TIMED_LEVEL);
    RemoveAPair(*form);
    // Leaves 110 - 9.5 = 100.5 seconds, which shows as 01:40. Half a second from the next change,
    // a frame more or less cannot alter the label.
    RunFor(9.5f);
    ASSERT_EQ(TimeLabel(*form), "01:40");

    SwitchTheLevel(true);
    EXPECT_EQ(TimeLabel(*form), GameUI::RELAXED_CLOCK_TEXT);
    RunFor(30.0f, 0.25f);
    EXPECT_EQ(SecondsLeft(*form), 100) << "held";
    EXPECT_EQ(Saved().levelRemainTime, 100) << "stored as it was held";
    EXPECT_TRUE(LevelPlayModel::Current().relaxed);

    SwitchTheLevel(false);
    EXPECT_EQ(TimeLabel(*form), "01:40");
    // From about 100.5 seconds one more second leaves 99.5, shown as 01:39. Had the 30 relaxed
    // seconds counted, the label would be far lower.
    RunFor(1.0f);
    EXPECT_EQ(TimeLabel(*form), "01:39") << "running again";
    EXPECT_FALSE(LevelPlayModel::RelaxedSwitch()) << "the game form leaves the player's switch alone";
}

TEST_F(GameUIRelaxedTest, ABombOnTheBoardNeitherCountsNorShowsWhileRelaxed) {
    std::shared_ptr<GameUI> form = Open(BOMB_LEVEL);
    Item* bomb = form->bombItem.Get();
    ASSERT_NE(bomb, nullptr);
    RunFor(5.0f);
    SwitchTheLevel(true);
    const float held = bomb->nowSec;
    EXPECT_FALSE(AppHelper::FindTheChild(bomb->node(), "BombBadge")->activeSelf());
    // With the 5 seconds before the switch this makes 65, well past the bomb's 40, so a bomb still
    // counting would have offered a revive.
    RunFor(60.0f, 0.25f);
    EXPECT_FLOAT_EQ(bomb->nowSec, held);
    EXPECT_EQ(revives, 0);

    SwitchTheLevel(false);
    EXPECT_TRUE(AppHelper::FindTheChild(bomb->node(), "BombBadge")->activeSelf());
    RunFor(2.0f);
    EXPECT_LT(bomb->nowSec, held - 1.5f) << "counting again";
}

TEST_F(GameUIRelaxedTest, AReopenedLevelKeepsItsModeAndARestartTakesTheSwitch) {
    std::shared_ptr<GameUI> form = Open(TIMED_LEVEL);
    RemoveAPair(*form);
    form->SetLevelRelaxed(true);  // as autoplay does: the level alone
    form->BackToMainUI();
    EXPECT_FALSE(LevelPlayModel::RelaxedSwitch());

    LevelPlayModel::Reset();  // a new process reads the store
    std::shared_ptr<GameUI> again = Open(TIMED_LEVEL);
    EXPECT_TRUE(again->relaxed);
    EXPECT_EQ(TimeLabel(*again), GameUI::RELAXED_CLOCK_TEXT);

    // The switch is still off while the level in progress is stored as relaxed, so the new form's
    // mode shows which of the two a restart follows.
    again->BackToGame(GameModel::BACK_GAME_RESTART);
    Tick();
    // The restart opens another form, and `again` still points to the old one, so the new form is
    // fetched from the UI manager after a frame.
    auto restarted = std::dynamic_pointer_cast<GameUI>(UIManager::GetCurrentNormalView());
    ASSERT_TRUE(restarted);
    EXPECT_FALSE(restarted->relaxed) << "a fresh deal is played as the switch says";
}

TEST_F(GameUIRelaxedTest, ARelaxedWinTakesThePlayClocksSecondsWithoutPausesAndPaysNoTimeGold) {
    LevelPlayModel::SetRelaxedSwitch(true);
    std::shared_ptr<GameUI> form = Open(1);
    RemoveAPair(*form);
    TapOn(form, "PauseBtn");
    RunFor(20.0f, 0.25f);
    pause(GameModel::BACK_GAME_CONTIUE);
    // The second runs before each removal, so the 12 pairs of the 24 tiles have 11 seconds between
    // them. The first pair, removed above, started the clock. Counting the pause's 20 seconds
    // would give about 31, outside the range checked below.
    while (!form->win) {
        RunFor(1.0f);
        RemoveAPair(*form);
    }
    // Gives the win form time to open; until then `winTime` is -1 and the next check fails.
    RunFor(4.0f);
    ASSERT_GE(winTime, 10);
    EXPECT_LE(winTime, 13) << "eleven seconds between twelve removals, the pause left out";
    const PlayerStats stats = StatsModel::Load();
    EXPECT_EQ(stats.won, 1);
    EXPECT_EQ(stats.pairsRemoved, 12);
    // The statistics must hold the very number the win form was given, filed under the board's
    // size. `at` throws if that size has no entry.
    EXPECT_EQ(stats.bestRelaxed.at("6x4"), winTime);
    EXPECT_TRUE(stats.bestTimed.empty());
    ASSERT_TRUE(StatsModel::lastWin);
    EXPECT_TRUE(StatsModel::lastWin->relaxed);
    EXPECT_TRUE(StatsModel::lastWin->newBest) << "the first win of a size is a best";
}

}  // namespace
