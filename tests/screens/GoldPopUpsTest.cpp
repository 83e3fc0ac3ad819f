// The gold pop-ups as the save model opens them: the gold-gain pop-up with its amount and
// turning rays, closed by a tap anywhere; the gold-shortage pop-up with the configured
// advertisement gold, paid only by a rewarded advertisement watched to the end (never when
// closed early or offline), with the gold-gain pop-up and the counter's refresh.
#include "PopUpFormsFixture.h"

#include "config/JsonExtention.h"
#include "platform/sdk/AdOverlay.h"
#include "screens/GetGoldUI.h"
#include "screens/GoldNotEnoughUI.h"
#include "ui/UIMaskMgr.h"

#include <vector>

namespace {

using GoldPopUpsTest = PopUpFormsFixture;

// Opens the gold pop-ups, some through SaveModel and some by their own Create, and then checks the
// pop-up stack, labels, mask and balance. The player starts with 300 gold, which the expected sums
// build on. The advertisement's reward is read from the configuration here, so the tests follow
// whatever amount is set there. For a reward the order matters: the services are started, the
// advertisement button is tapped, the full length runs, and the credit is checked before the
// overlay is closed.
int AdGold() { return JsonExtention::GetInt(Config::Instance()->commonNode(), "adGold"); }

TEST_F(GoldPopUpsTest, ACreditWithTheAnimationShowsItsAmountEvenWhenItIsZero) {
    struct Credit {
        int value;
        const char* shown;
        int balance;
    };
    // Zero is the edge case: the pop-up must still open, with "x0", while the balance stays at
    // 300. The second row gives "x50" and 300 + 50 = 350.
    for (const Credit& credit : {Credit{0, "x0", 300}, Credit{50, "x50", 350}}) {
        SCOPED_TRACE(credit.value);
        SaveModel::GetPlayer().gold = 300;
        SaveModel::AddGold(credit.value, true);
        auto popUp = TopPopUp<GetGoldUI>();
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(TextOf(popUp, "Value"), credit.shown);
        EXPECT_EQ(SaveModel::GetPlayer().gold, credit.balance);
        EXPECT_TRUE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf()) << "the pop-up comes in over its mask";
        TapOnView(popUp);
        EXPECT_TRUE(PopUpStack().empty());
        // A closed form leaves the stack at once, but its view goes only at the end of the frame,
        // so a frame runs before the next credit opens another.
        Tick();
    }
    SaveModel::AddGold(70, false);
    EXPECT_TRUE(PopUpStack().empty()) << "a credit without the animation opens nothing";
}

// A turn of three seconds is 120 degrees a second. After 0.75 s the angle is 90, and after 2.25 s
// it is 270. At 3.75 s the rays are 0.75 s into their second turn, so it is 90 again. The last 30
// s are ten whole turns and must leave the angle where it was. The tolerance of one degree allows
// 1/120 s of drift.
TEST_F(GoldPopUpsTest, TheRaysTurnOnceEveryThreeSecondsForAsLongAsThePopUpShows) {
    auto popUp = GetGoldUI::Create(25);
    Node* rays = AppHelper::FindTheChild(popUp->root.Get(), "Bg");
    ASSERT_NE(rays, nullptr);
    auto angle = [&] { return rays->transform()->localEulerAngles().z; };
    TickSeconds(0.75f);
    EXPECT_NEAR(angle(), 90.0f, 1.0f);
    TickSeconds(1.5f);
    EXPECT_NEAR(angle(), 270.0f, 1.0f);
    TickSeconds(1.5f);
    EXPECT_NEAR(angle(), 90.0f, 1.0f) << "each turn starts again from 0";
    TickSeconds(30.0f);
    EXPECT_NEAR(angle(), 90.0f, 1.0f) << "at constant speed, forever";
}

TEST_F(GoldPopUpsTest, ATapAnywhereOnTheGoldGainPopUpClosesIt) {
    auto popUp = GetGoldUI::Create(10);
    Tick();
    // A raw screen point is pressed instead of a named node, so the test fails if only some inner
    // part of the pop-up takes the tap.
    const float corner = 40.0f;
    events->PushPointer(PointerAction::Down, corner, corner);
    events->PushPointer(PointerAction::Up, corner, corner);
    Tick();
    EXPECT_TRUE(PopUpStack().empty());
    EXPECT_FALSE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf());
    Tick();
    EXPECT_FALSE(popUp->root) << "the view is gone at the end of the frame";
}

// The limit is inclusive: with 99 gold a price of 99 passes and 100 fails. The second argument
// decides only whether a failed check opens the pop-up. Checking takes no gold, so the balance is
// still 99 at the end.
TEST_F(GoldPopUpsTest, TooLittleGoldOpensTheShortagePopUpOnlyWhenATipIsWanted) {
    SaveModel::GetPlayer().gold = 99;
    EXPECT_FALSE(SaveModel::CheckGold(100, false));
    EXPECT_TRUE(PopUpStack().empty());
    EXPECT_TRUE(SaveModel::CheckGold(99, true));
    EXPECT_TRUE(PopUpStack().empty());

    EXPECT_FALSE(SaveModel::CheckGold(100, true));
    auto shortage = TopPopUp<GoldNotEnoughUI>();
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->gold, AdGold());
    EXPECT_EQ(TextOf(shortage, "AdBtn/Text"), "+" + std::to_string(AdGold()));
    EXPECT_EQ(TextOf(shortage, "TitleText"), "GOLD SHORTAGE");
    EXPECT_EQ(TextOf(shortage, "HintText"), "Do you need more gold coins!");
    EXPECT_EQ(SaveModel::GetPlayer().gold, 99);
}

TEST_F(GoldPopUpsTest, ClosingTheShortagePopUpPaysNothing) {
    // Listens from before the pop-up opens, so the empty list at the end covers its whole life.
    RefreshListener refreshes;
    auto shortage = GoldNotEnoughUI::Create();
    TapOn(shortage, "CloseBtn");
    EXPECT_TRUE(PopUpStack().empty());
    EXPECT_EQ(SaveModel::GetPlayer().gold, 300);
    EXPECT_TRUE(refreshes.amounts.empty());
}

TEST_F(GoldPopUpsTest, TheAdvertisementWatchedToTheEndPaysWithTheGoldGainPopUpAndRefreshesTheCounter) {
    StartAds();
    RefreshListener refreshes;
    // 1000 is more than the 300 the player has, so the shortage pop-up opens the way it does in
    // play.
    ASSERT_FALSE(SaveModel::CheckGold(1000, true));
    auto shortage = TopPopUp<GoldNotEnoughUI>();
    ASSERT_NE(shortage, nullptr);
    TapOn(shortage, "AdBtn");
    ASSERT_NE(ShownAdOverlay(), nullptr);
    // Runs a tenth of a second past the full length, so the result does not hang on how the frames
    // add up. The overlay is still open afterwards, so the checks that follow show that the reward
    // does not wait for the player to close it.
    TickSeconds(rewardedSeconds + 0.1f);

    EXPECT_EQ(SaveModel::GetPlayer().gold, 300 + AdGold());
    EXPECT_EQ(refreshes.amounts, std::vector<int>{AdGold()});
    ASSERT_EQ(PopUpStack().size(), 1u) << "the shortage pop-up closed";
    auto gain = TopPopUp<GetGoldUI>();
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(TextOf(gain, "Value"), "x" + std::to_string(AdGold()));

    ASSERT_NE(ShownAdOverlay(), nullptr) << "the player closes the advertisement";
    TapOn(ShownAdOverlay()->Find(AdOverlay::CLOSE));
    Tick();
    EXPECT_EQ(ShownAdOverlay(), nullptr);
    EXPECT_TRUE(gain->IsShowing()) << "and finds the gold-gain pop-up over the screen";
    EXPECT_TRUE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf());
    EXPECT_EQ(SaveModel::GetPlayer().gold, 300 + AdGold()) << "paid once";
}

TEST_F(GoldPopUpsTest, NoAdvertisementWatchedToTheEndPaysNothingAndThePopUpStays) {
    struct Case {
        const char* name;
        bool online;
        float watchedSeconds;  // before the close button is tapped; 0: no advertisement shows
    };
    StartAds();
    for (const Case& c : {Case{"offline", false, 0.0f}, Case{"closed early", true, 3.0f}}) {
        SCOPED_TRACE(c.name);
        RefreshListener refreshes;
        SetOnline(c.online);
        auto shortage = GoldNotEnoughUI::Create();
        TapOn(shortage, "AdBtn");
        // Offline no overlay opens, so there would be no close button to find and ShownAdOverlay()
        // would give null.
        if (c.watchedSeconds > 0.0f) {
            TickSeconds(c.watchedSeconds);
            TapOn(ShownAdOverlay()->Find(AdOverlay::CLOSE));
        }
        // Leaves time for a late reward to arrive before the balance is checked.
        TickSeconds(1.0f);
        EXPECT_EQ(ShownAdOverlay(), nullptr);
        EXPECT_EQ(SaveModel::GetPlayer().gold, 300);
        EXPECT_TRUE(refreshes.amounts.empty());
        // Compares the form objects, so a shortage pop-up that closed and was replaced by a new
        // one would fail.
        EXPECT_EQ(TopPopUp<GoldNotEnoughUI>(), shortage);
        EXPECT_TRUE(shortage->IsShowing());
        // The failed advertisement leaves the pop-up open, so it is closed by hand to give the
        // next case an empty stack.
        shortage->Close();
        Tick();
    }
}

}  // namespace
