// The level result screens: the win form's gold for stars and time, paid at once and once
// more by a watched advertisement, its rate prompt and lucky reward; the weighted gift of the
// lucky reward; the revive offer's draining heart and its answers; the lose form.
#include "PopUpFormsFixture.h"

#include "board/GameModel.h"
#include "board/GameUI.h"
#include "board/Item.h"
#include "platform/engine/Application.h"
#include "platform/json/JsonParser.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AppEventsService.h"
#include "platform/widgets/Image.h"
#include "screens/GameManager.h"
#include "screens/GetGoldUI.h"
#include "screens/LoseUI.h"
#include "screens/RebornUI.h"
#include "screens/SurpriseRewardUI.h"
#include "screens/WinUI.h"
#include "services/FBstatistics.h"
#include "ui/UIMaskMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Stands in for "nothing opened": it is set as the last opened URL, so a different value
// afterwards shows that a page was opened since.
constexpr const char* NO_URL = "about:none";

class ResultScreensTest : public PopUpFormsFixture {
protected:
    // The base class must run first, because it loads the configuration and the new player record
    // that the forms read. That record starts with 300 gold, the base of the totals below.
    void SetUp() override {
        PopUpFormsFixture::SetUp();
        FBstatistics::Instance()->Init();
        Tick();
        PlayerPrefs::SetInt(GameUI::THEME_KEY, 1);
        Application::OpenURL(NO_URL);
    }

    // The parameters of every analytics event of that name, in order.
    static std::vector<std::map<std::string, std::string>> Events(const std::string& name) {
        // The log is read afresh on each call, one JSON object to a line, so the result covers
        // what was written up to now. With no file to open the loop does not run and the list is
        // empty.
        std::vector<std::map<std::string, std::string>> found;
        std::ifstream file(AppEventsService::EventFilePath());
        for (std::string line; std::getline(file, line);) {
            JsonResult<JsonNodePtr> parsed = JsonParser::Parse(line);
            // The order of these checks matters: the parsed value may be touched only after Ok(),
            // and "name" read only once it is known to exist. Lines that fail a check are skipped,
            // not reported.
            if (!parsed.Ok() || !parsed.value->Get("name") || parsed.value->Get("name")->AsString() != name) continue;
            std::map<std::string, std::string> parameters;
            // Values are compared as text, which is why the tests expect "20" and not 20.
            for (const auto& [key, value] : parsed.value->Get("parameters")->Members()) parameters[key] = value->AsString();
            found.push_back(parameters);
        }
        return found;
    }
    static bool RatePromptOpened() { return Application::lastOpenedUrl() != NO_URL; }
    // Gives false for a form without a view, for a path that is not found and for a node hidden
    // through one of its parents.
    static bool Shown(const std::shared_ptr<UIBase>& form, const std::string& path) {
        const Node* node = form->root ? AppHelper::FindTheChild(form->root.Get(), path) : nullptr;
        return node && node->activeInHierarchy();
    }
    // A won level as the game form reports it, over the cleared board: the record has gone
    // on to the next level.
    std::shared_ptr<WinUI> Win(int clearedLevel, int stars, int seconds) {
        // Only the first win of a test needs a game form beneath it; later calls find one on the
        // stack and reuse it. The level is set before Create(), so the board belongs to the
        // cleared level.
        if (UIManager::_StaNormalUIForms.empty()) {
            SaveModel::GetPlayer().level = clearedLevel;
            GameUI::Create();
        }
        // The record must move on before the win form opens, since the form names the level before
        // the recorded one: Win(7, ...) records 8 and the title reads "level 7".
        SaveModel::GetPlayer().level = clearedLevel + 1;
        return WinUI::Create(stars, seconds);
    }
    // Needs StartAds() first, which sets rewardedSeconds, and an advertisement already on screen.
    // The extra tenth of a second carries the clock past the end before the close button is
    // tapped. A failed ASSERT here leaves only this helper, and the calling test runs on.
    void WatchTheAdvertisementToTheEnd() {
        ASSERT_NE(ShownAdOverlay(), nullptr);
        TickSeconds(rewardedSeconds + 0.1f);
        TapOn(ShownAdOverlay()->Find(AdOverlay::CLOSE));
        Tick();
    }
    // Walks the whole of itemList, not just rows and columns from 1, so a full board counts row *
    // col only while the cells outside that range hold no item.
    static int Tiles(const GameUI& level) {
        int standing = 0;
        for (const auto& cells : level.itemList) {
            for (const Item* cell : cells) standing += cell->hasItem ? 1 : 0;
        }
        return standing;
    }
    // Closes from the top down. The loop ends only because each Close() takes its form off the
    // stack at once, without waiting for a tick.
    static void CloseEveryPopUp() {
        while (!PopUpStack().empty()) PopUpStack().back()->Close();
    }
};

// Each part is rounded down before the two are added: 20 stars give 20 / 3 = 6 and 45 seconds give
// 45 / 6 = 7, together 13. With 2 stars and 5 seconds both parts round to 0, and the form still
// opens and pays nothing.
TEST_F(ResultScreensTest, TheWinFormShowsAndPaysAThirdOfTheStarsAndASixthOfTheSecondsAtOnce) {
    struct Case {
        int stars;
        int seconds;
        const char* starGold;
        const char* timeGold;
        const char* adGold;
        int paid;
    };
    for (const Case& c : {Case{20, 45, "+6", "+7", "13", 13}, Case{2, 5, "+0", "+0", "0", 0}}) {
        SCOPED_TRACE(c.stars);
        // Put back to 300 each round, so that the second case is not measured on top of the first
        // one's pay.
        SaveModel::GetPlayer().gold = 300;
        auto win = Win(7, c.stars, c.seconds);
        EXPECT_EQ(TextOf(win, "TitleText"), "YOU WIN\xEF\xBC\x81");
        EXPECT_EQ(TextOf(win, "CheckPointText"), "level 7");
        EXPECT_EQ(TextOf(win, "StarBg/StarValue"), std::to_string(c.stars));
        EXPECT_EQ(TextOf(win, "StarBg/GoldValue"), c.starGold);
        EXPECT_EQ(TextOf(win, "TimeBg/TimeValue"), std::to_string(c.seconds) + "s");
        EXPECT_EQ(TextOf(win, "TimeBg/GoldValue"), c.timeGold);
        EXPECT_EQ(TextOf(win, "AdBtn/Text"), c.adGold);
        EXPECT_EQ(TextOf(win, "ReStartBtn/Text"), "CONTINUE");
        EXPECT_EQ(SaveModel::GetPlayer().gold, 300 + c.paid);
        EXPECT_EQ(PopUpStack().size(), 1u) << "no gold pop-up for the win's own gold";
        EXPECT_TRUE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf()) << "the win form comes in over its mask";
        EXPECT_FALSE(RatePromptOpened());
        win->Close();
        Tick();
    }
    // One event for each of the two wins, in order. It names the cleared level, not the one the
    // record has moved on to.
    const auto levels = Events("gamelevel");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], (std::map<std::string, std::string>{
                             {"name", "level7"}, {"ispassed", "true"}, {"getstars", "20"}, {"lefttime", "45"}, {"getcoins", "13"}}));
}

TEST_F(ResultScreensTest, TheAdvertisementWatchedToTheEndPaysTheWinsGoldOnceMoreAndHidesItsButton) {
    StartAds();
    RefreshListener refreshes;
    auto win = Win(7, 20, 45);
    // The wait before the tap is what the "gameend" event reports: 2.1 seconds are logged as "2".
    TickSeconds(2.1f);
    TapOn(win, "AdBtn");
    WatchTheAdvertisementToTheEnd();
    // 300 at the start, 13 when the form opened and 13 again for the advertisement.
    EXPECT_EQ(SaveModel::GetPlayer().gold, 326);
    // The listener notes -1 for a refresh that carries no amount, as the opening sends; the
    // advertisement's refresh carries its 13.
    EXPECT_EQ(refreshes.amounts, (std::vector<int>{-1, 13})) << "the opening's credit shown at once, the doubling counted up";
    auto gain = TopPopUp<GetGoldUI>();
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(TextOf(gain, "Value"), "x13");
    // The gold pop-up lies over the win form and has to be dismissed before the win form is on top
    // again.
    TapOnView(gain);
    Tick();
    EXPECT_EQ(TopPopUp<WinUI>(), win);
    EXPECT_FALSE(Shown(win, "AdBtn")) << "the button is gone, also from the view rebuilt under the gold pop-up";
    EXPECT_EQ(Events("gameend"), (std::vector<std::map<std::string, std::string>>{{{"action", "whatad"}, {"time", "2"}}}));
}

TEST_F(ResultScreensTest, OfflineNoResultScreensAdvertisementPaysAndTheReviveCountdownRunsOnToFail) {
    StartAds();
    // Goes offline only after StartAds() has a rewarded advertisement loaded, so the lost
    // connection alone explains why none is shown.
    SetOnline(false);
    RefreshListener refreshes;
    std::vector<std::string> notices;
    AD_Wrapper::showNotice = [&notices](const std::string& text) { notices.push_back(text); };
    auto win = Win(7, 20, 45);
    TapOn(win, "AdBtn");
    EXPECT_EQ(ShownAdOverlay(), nullptr);
    EXPECT_TRUE(Shown(win, "AdBtn"));
    win->Close();
    auto lose = LoseUI::Create(GameUI::TIME_UP_TEXT);
    TapOn(lose, "AdBtn");
    EXPECT_EQ(ShownAdOverlay(), nullptr);
    EXPECT_TRUE(Shown(lose, "AdBtn"));
    lose->Close();

    std::vector<std::string> answers;
    auto reborn = RebornUI::Create([&answers](const std::string& code) { answers.push_back(code); }, GameUI::TIME_UP_TEXT);
    // The refused tap must not stop the countdown: nothing is answered 4.5 seconds later, and by
    // 5.5 seconds the offer has answered fail, as if the button had not been touched.
    TapOn(reborn, "AdRebornBtn");
    TickSeconds(4.5f);
    EXPECT_TRUE(answers.empty());
    TickSeconds(1.0f);
    EXPECT_EQ(answers, std::vector<std::string>{GameModel::BACK_GAME_FAIL});
    EXPECT_EQ(SaveModel::GetPlayer().gold, 313) << "only the win's own gold";
    // Three notices for three taps: the win form, the lose form and the revive offer.
    EXPECT_EQ(notices, std::vector<std::string>(3, "No connection. Try again later.")) << "each button told the player why";
    EXPECT_EQ(refreshes.amounts, std::vector<int>{-1}) << "the win's own gold, shown at once";
}

TEST_F(ResultScreensTest, OnlineWithNoVideoLoadedYetARewardButtonSaysSoAndTheNextTapShowsTheOneAskedFor) {
    StartAds();
    std::vector<std::string> notices;
    AD_Wrapper::showNotice = [&notices](const std::string& text) { notices.push_back(text); };
    auto win = Win(7, 20, 45);
    TickSeconds(2.1f);
    TapOn(win, "AdBtn");
    // Uses up the advertisement that StartAds() waited for, so the next one has to load first.
    WatchTheAdvertisementToTheEnd();
    TapOnView(TopPopUp<GetGoldUI>());
    Tick();
    win->Close();
    Tick();
    EXPECT_TRUE(notices.empty());

    // The next rewarded advertisement is still loading.
    auto lose = LoseUI::Create(GameUI::TIME_UP_TEXT);
    TapOn(lose, "AdBtn");
    EXPECT_EQ(ShownAdOverlay(), nullptr);
    EXPECT_EQ(notices, std::vector<std::string>{"No video available right now. Try again later."});
    // Long enough for the next advertisement to load. The refused tap left the button in place, so
    // the same form can be tapped again, and no second notice follows.
    TickSeconds(1.5f);
    TapOn(lose, "AdBtn");
    EXPECT_NE(ShownAdOverlay(), nullptr) << "loaded meanwhile";
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ResultScreensTest, ContinueFiveSecondsLaterOpensTheNextLevelAndLogsTheTimeShown) {
    auto win = Win(1, 30, 60);
    // 5.2 seconds on screen are logged as "5", with the action "close" where the advertisement
    // button logs "whatad".
    TickSeconds(5.2f);
    TapOn(win, "ReStartBtn");
    Tick();
    EXPECT_TRUE(PopUpStack().empty());
    ASSERT_FALSE(UIManager::_StaNormalUIForms.empty());
    auto game = std::dynamic_pointer_cast<GameUI>(UIManager::_StaNormalUIForms.back());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(TextOf(game, "TopArea/Level/Text"), "2");
    EXPECT_EQ(Events("gameend"), (std::vector<std::map<std::string, std::string>>{{{"action", "close"}, {"time", "5"}}}));
}

TEST_F(ResultScreensTest, TheRatePromptOpensAfterLevelFourOnlyAlsoWithTheLuckyReward) {
    StartAds();  // with the device's runtime, whose rating prompt opens the store page
    struct Case {
        int cleared;
        int gameNum;
        bool prompt;
        bool lucky;
    };
    // The second row has both at once: level 4 brings the prompt and a count of 3 the lucky
    // reward. A count of 0 brings no lucky reward, although 0 also divides by three.
    for (const Case& c : {Case{4, 0, true, false}, Case{4, 3, true, true}, Case{3, 0, false, false}, Case{5, 0, false, false}}) {
        SCOPED_TRACE(c.cleared);
        // Clears the mark left by the round before; otherwise the prompt opened for level 4 would
        // still count for level 3.
        Application::OpenURL(NO_URL);
        GameManager::Instance()->gameNum = c.gameNum;
        Win(c.cleared, 9, 9);
        EXPECT_EQ(RatePromptOpened(), c.prompt);
        EXPECT_EQ(TopPopUp<SurpriseRewardUI>() != nullptr, c.lucky);
        CloseEveryPopUp();
        Tick();
    }
}

TEST_F(ResultScreensTest, TheLuckyRewardComesOnEveryThirdWinOfARun) {
    std::vector<int> offered;
    for (int won = 1; won <= 9; ++won) {
        // Win() opens the form directly and does not count the win, so the test does. The expected
        // 3, 6 and 9 rely on the counter starting at 0.
        GameManager::Instance()->gameNum += 1;  // as the game form counts a cleared board
        Win(10, 9, 9);
        if (auto lucky = TopPopUp<SurpriseRewardUI>()) {
            offered.push_back(won);
            EXPECT_EQ(TextOf(lucky, "TitleText"), "Lucky Reward");
            EXPECT_EQ(TextOf(lucky, "HintText"), "Pick you daily gift!");
        }
        CloseEveryPopUp();
        Tick();
    }
    EXPECT_EQ(offered, (std::vector<int>{3, 6, 9}));
}

TEST_F(ResultScreensTest, TheGiftIsDrawnByWeightInTableOrder) {
    // Each row is gold, then weight. The running totals are 70, 95 and 100, and the prize is the
    // first row whose total reaches the draw: 70 still gives 10 gold, 71 gives 50 and 96 gives
    // 200.
    const std::vector<LuckyReward> table = {{10, 70}, {50, 25}, {200, 5}};
    for (const auto& [r, gold] : std::vector<std::pair<int, int>>{{1, 10}, {70, 10}, {71, 50}, {95, 50}, {96, 200}, {100, 200}}) {
        const LuckyReward* prize = SurpriseRewardUI::PrizeFor(table, r);
        ASSERT_NE(prize, nullptr) << r;
        EXPECT_EQ(prize->gold, gold) << r;
    }
    // A draw above the total weight, or any draw from an empty table, finds no row and gives null,
    // which callers must expect.
    EXPECT_EQ(SurpriseRewardUI::PrizeFor(table, 101), nullptr);
    EXPECT_EQ(SurpriseRewardUI::PrizeFor({}, 1), nullptr);
}

TEST_F(ResultScreensTest, AnyGiftPaysItsPrizeWithTheGoldPopUpAndATableWithNoWeightPaysNothing) {
    RefreshListener refreshes;
    auto lucky = SurpriseRewardUI::Create();
    EXPECT_EQ(lucky->luckyRewards.size(), 4u) << "the packaged table";
    // A total weight of 1, all on the first row, makes the random draw certain: whichever gift is
    // tapped pays 75, and the row of weight 0 can never be drawn.
    lucky->luckyRewards = {{75, 1}, {500, 0}};
    TapOn(lucky, "Gift2");
    EXPECT_EQ(SaveModel::GetPlayer().gold, 375);
    EXPECT_EQ(refreshes.amounts.back(), 75);
    ASSERT_NE(TopPopUp<GetGoldUI>(), nullptr);
    EXPECT_EQ(TextOf(TopPopUp<GetGoldUI>(), "Value"), "x75");
    EXPECT_FALSE(lucky->IsShowing());
    CloseEveryPopUp();
    Tick();

    for (const std::vector<LuckyReward>& table : {std::vector<LuckyReward>{}, std::vector<LuckyReward>{{100, 0}, {200, 0}}}) {
        // Drops the 75 recorded above, so that an empty list means this table sent no refresh.
        refreshes.amounts.clear();
        auto empty = SurpriseRewardUI::Create();
        empty->luckyRewards = table;
        for (const char* gift : {"Gift1", "Gift2", "Gift3"}) TapOn(empty, gift);
        EXPECT_EQ(SaveModel::GetPlayer().gold, 375);
        EXPECT_TRUE(refreshes.amounts.empty());
        EXPECT_EQ(TopPopUp<SurpriseRewardUI>(), empty) << "the form stays";
        empty->Close();
        Tick();
    }
}

TEST_F(ResultScreensTest, TheReviveHeartDrainsOverFiveSecondsAndThenTheOfferAnswersFail) {
    std::vector<std::string> answers;
    auto reborn = RebornUI::Create([&answers](const std::string& code) { answers.push_back(code); }, GameUI::TIME_UP_TEXT);
    EXPECT_EQ(TextOf(reborn, "TitleText"), "RESURRECTION");
    EXPECT_EQ(TextOf(reborn, "HintText"), "Time is up!");
    EXPECT_EQ(TextOf(reborn, "CloseBtn/Text"), "No thank you");
    EXPECT_EQ(TextOf(reborn, "AdRebornBtn/Text"), "Free");
    ASSERT_TRUE(reborn->heart);
    EXPECT_NEAR(reborn->heart->fillAmount(), 1.0f, 0.001f);
    EXPECT_TRUE(reborn->startTiming);
    // The heart follows the time left out of five seconds: 2.5 seconds leave half, 4.95 leave
    // about 0.01, and the next 0.1 passes the end and triggers the answer.
    TickSeconds(2.5f);
    EXPECT_NEAR(reborn->heart->fillAmount(), 0.5f, 0.01f);
    TickSeconds(2.45f);
    EXPECT_LT(reborn->heart->fillAmount(), 0.02f);
    EXPECT_TRUE(answers.empty());
    TickSeconds(0.1f);
    EXPECT_EQ(answers, std::vector<std::string>{GameModel::BACK_GAME_FAIL});
    EXPECT_TRUE(PopUpStack().empty());
    TickSeconds(1.0f);
    EXPECT_EQ(answers.size(), 1u) << "answered once";

    answers.clear();
    auto declined = RebornUI::Create([&answers](const std::string& code) { answers.push_back(code); }, GameUI::TIME_UP_TEXT);
    TapOn(declined, "CloseBtn");
    // Runs past the five seconds to show that declining also ends the countdown; otherwise a
    // second fail would be added to the list.
    TickSeconds(6.0f);
    EXPECT_EQ(answers, std::vector<std::string>{GameModel::BACK_GAME_FAIL});
}

TEST_F(ResultScreensTest, TheReviveAdvertisementWatchedToTheEndAnswersAddTime) {
    StartAds();
    std::vector<std::string> answers;
    auto reborn = RebornUI::Create([&answers](const std::string& code) { answers.push_back(code); }, GameUI::TIME_UP_TEXT);
    TapOn(reborn, "AdRebornBtn");
    WatchTheAdvertisementToTheEnd();
    EXPECT_EQ(answers, std::vector<std::string>{GameModel::BACK_GAME_ADDTIME}) << "the offer held while the ad ran";
    EXPECT_TRUE(PopUpStack().empty());
    // Longer than the whole countdown, so a timer still running after the reward would add a fail
    // behind the add-time answer.
    TickSeconds(6.0f);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Events("watchad").size(), 1u);
}

TEST_F(ResultScreensTest, TheLoseFormPaysItsAdvertisementGoldStaysAndRestartsTheSameLevel) {
    StartAds();
    RefreshListener refreshes;
    // A lost level does not move the record on, so here the form shows the recorded level itself,
    // where the win form shows the one before it.
    SaveModel::GetPlayer().level = 3;
    auto lose = LoseUI::Create(GameUI::TIME_UP_TEXT);
    EXPECT_EQ(TextOf(lose, "TitleText"), "YOU LOSE!");
    EXPECT_EQ(TextOf(lose, "CheckPointText"), "level 3");
    EXPECT_EQ(TextOf(lose, "TimeOutText"), "Time is up!");
    EXPECT_EQ(TextOf(lose, "AdBtn/Text"), "120");
    EXPECT_EQ(TextOf(lose, "ReStartBtn/Text"), "RESTART");
    // Stars, time left and coins are logged as empty texts on a loss, but their keys are still
    // present.
    EXPECT_EQ(Events("gamelevel"), (std::vector<std::map<std::string, std::string>>{
                                       {{"name", "level3"}, {"ispassed", "false"}, {"getstars", ""}, {"lefttime", ""}, {"getcoins", ""}}}));

    TapOn(lose, "AdBtn");
    WatchTheAdvertisementToTheEnd();
    EXPECT_EQ(SaveModel::GetPlayer().gold, 420);
    // A single refresh of 120: opening the lose form pays nothing by itself, so 300 becomes 420
    // through the advertisement alone.
    EXPECT_EQ(refreshes.amounts, std::vector<int>{120});
    ASSERT_NE(TopPopUp<GetGoldUI>(), nullptr);
    TapOnView(TopPopUp<GetGoldUI>());
    Tick();
    EXPECT_EQ(TopPopUp<LoseUI>(), lose) << "the lose form stays";
    EXPECT_FALSE(Shown(lose, "AdBtn"));

    TapOn(lose, "ReStartBtn");
    Tick();
    EXPECT_TRUE(PopUpStack().empty());
    auto game = std::dynamic_pointer_cast<GameUI>(UIManager::_StaNormalUIForms.back());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(TextOf(game, "TopArea/Level/Text"), "3");
    EXPECT_EQ(Events("clickreplay").size(), 1u);
}

TEST_F(ResultScreensTest, HomeOnTheLoseFormGoesToTheMenuAndTheNextPlayDealsTheLevelAfresh) {
    bool menuShown = false;
    // Notes whether the pop-up stack was already empty when the menu was asked for, so a true
    // value proves both that the menu was opened and that the lose form had closed before it.
    UIManager::SetLobbyViewCreator([&] { menuShown = PopUpStack().empty(); });
    SaveModel::GetPlayer().level = 3;
    std::shared_ptr<GameUI> lost = GameUI::Create();
    Tick();
    const ItemPair pair = lost->canLinkList.at(0);
    TapOn(pair[0]->node());
    TapOn(pair[1]->node());
    // Linking one pair leaves the board two tiles short, which tells the lost board from a fresh
    // deal at the end.
    ASSERT_EQ(Tiles(*lost), lost->row * lost->col - 2);
    lost->GameOver();
    auto revive = TopPopUp<RebornUI>();
    ASSERT_NE(revive, nullptr);
    // Declining the revive offer answers fail, and the game form opens the lose form within the
    // same call, so no tick is needed before looking for it.
    TapOn(revive, "CloseBtn");
    auto lose = TopPopUp<LoseUI>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(TextOf(lose, "HomeBtn/Text"), "HOME");

    TapOn(lose, "HomeBtn");
    EXPECT_TRUE(menuShown) << "the lose form closes before the menu shows";
    Tick();
    EXPECT_FALSE(lose->root);
    EXPECT_EQ(SaveModel::GetPlayer().level, 3);
    // The level number is kept but the board is not: a full count of tiles shows that the
    // half-played board was not restored.
    std::shared_ptr<GameUI> next = GameUI::Create();
    Tick();
    EXPECT_EQ(Tiles(*next), next->row * next->col) << "a fresh deal, not the lost board";
}

}  // namespace
