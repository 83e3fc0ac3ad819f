// The statistics pop-up (what it shows, how times read, the reset that asks first, the
// menu's and the settings' ways to it), the win form's Relaxed and new-best badges, and the
// pause form's Relaxed switch reaching the level under it.
#include "screens/StatsUI.h"

#include "MenuFormsFixture.h"
#include "platform/json/JsonMapper.h"
#include "progress/LevelPlayModel.h"
#include "progress/StatsModel.h"
#include "screens/ConfirmDialogUI.h"
#include "screens/MainUI.h"
#include "screens/PauseUI.h"
#include "screens/SettingUI.h"
#include "screens/WinUI.h"
#include "ui/base/KeyValuesUpdate.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace {

// Puts statistics or a finished win in place, opens the forms that show them and checks their
// texts, badges and stored results after taps. Data enters by static state: the text under
// STATS_KEY, which the statistics form reads, and StatsModel::lastWin, which the win form takes
// and clears. Both have to be set before the form is created. Forms opened by another form are
// looked up in the manager's list of showing forms, after some ticks that let them open or close.
class StatsScreensTest : public MenuFormsFixture {
protected:
    // Writes the record as the JSON text that StatsModel::Load() reads back, so a test can start
    // from any counts without playing levels.
    static void StoreStats(const PlayerStats& stats) {
        PlayerPrefs::SetString(StatsModel::STATS_KEY, JsonMapper::ToText(stats));
    }
    // Gives null when nothing is showing and also when the last form in the list is of another
    // type, so one check on the result covers both.
    template <class T>
    static std::shared_ptr<T> TopPopUp() {
        const auto& shown = UIManager::GetCurrentShowingUIForms();
        return shown.empty() ? nullptr : std::dynamic_pointer_cast<T>(shown.back());
    }
};

TEST_F(StatsScreensTest, ShowsTheCountsTheWinRateAndTheBestTimesOfEachSizeAndMode) {
    PlayerStats stats;
    stats.played = 7;
    // Five wins out of seven played are 71.4 percent, which the form shows as "71%".
    stats.won = 5;
    stats.lost = 2;
    stats.currentStreak = 3;
    stats.bestStreak = 4;
    stats.pairsRemoved = 180;
    // 3725 seconds are 3600 + 2 * 60 + 5, shown as "1h 02m": from an hour up the seconds are left
    // out and the minutes take two digits.
    stats.playSeconds = 3725;
    // Sizes are keyed with a plain x but shown with a multiplication sign. 65 seconds read "1:05"
    // and 600 read "10:00"; a size without a time in a mode, such as 6x4 relaxed, reads "--".
    stats.bestTimed = {{"6x4", 65}, {"12x10", 600}};
    stats.bestRelaxed = {{"8x6", 9}};
    StoreStats(stats);
    auto form = StatsUI::Create();
    Tick();
    const Node* view = form->root.Get();
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"Played/Value", "7"},        {"Won/Value", "5"},          {"Lost/Value", "2"},
        {"WinRate/Value", "71%"},     {"Streak/Value", "3"},       {"BestStreak/Value", "4"},
        {"Pairs/Value", "180"},       {"PlayTime/Value", "1h 02m"}, {"Best/Size1/Name", "6 \u00D7 4"},
        {"Best/Size1/Timed", "1:05"}, {"Best/Size1/Relaxed", "--"}, {"Best/Size2/Relaxed", "0:09"},
        {"Best/Size4/Name", "12 \u00D7 10"}, {"Best/Size4/Timed", "10:00"}, {"Best/Size3/Timed", "--"},
    };
    for (const auto& [path, text] : shown) EXPECT_EQ(TextOf(view, path), text) << path;
    EXPECT_EQ(StatsUI::PlayTime(59), "0m 59s");
    // 3599 is the last value below an hour (59 * 60 + 59) and so still reads in minutes and
    // seconds.
    EXPECT_EQ(StatsUI::PlayTime(3599), "59m 59s");
}

TEST_F(StatsScreensTest, ResetAsksFirstAndOnlyAYesClearsTheStatistics) {
    PlayerStats stats;
    stats.played = 2;
    stats.won = 2;
    StoreStats(stats);
    auto form = StatsUI::Create();
    Tick();
    // The refusal has to come first: it must leave the 2 played games, which the confirmed round
    // then clears to 0. The other way round, nothing would be left to show that a refusal keeps
    // them.
    for (const bool confirm : {false, true}) {
        TapOn(form, "ResetBtn");
        Tick(30);
        auto dialog = TopPopUp<ConfirmDialogUI>();
        ASSERT_TRUE(dialog);
        TapOn(dialog, confirm ? "BtnConfirm" : "BtnClose");
        Tick(30);
        EXPECT_EQ(StatsModel::Load().played, confirm ? 0 : 2);
        // The form stayed open under the dialog, so its text must follow the stored record without
        // being created again.
        EXPECT_EQ(TextOf(form->root.Get(), "Played/Value"), confirm ? "0" : "2");
    }
    // A reset stores the text of a default record under the key instead of removing the key.
    EXPECT_EQ(PlayerPrefs::GetString(StatsModel::STATS_KEY), JsonMapper::ToText(PlayerStats{}));
}

TEST_F(StatsScreensTest, TheMenuAndTheSettingsOpenIt) {
    auto menu = MainUI::Create();
    Tick();
    TapOn(menu, "StatsBtn");
    Tick(30);
    ASSERT_TRUE(TopPopUp<StatsUI>());
    // The lookup goes by type alone, so the form opened from the menu has to be gone before the
    // settings can be shown to open one.
    TopPopUp<StatsUI>()->Close();
    Tick(30);
    auto settings = SettingUI::Create();
    Tick(30);
    TapOn(settings, "StatsBtn");
    Tick(30);
    EXPECT_TRUE(TopPopUp<StatsUI>());
}

TEST_F(StatsScreensTest, TheWinFormSaysRelaxedPaysNoTimeGoldAndSaysANewBestTime) {
    struct Case {
        std::optional<StatsModel::Win> win;
        bool relaxedBadge;
        bool bestBadge;
        int timeGold;
    };
    // All rounds create the form with the same 20 and 45. Timed wins get 7 gold for the time and a
    // relaxed one gets 0; with no recorded win the form behaves as for a timed win without a new
    // best.
    const std::vector<Case> cases = {
        {StatsModel::Win{true, 45, true}, true, true, 0},
        {StatsModel::Win{false, 45, false}, false, false, 7},
        {std::nullopt, false, false, 7},
    };
    for (const Case& c : cases) {
        // Set again in every round, because the form created next clears it, as the check further
        // down confirms.
        StatsModel::lastWin = c.win;
        auto form = WinUI::Create(20, 45);
        Tick();
        EXPECT_EQ(Shown(form->root.Get(), "ModeBadge"), c.relaxedBadge);
        EXPECT_EQ(Shown(form->root.Get(), "NewBestBadge"), c.bestBadge);
        EXPECT_EQ(form->timeAddGoldValue, c.timeGold);
        if (c.relaxedBadge) {
            EXPECT_EQ(TextOf(form->root.Get(), "ModeBadge/Text"), "Relaxed");
        }
        if (c.bestBadge) {
            EXPECT_EQ(TextOf(form->root.Get(), "NewBestBadge/Text"), "New best time!");
        }
        EXPECT_FALSE(StatsModel::lastWin) << "told once";
        form->Close();
        Tick(30);
    }
}

TEST_F(StatsScreensTest, ThePausesRelaxedSwitchSetsTheSwitchAndTellsTheLevelAtOnce) {
    // Keeps every value received instead of a flag, so a message sent twice would fail the
    // comparison with a single true.
    std::vector<bool> told;
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI,
                                  MessageCenter::DelMessageDelivery::FromCallable([&told](const KeyValuesUpdate& kv) {
                                      // The key is tested before the cast, because std::any_cast
                                      // throws when the value is of another type.
                                      if (kv.Key() == MyMessage::RELAXED_CHANGED) {
                                          told.push_back(std::any_cast<bool>(kv.Values()));
                                      }
                                  }));
    LevelPlayModel::Begin(1, false);
    auto form = PauseUI::Create([](const std::string&) {});
    Tick();
    // The switch is off to begin with, so the one tap must turn it on and send true.
    EXPECT_FALSE(Shown(form->root.Get(), "Relaxed/SwitchBtn/OnImage"));
    TapOn(form, "Relaxed/SwitchBtn");
    EXPECT_TRUE(Shown(form->root.Get(), "Relaxed/SwitchBtn/OnImage"));
    EXPECT_TRUE(LevelPlayModel::RelaxedSwitch());
    EXPECT_EQ(told, std::vector<bool>{true});
}

}  // namespace
