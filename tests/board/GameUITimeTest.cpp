// The level countdown, the game over and every result code, the way back to the menu and the
// resume, the bomb tile's countdown, digits and fill, the bomb spotlight and the gold count-up,
// with the revive, pause, lose and spotlight forms answered by the test.
#include "board/BoardFixture.h"

#include "board/GameModel.h"
#include "board/TextTimer.h"
#include "config/Strings.h"
#include "platform/engine/Random.h"
#include "platform/sdk/AppEventsService.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "screens/GameManager.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"
#include "ui/UIManager.h"
#include "util/AppHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// The forms opened by the game are replaced with counters and stored callbacks. A test plays until
// a form is asked for, checks the counter, then answers by calling `revive` or `pause` with a
// result code, as the real form would on a button press. Nothing answers by itself, so the game
// stays in the waiting state as long as the test needs.
class GameUITimeTest : public BoardFixture {
protected:
    // Long waits run in coarse frames: the countdowns count frame time, whatever its size.
    static constexpr float COARSE = 0.25f;

    void SetUp() override {
        BoardFixture::SetUp();
        AppEventsService::Shutdown();
        AppEventsService::Init({});
        Tick();
        // The forms hold their callback, as a form that shows would, until the test answers.
        GameUI::openRebornUI = [this](GameUI::ResultCallback cb, const std::string& reason) {
            ++revives, revive = std::move(cb), reviveReason = reason;
        };
        GameUI::openPauseUI = [this](GameUI::ResultCallback cb) -> std::shared_ptr<UIBase> {
            ++pauses, pause = std::move(cb);
            // A real object is handed back, not null, so that a test can see the game close the
            // pause form on its own.
            pauseForm = std::make_shared<PauseStandIn>();
            return pauseForm;
        };
        GameUI::openLoseUI = [this](const std::string& reason) { ++losses, loseReason = reason; };
        // The callback is dropped, so a spotlight is only recorded and never reported as finished.
        GameUI::openGuideUI = [this](Node* node, std::function<void()>, const std::string& tip) {
            guided.push_back({node, tip});
        };
        UIManager::SetLobbyViewCreator([this] { ++menus; });
    }
    void TearDown() override {
        AppEventsService::Shutdown();
        BoardFixture::TearDown();
    }

    static std::string Label(const GameUI& form, const char* path) {
        return AppHelper::GetTheChildComponent<Text>(form.root.Get(), path)->text;
    }
    static std::string TimeLabel(const GameUI& form) { return Label(form, "TopArea/Time/Text"); }


    // Counts its closes, as the pause form would close.
    struct PauseStandIn : UIBase {
        int closes = 0;
        void Close() override { ++closes; }
    };

    int revives = 0;
    std::string reviveReason;
    std::string loseReason;
    std::shared_ptr<PauseStandIn> pauseForm;
    int pauses = 0;
    int losses = 0;
    int menus = 0;
    GameUI::ResultCallback revive;
    GameUI::ResultCallback pause;
    // The nodes belong to the form that was open at the time; they are only compared, not
    // followed, since they may outlive that form.
    std::vector<std::pair<Node*, std::string>> guided;
};

TEST_F(GameUITimeTest, TheCountdownStandsStillUntilTheFirstRemoval) {
    std::shared_ptr<GameUI> form = Open(2);
    EXPECT_EQ(TimeLabel(*form), "01:50");
    RunFor(5.0f);
    EXPECT_EQ(TimeLabel(*form), "01:50");
    EXPECT_FALSE(form->IsTiming);
    RemoveAPair(*form);
    EXPECT_TRUE(form->IsTiming);
    // 109.5 seconds are left, and the label drops the fraction: 01:49.
    RunFor(0.5f);
    EXPECT_EQ(TimeLabel(*form), "01:49");
}

TEST_F(GameUITimeTest, PausingBeforeTheFirstRemovalAndContinuingStartsTheCountdown) {
    std::shared_ptr<GameUI> form = Open(2);
    TapOn(form, "PauseBtn");
    ASSERT_EQ(pauses, 1);
    EXPECT_EQ(log.Count(LogLevel::Info, R"("name":"gamepause")"), 1);
    RunFor(3.0f);
    EXPECT_EQ(TimeLabel(*form), "01:50") << "held while the pause form shows";
    // Continuing starts the countdown although no pair has been removed, so a pause is a second
    // way to start it.
    pause(GameModel::BACK_GAME_CONTIUE);
    EXPECT_TRUE(form->IsTiming);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no interstitial after the pause")) << "one was asked for";
    RunFor(0.5f);
    EXPECT_EQ(TimeLabel(*form), "01:49");
}

// Play writes the level in progress at once but leaves the disk's sync to the checkpoints:
// the pause syncs what the removal wrote.
TEST_F(GameUITimeTest, ARemovalIsWrittenAtOnceAndSyncedWhenThePlayerPauses) {
    std::shared_ptr<GameUI> form = Open(2);
    // Recording starts after the opening, so the writes and syncs of the deal itself are not
    // counted.
    RecordWrites();
    RemoveAPair(*form);
    RunFor(3.0f);
    EXPECT_FALSE(writes.empty());
    EXPECT_EQ(syncs, 0);
    TapOn(form, "PauseBtn");
    EXPECT_EQ(syncs, 1);
}

TEST_F(GameUITimeTest, ALevelLeftWith73Point6SecondsLeftResumesAt73Or74) {
    std::shared_ptr<GameUI> form = Open(2);
    // Starts the countdown without a removal, so exactly the time run below comes off the 110
    // seconds.
    form->StartTiming(true);
    RunFor(110.0f - 73.6f, 0.05f);
    // The margin is just over one frame of 0.05 seconds.
    ASSERT_NEAR(form->textTimer->getTime() / 10000.0f, 73.6f, 0.06f);
    TapOn(form, "PauseBtn");
    pause(GameModel::BACK_GAME_CLOSE);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Saved().level, 2) << "the level in progress stays";

    std::shared_ptr<GameUI> again = Open(2);
    // The record keeps whole seconds, so 73.6 may come back as either neighbour.
    EXPECT_TRUE(TimeLabel(*again) == "01:13" || TimeLabel(*again) == "01:14") << TimeLabel(*again);
    EXPECT_FALSE(again->IsTiming);
}

TEST_F(GameUITimeTest, ARunOutCountdownOffersAReviveOfTwoMinutesThatThePauseHolds) {
    std::shared_ptr<GameUI> form = Open(2);
    RemoveAPair(*form);
    RunFor(110.0f, COARSE);
    ASSERT_EQ(revives, 1);
    EXPECT_EQ(Strings::Get(reviveReason), "Time is up!");
    EXPECT_FALSE(form->IsTiming);
    // Level 0 in the record means that no level is in progress.
    EXPECT_EQ(Saved().level, 0) << "the level in progress is forgotten";
    EXPECT_TRUE(Saved().itemTypeList.empty());

    const int stars = form->_score;
    // Without stars, the comparison with the saved record after the revive would hold for an empty
    // record too.
    ASSERT_GT(stars, 0);
    // The loss erased the level in progress, so the revive has to write it again in full: level,
    // stars, time and cells.
    revive(GameModel::BACK_GAME_ADDTIME);
    EXPECT_TRUE(form->IsTiming);
    Tick();
    EXPECT_EQ(TimeLabel(*form), "02:00");
    EXPECT_EQ(Saved().level, 2);
    EXPECT_EQ(Saved().star, stars);
    EXPECT_GE(Saved().levelRemainTime, 119);
    // The saved cells include the empty ring around the board: 6 x 4 tiles make 8 x 6 = 48
    // entries.
    EXPECT_EQ(Saved().itemTypeList.size(), static_cast<size_t>((form->row + 2) * (form->col + 2)));

    TapOn(form, "PauseBtn");
    RunFor(5.0f, COARSE);
    EXPECT_EQ(TimeLabel(*form), "02:00") << "a pause after the revive holds it";
}

TEST_F(GameUITimeTest, OnTheFirstLevelTheFreeHintsStopWhenTheTimeRunsOut) {
    std::shared_ptr<GameUI> form = Open(1);
    RemoveAPair(*form);
    RunFor(120.5f, COARSE);
    ASSERT_EQ(revives, 1);
    const std::string prompt = R"("name":"clicktool","parameters":{"name":"prompt"})";
    // Counted only once the revive offer is up, so hints given during play do not matter; the
    // number must not grow from here.
    const int prompts = log.Count(LogLevel::Info, prompt);
    RunFor(7.0f, COARSE);
    EXPECT_EQ(log.Count(LogLevel::Info, prompt), prompts) << "no free hint under the revive offer";
}

// Calls `BackToGame` directly with each code on a newly opened level 1 and compares the traces it
// leaves: lose forms, menu openings and whether another form has become the current view. The last
// code is one the game does not know, and must change nothing beyond a line in the log.
TEST_F(GameUITimeTest, EachResultCodeDoesItsOwnThing) {
    struct Case {
        const char* code;
        int losses;
        int menus;
        bool newForm;
    };
    const Case cases[] = {
        {GameModel::BACK_GAME_FAIL, 1, 0, false},
        {GameModel::BACK_GAME_CLOSE, 0, 1, false},
        {GameModel::BACK_GAME_RESTART, 0, 0, true},
        {"Contiue", 0, 0, false},
    };
    for (const Case& c : cases) {
        losses = menus = 0;
        std::shared_ptr<GameUI> form = Open(1);
        const auto dealt = Types(*form);
        // The free hints must be running beforehand, or finding them stopped after going home
        // would prove nothing.
        ASSERT_TRUE(form->coroutine);
        form->BackToGame(c.code);
        Tick();
        EXPECT_EQ(losses, c.losses) << c.code;
        EXPECT_EQ(menus, c.menus) << c.code;
        EXPECT_FALSE(form->IsTiming) << c.code;
        EXPECT_EQ(UIManager::GetCurrentNormalView() != form, c.newForm) << c.code;
        if (c.newForm) {
            EXPECT_EQ(Saved().level, 1) << "a fresh record for the fresh deal";
            EXPECT_NE(Types(*std::static_pointer_cast<GameUI>(UIManager::GetCurrentNormalView())), dealt);
        }
        if (c.menus) {
            EXPECT_FALSE(form->coroutine) << "going home stops the free hints";
            EXPECT_TRUE(GameManager::Instance()->showInterstitial) << "the next level owes an interstitial";
            // The interstitial owed by going home is carried in a flag on the game manager, and
            // opening a level clears it.
            Open(1);
            EXPECT_FALSE(GameManager::Instance()->showInterstitial) << "opening the next level pays it";
        }
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no such result code \"Contiue\"; ignored"));
}

TEST_F(GameUITimeTest, TheBombCountsFromTheOpeningWithTwoDigitsBelowTenSecondsAndAShrinkingFill) {
    std::shared_ptr<GameUI> form = Open(5);
    Item* bomb = form->bombItem.Get();
    ASSERT_NE(bomb, nullptr);
    const Text* digits = AppHelper::GetTheChildComponent<Text>(bomb->node(), "BombText");
    const Image* fill = bomb->progress.Get();
    ASSERT_NE(fill, nullptr);
    struct Moment {
        float at;  // seconds since the opening
        const char* digits;
    };
    // The moments lie on half seconds, clear of each change of digit. The bomb has 40 seconds: at
    // 29.5 there are 10.5 left and no digits, at 30.5 there are 9.5 left, shown as 09, and at 35.5
    // there are 4.5 left, shown as 04. The fill is the share left, so 0.75 at 10 seconds.
    const Moment moments[] = {{0.5f, ""}, {10.0f, ""}, {29.5f, ""}, {30.5f, "09"}, {35.5f, "04"}};
    float now = 0.0f;
    for (const Moment& m : moments) {
        // The moments count from the opening, so only the difference from the last one is run.
        RunFor(m.at - now);
        now = m.at;
        EXPECT_EQ(digits->text, m.digits) << m.at;
        EXPECT_NEAR(fill->fillAmount(), (40.0f - m.at) / 40.0f, 0.002f) << m.at;
    }
    EXPECT_FALSE(form->IsTiming) << "the level countdown waits for the first removal; the bomb does not";
    // 4.5 seconds are left; the margin allows for whole seconds and for a save that lags behind.
    EXPECT_NEAR(Saved().bobmTime, 4, 1) << "its seconds are saved as they go";
}

// The digits must be readable: nothing on the board, the tile's own picture included, is
// drawn over them.
TEST_F(GameUITimeTest, TheBombsDigitsAreDrawnOverThePictureAndTheNeighbouringTiles) {
    std::shared_ptr<GameUI> form = Open(5);
    Item* bomb = form->bombItem.Get();
    ASSERT_NE(bomb, nullptr);
    const Text* digits = AppHelper::GetTheChildComponent<Text>(bomb->node(), "BombText");
    RunFor(30.5f);
    ASSERT_EQ(digits->text, "09");

    // Transforms two opposite corners and sorts them, so a mirrored item still gets a positive
    // size. The result is exact only for items that are not rotated.
    const auto screenRect = [](const DrawItem& item) {
        const Vector3 a = item.localToWorld.MultiplyPoint({item.rect.x, item.rect.y, 0.0f});
        const Vector3 b = item.localToWorld.MultiplyPoint({item.rect.xMax(), item.rect.yMax(), 0.0f});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    // The list is in drawing order: whatever follows the digits is painted over them.
    DrawList list;
    list.Rebuild();
    const auto& items = list.items();
    const auto drawn = std::find_if(items.begin(), items.end(), [&](const DrawItem& item) { return item.graphic == digits; });
    ASSERT_NE(drawn, items.end());
    const Rect label = screenRect(*drawn);
    bool pictureBefore = false;
    for (auto item = items.begin(); item != drawn; ++item) pictureBefore |= item->graphic == bomb->image.Get();
    EXPECT_TRUE(pictureBefore) << "the tile's picture is drawn first";
    for (auto item = std::next(drawn); item != items.end(); ++item) {
        Node* node = item->graphic->node();
        // Only the board's own nodes count; the rest of the screen may lie on top.
        if (!node->IsChildOf(form->itemContent.Get())) continue;
        const Rect over = screenRect(*item);
        // Edges that merely touch do not overlap: spans 0 to 10 and 10 to 20 fail the strict
        // comparison.
        const bool overlaps = over.x < label.xMax() && label.x < over.xMax() && over.y < label.yMax() && label.y < over.yMax();
        EXPECT_FALSE(overlaps) << node->Path() << " is drawn over the bomb's digits";
    }
}

TEST_F(GameUITimeTest, ABombRunningOutUnderThePauseFormEndsTheLevelAndBecomesAPlainTile) {
    std::shared_ptr<GameUI> form = Open(5);
    Item* bomb = form->bombItem.Get();
    TapOn(form, "PauseBtn");
    ASSERT_EQ(pauses, 1);
    // The pause holds the level countdown but not the bomb. After 39.5 seconds it still has half a
    // second, and the next 0.75 take it past 40.
    RunFor(39.5f, COARSE);
    EXPECT_EQ(revives, 0);
    RunFor(0.75f, COARSE);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(Strings::Get(reviveReason), "The bomb went off!") << "the clock still shows time left";
    EXPECT_EQ(pauseForm->closes, 1) << "no pause form stays over the revive offer and its clock";
    EXPECT_FALSE(bomb->isBomb);
    EXPECT_FALSE(bomb->node()->Find("Bg/Bomb")->activeSelf());
    EXPECT_FALSE(bomb->node()->Find("BombBadge")->activeSelf()) << "its digits go with it";
    EXPECT_TRUE(bomb->hasItem) << "it stays on the board";
    EXPECT_EQ(Saved().level, 0);

    // Lost and shown the lose form, the level is not lost again.
    revive(GameModel::BACK_GAME_FAIL);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(Strings::Get(loseReason), "The bomb went off!");
    // Tries both ways to lose again: a countdown with one second left, and the time-out message
    // sent directly. Neither may bring a second revive offer.
    form->textTimer->setTimeBySeconds(1);
    form->StartTiming(true);
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::TIME_OUT);
    RunFor(2.0f);
    EXPECT_EQ(revives, 1);
}

TEST_F(GameUITimeTest, ABombRemovedWithItsPartnerStaysHarmlessAfterReopening) {
    std::shared_ptr<GameUI> form = Open(5);
    Item* bomb = form->bombItem.Get();
    ASSERT_NE(bomb, nullptr);
    // Its right-hand neighbour (the bomb is never in the last column) is made its partner.
    Item* partner = form->itemList[bomb->pos->x][bomb->pos->y + 1];
    partner->SetItemType(form->galleryId, bomb->itemType);
    // The partner's picture was changed from outside, so the form has to look for its linkable
    // pairs again.
    form->CheckHaveCanLink();
    RunFor(5.0f);
    TapOn(bomb->node());
    TapOn(partner->node());
    ASSERT_FALSE(bomb->hasItem);
    // With the 5 seconds before the removal this makes 45, more than the bomb's 40.
    RunFor(40.0f, COARSE);
    EXPECT_EQ(revives, 0);
    const int frozen = Saved().bobmTime;

    std::shared_ptr<GameUI> again = Open(5);
    ASSERT_TRUE(again->bombItem) << "the snapshot still marks the cell";
    EXPECT_FALSE(again->bombItem->node()->activeSelf());
    // The record still holds the bomb's remaining seconds, at most 40, so 45 would set off a bomb
    // that resumed counting.
    RunFor(45.0f, COARSE);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(Saved().bobmTime, frozen);
}

// Going to the background may be the last the game hears before it is ended: the level in
// progress keeps the seconds on screen, not the last even step the countdown saved.
TEST_F(GameUITimeTest, GoingToTheBackgroundStoresTheSecondsShown) {
    std::shared_ptr<GameUI> form = Open(5);
    RemoveAPair(*form);
    RunFor(0.5f);
    const auto secondsLeft = [&form] { return static_cast<int>(std::floor(form->textTimer->getTime() / 10000.0f)); };
    // Runs until the seconds left fall one below the saved ones, for example 97 shown with 98
    // saved. Only then can the test tell a fresh save from the old one. The limit of 200 frames
    // keeps a countdown that stands still from looping forever.
    for (int frames = 0; secondsLeft() == Saved().levelRemainTime && frames < 200; ++frames) Tick();
    ASSERT_EQ(secondsLeft(), Saved().levelRemainTime - 1) << "the countdown saves in steps of two";
    const int bombShown = static_cast<int>(std::floor(form->bombItem->nowSec));

    engine.SetApplicationPaused(true);
    // Loads the record from the store again, so the checks see what was written and not what was
    // merely in memory.
    SaveModel::DeSerialize();
    EXPECT_EQ(Saved().levelRemainTime, secondsLeft());
    EXPECT_EQ(Saved().bobmTime, bombShown);
}

TEST_F(GameUITimeTest, TheBombSpotlightShowsOncePerPlayer) {
    // Level 1 has no bomb, so opening it must not use up the player's one spotlight.
    Open(1);
    EXPECT_TRUE(guided.empty());
    std::shared_ptr<GameUI> first = Open(5);
    ASSERT_EQ(guided.size(), 1u);
    EXPECT_EQ(guided[0].first, first->bombItem->node());
    EXPECT_EQ(Strings::Get(guided[0].second), "Get bomb card of connecting to avoid exploading or you will fail!");
    SaveModel::DeSerialize();
    EXPECT_TRUE(SaveModel::GetPlayer().bobmGuide) << "stored";
    Open(5);
    Open(9);
    EXPECT_EQ(guided.size(), 1u);
}

// The spotlight not seen yet (its flag is written after the board; a kill in between, or a
// level played relaxed, leaves it unseen) on a reopened level whose bomb went with its
// partner: nothing is left to spotlight, and the empty cell must stay empty and harmless.
TEST_F(GameUITimeTest, AReopenedLevelWhoseBombIsGoneHasNoSpotlight) {
    // Marks the spotlight as seen for the first opening, which serves only to get a saved board
    // with a bomb to edit.
    SaveModel::GetPlayer().bobmGuide = true;
    Open(5);
    std::vector<int>& cells = Saved().itemTypeList;
    // The bomb's place is an index into the flat list of cells, ring included.
    const size_t bomb = static_cast<size_t>(Saved().bobmPos);
    ASSERT_LT(bomb, cells.size());
    size_t partner = 0;
    while (partner < cells.size() && (partner == bomb || cells[partner] != cells[bomb])) ++partner;
    ASSERT_LT(partner, cells.size());
    // -1 marks an empty cell. Bomb and partner go together, as a removal would leave them, while
    // the record still names the bomb's place.
    cells[partner] = cells[bomb] = -1;
    SaveModel::GetPlayer().bobmGuide = false;
    guided.clear();

    std::shared_ptr<GameUI> form = Open(5);
    EXPECT_TRUE(guided.empty());
    EXPECT_FALSE(SaveModel::GetPlayer().bobmGuide) << "kept for the next bomb";
    ASSERT_TRUE(form->bombItem);
    EXPECT_FALSE(form->bombItem->node()->activeSelf());
}

TEST_F(GameUITimeTest, CreditedGoldCountsUpOnTheLabel) {
    std::shared_ptr<GameUI> form = Open(2);
    const Text* label = AppHelper::GetTheChildComponent<Text>(form->root.Get(), "TopArea/Gold/Text");
    // 30 gold: old + 1 at once, then 29 steps 3/29 s apart; 120 gold: steps of 2, 3/118 s apart.
    struct Case {
        int added;
        int step;
        float interval;
    };
    const Case cases[] = {{30, 1, 3.0f / 29.0f}, {120, 2, 3.0f / 118.0f}};
    for (const Case& c : cases) {
        const int old = SaveModel::GetPlayer().gold;
        SaveModel::AddGold(c.added, false);
        MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_RES, c.added);
        EXPECT_EQ(label->text, std::to_string(old + c.step)) << c.added;
        // Every change of the label and when it came, in frames of a tenth of a step.
        const float dt = c.interval / 10.0f;
        std::vector<std::pair<float, std::string>> changes;
        std::string shown = label->text;
        // Four seconds outlast both cases: 29 steps of 3/29 take 3 seconds, and 59 steps of 3/118
        // take 1.5.
        for (float t = dt; t < 4.0f; t += dt) {
            Tick(1, dt);
            if (label->text == shown) continue;
            shown = label->text;
            changes.push_back({t, shown});
        }
        // The first step is already on the label before the loop, hence one less: 30 / 1 - 1 = 29
        // and 120 / 2 - 1 = 59.
        ASSERT_EQ(static_cast<int>(changes.size()), c.added / c.step - 1) << c.added;
        float previous = 0.0f;
        for (size_t k = 0; k < changes.size(); ++k) {
            // The first change recorded is the second step, so k = 0 expects old + 2 steps: 4 more
            // than before when 120 are added.
            EXPECT_EQ(changes[k].second, std::to_string(old + c.step * static_cast<int>(k + 2))) << c.added;
            // A change is only seen at the end of a frame, so its time may be off by one frame, a
            // tenth of the interval.
            EXPECT_NEAR(changes[k].first - previous, c.interval, dt * 1.01f) << c.added << " step " << k;
            previous = changes[k].first;
        }
    }
    SaveModel::GetPlayer().gold = 5;
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_RES);
    EXPECT_EQ(label->text, "5") << "without an amount, only the label";
    // The message also refreshes the hint's price, which 5 gold cannot pay.
    EXPECT_EQ(AppHelper::GetTheChildComponent<Text>(form->root.Get(), "HintBtn/Text")->color, GameUI::PRICE_TOO_DEAR);
}

}  // namespace
