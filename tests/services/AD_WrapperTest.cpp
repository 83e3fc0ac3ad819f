// The ad facade over the stand-ins: the gate of every operation, the interstitial count,
// the service's start with its requests, rewarded ads paying only at their full length, the
// first-install event, the fake loading panel, and the overlay holding game time and taps.
#include "ServicesFixture.h"

#include "platform/engine/Time.h"
#include "platform/sdk/AppAnalyticsService.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/Image.h"
#include "services/FakeLoading.h"

#include <cmath>
#include <fstream>
#include <functional>

namespace {

// Runs the ad facade over simulated services: a test starts them, moves time on with Seconds or
// Frames, and reads the result from the log, the overlay node, the facade's counter and the
// analytics file. An ad has to be loaded before it can show, which is why tests wait after
// starting and after closing one. While an overlay is open game time stands still, so it has to be
// closed before the game can go on. Settings are changed before the start, while the remote
// switches can be flipped at any point after it.
class AD_WrapperTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // An answer to the consent question is stored beforehand, so the services start without
        // waiting for one.
        PlayerPrefs::SetInt("GDPRConsent", 1);
    }
    // Starts the services and waits until the first interstitial and rewarded ads are loaded.
    void StartLoaded() {
        Start();
        Seconds(3.0);
        ASSERT_TRUE(Wrapper().adsInitialized);
        ASSERT_TRUE(Controller().IsRewardedAdAvailable());
    }
    // Waits out the overlay's close delay and taps its close button.
    void CloseOverlayAfter(double seconds) {
        Seconds(seconds);
        // Leaves the helper before a missing overlay is dereferenced on the next line.
        ASSERT_NE(Overlay(), nullptr);
        TapOn(Overlay()->Find("Close"));
        Frames(1);
    }
    // Adds one for each line of the event file that holds the event's name. With no file yet, the
    // first read fails and the count is 0.
    int FirstInstallEvents() const {
        std::ifstream file(AppAnalyticsService::EventFilePath());
        int count = 0;
        for (std::string line; std::getline(file, line);) count += line.find("App_First_Install") != std::string::npos;
        return count;
    }
};

TEST_F(AD_WrapperTest, InitialisationRequestsAnInterstitialARewardedAndTheStartUpAppOpenAd) {
    Start();
    Seconds(3.0);
    EXPECT_TRUE(Wrapper().adsInitialized);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Request Interstitial"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Request_rewardedAd"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Requesting App Open ad."));
    // The log lines above show that requests were made; these checks show that the ads really
    // arrived.
    EXPECT_NE(Controller().interstitialAd, nullptr);
    EXPECT_TRUE(Controller().IsAppOpenAdAvailable());
}

// Each gated operation with the device offline or its switch off does nothing at all.
struct GateCase {
    const char* name;
    // A pointer to member, so that one test body can flip the switch of whichever format it is
    // given.
    bool RemoteConfigHandler::*format;
    // Gets the test's paid flag by reference. The two rewarded formats hand on a callback that
    // sets it; the others ignore it.
    std::function<void(AD_Wrapper&, bool& paid)> call;
    const char* requestLog;  // what an open gate leads to
};

// The expected text is whatever the format logs once its gate lets the call through: a count, a
// show or a request. For the rewarded interstitial it is the message that none is ready, which is
// proof enough that the call got past the gate.
const GateCase GATES[] = {
    {"Interstitial", &RemoteConfigHandler::InterstitialAd, [](AD_Wrapper& w, bool&) { w.ShowInterstitial(); },
     "Interstitial Call Count: 1"},
    {"Rewarded", &RemoteConfigHandler::RewardedAd, [](AD_Wrapper& w, bool& paid) { w.ShowRewarded([&paid] { paid = true; }); },
     "Ads: showing rewarded"},
    {"RewardedInterstitial", &RemoteConfigHandler::RewardedInterstitialAd,
     [](AD_Wrapper& w, bool& paid) { w.ShowRewardedInterstitial([&paid] { paid = true; }); },
     "Rewarded interstitial ad is not ready yet."},
    {"Banner", &RemoteConfigHandler::BannerAd, [](AD_Wrapper& w, bool&) { w.ShowBanner(AdPosition::Bottom, AdSize::Banner()); },
     "Requesting Banner ad."},
    {"Mrec", &RemoteConfigHandler::MRECAd, [](AD_Wrapper& w, bool&) { w.ShowMREC(AdPosition::Center); }, "Requesting MREC ad."},
    {"AppOpen", &RemoteConfigHandler::AppOpenAd, [](AD_Wrapper& w, bool&) { w.ShowAppOpen(); }, "Ads: showing appOpen"},
};

class AD_WrapperGateTest : public AD_WrapperTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AD_WrapperGateTest, AClosedGateDropsTheRequestAndAnOpenOneHandsItOn) {
    const GateCase& gate = GetParam();
    StartLoaded();
    bool paid = false;
    // One condition is closed in each round, so either of them alone must be enough to stop the
    // call.
    for (const bool offline : {true, false}) {
        SetOnline(!offline);
        Switches().*gate.format = offline;  // offline with the switch on, then online with it off
        gate.call(Wrapper(), paid);
        // Long enough for a request that slipped through to load and show, not just to be logged.
        Seconds(2.0);
        EXPECT_FALSE(log.Contains(LogLevel::Info, gate.requestLog)) << (offline ? "offline" : "switch off");
        EXPECT_EQ(Overlay(), nullptr);
    }
    EXPECT_EQ(Wrapper().interstitialCallCount, 0);
    // The last round left the device online, so turning the switch on is all it takes to open the
    // gate.
    Switches().*gate.format = true;
    gate.call(Wrapper(), paid);
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, gate.requestLog));
    // Two frames after the call a rewarded ad may be showing, but it has not run its length, so
    // nothing is paid yet.
    EXPECT_FALSE(paid);
}

// The gate's name becomes part of the test's name, so names must be unique and made of characters
// that GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Formats, AD_WrapperGateTest, ::testing::ValuesIn(GATES),
                         [](const ::testing::TestParamInfo<GateCase>& test) { return std::string(test.param.name); });

TEST_F(AD_WrapperTest, ARewardedAdPaysOnlyOnceItHasRunItsFullLengthAndIsReloadedAfterClosing) {
    // Set before the services start. Six seconds leave room to close the ad at three, before its
    // reward is due.
    settings.ads.rewardedSeconds = 6.0;
    StartLoaded();
    int paid = 0;
    Wrapper().ShowRewarded([&paid] { ++paid; });
    CloseOverlayAfter(3.0);  // closed early: nothing
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Rewarded ad closed."));
    Seconds(2.0);
    ASSERT_TRUE(Controller().IsRewardedAdAvailable()) << "reloaded after closing";

    Wrapper().ShowRewarded([&paid] { ++paid; });
    // Just past the six seconds, with the overlay still open: the reward comes from reaching the
    // full length, not from closing.
    Seconds(6.1);
    EXPECT_EQ(paid, 1) << "paid when the full length is reached";
    CloseOverlayAfter(1.0);
    // Closing a finished ad must not pay a second time.
    EXPECT_EQ(paid, 1);
}

TEST_F(AD_WrapperTest, WhileTheOverlayIsOpenGameTimeStandsAndTapsNeverReachTheGame) {
    StartLoaded();
    Node* game = Node::Create("Game");
    game->AddComponent<Canvas>();
    game->AddComponent<GraphicRaycaster>();
    Node* play = Node::Create("Play", game);
    // Large enough for the tap at 540, 1200 to land on it once the overlay is gone. That last tap
    // shows that the earlier count of 0 was the overlay's doing and not a miss.
    play->transform()->SetSizeDelta({1080, 1920});
    play->AddComponent<Image>();
    int taps = 0;
    play->AddComponent<Button>()->onClick.AddListener([&taps] { ++taps; });
    Frames(1);

    // Read before the ad is shown, because game time must stand from that call on. With a time
    // scale of 0 nothing is added, so the later comparison can be exact.
    const double before = Time::time;
    Wrapper().ShowInterstitial();
    Frames(1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f);
    TapAt(540, 400);
    TapAt(540, 1200);
    Seconds(3.0);
    EXPECT_EQ(Time::time, before);  // held from the show on
    EXPECT_EQ(taps, 0);

    // No further wait is needed: the three seconds above already outlast the delay of the close
    // button.
    CloseOverlayAfter(0.0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    TapAt(540, 1200);
    EXPECT_EQ(taps, 1);
}

TEST_F(AD_WrapperTest, TheInterstitialCountGrowsWithEveryRequestThatPassesAndIsLogged) {
    StartLoaded();
    Wrapper().ShowInterstitial();
    CloseOverlayAfter(2.5);
    Wrapper().ShowInterstitial();  // the next one is still loading: counted, nothing shown
    // Counts calls that pass the gate, not ads shown: two calls make 2, although just the first
    // opened an overlay.
    EXPECT_EQ(Wrapper().interstitialCallCount, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Interstitial Call Count: 2"));
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AD_WrapperTest, TheFirstInstallEventIsSentAtTheFirstCloseOfTheStartUpAppOpenAdOnly) {
    Start();
    Seconds(3.0);
    // Loading the app-open ad sends nothing; the event has to wait until the ad has been shown and
    // closed.
    EXPECT_EQ(FirstInstallEvents(), 0);
    Wrapper().ShowAppOpen();
    CloseOverlayAfter(2.5);
    Frames(2);
    EXPECT_EQ(FirstInstallEvents(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstTimeUser", 0), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Firebase Initialized"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Requesting Banner ad."));

    // A later install step (another start-up) finds the key and sends nothing.
    Wrapper().LoadFirebase();
    EXPECT_EQ(FirstInstallEvents(), 1);
}

TEST_F(AD_WrapperTest, WithoutShowAppOpenNoAppOpenAdIsRequestedAndNothingIsSent) {
    settings.showAppOpen = false;
    Start();
    Seconds(3.0);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Requesting App Open ad."));
    Wrapper().ShowAppOpen();  // nothing loaded: the banner instead
    Seconds(2.0);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_NE(Root("AdBanner"), nullptr);
    // The event hangs on the close of an app-open ad, so a start without one leaves it unsent.
    EXPECT_EQ(FirstInstallEvents(), 0);
}

TEST_F(AD_WrapperTest, TheFakeLoadingPanelFillsForFiveSecondsThenRequestsAnInterstitialAndHidesTheMrec) {
    StartLoaded();
    Wrapper().ShowMREC(AdPosition::Center);
    // Gives the MREC time to load, since the test needs it on screen before it can show that the
    // panel's end hides it.
    Seconds(1.5);
    ASSERT_TRUE(Controller().IsMrecOnScreen());
    Node* panel = Wrapper().FakeLoading.Get();
    ASSERT_NE(panel, nullptr);
    auto* loading = panel->GetComponent<FakeLoading>();
    int actions = 0;
    loading->Action.AddListener([&actions] { ++actions; });

    Wrapper().ShowFakeLoading(true);
    Frames(1);
    EXPECT_TRUE(panel->activeInHierarchy());
    Seconds(2.5);
    // About 2.5 of the five seconds have passed, so the bar is half full. The tolerance takes up
    // the extra frame run above.
    EXPECT_NEAR(loading->fillSlider->fillAmount(), 0.5f, 0.02f);
    // The interstitial is requested when the bar ends, not when the panel opens.
    EXPECT_EQ(Wrapper().interstitialCallCount, 0);
    // Together with the 2.5 seconds before, this makes 5.1, just past the end of the bar.
    Seconds(2.6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(loading->fillSlider->fillAmount(), 1.0f);
    EXPECT_EQ(Wrapper().interstitialCallCount, 1);
    EXPECT_EQ(actions, 1);
    // Hiding the MREC and opening the overlay are checked a little later than the panel's own end,
    // so they get two frames.
    Frames(2);
    EXPECT_FALSE(Controller().IsMrecOnScreen());
    EXPECT_NE(Overlay(), nullptr);

    // Shown again without an interstitial: the bar starts from empty.
    CloseOverlayAfter(2.5);
    Wrapper().ShowFakeLoading(false);
    Frames(1);
    EXPECT_LT(loading->fillSlider->fillAmount(), 0.05f);
    Seconds(5.5);
    // The count stays at 1 because this run was started with false, while the listener is still
    // called, for the second time.
    EXPECT_EQ(Wrapper().interstitialCallCount, 1);
    EXPECT_EQ(actions, 2);
}

TEST_F(AD_WrapperTest, AFrameThatFillsTheBarAHairBeforeItsTimeStillEndsTheFakeLoading) {
    StartLoaded();
    Node* panel = Wrapper().FakeLoading.Get();
    ASSERT_NE(panel, nullptr);
    Wrapper().ShowFakeLoading(false);
    // 4.99999986 s: short of the five seconds, yet the bar's progress rounds to full.
    for (const float dt : {2.5f, std::nextafter(2.5f, 0.0f), 1e-7f}) engine.Tick(dt);
    // 4.99999986 / 5 is 0.999999972, which is nearer to 1 than to the next float below it,
    // 0.99999994. The fill is therefore exactly 1 while the elapsed time is still short of five
    // seconds.
    EXPECT_EQ(panel->GetComponent<FakeLoading>()->fillSlider->fillAmount(), 1.0f);
    // The panel must close within these frames even though the bar has no further to go.
    Frames(2);
    EXPECT_FALSE(panel->activeSelf()) << "a full bar left the panel over the level for good";
}

TEST_F(AD_WrapperTest, TheServiceNodeIsMadeOnceAndOutlivesASceneChange) {
    Start();
    // The scene's setup is empty, so a service node found after the change must have come through
    // from before.
    engine.RegisterScene("Next", [] {});
    EXPECT_EQ(ServiceObjects::Create(), services);
    engine.LoadScene("Next");
    Frames(1);
    EXPECT_NE(AD_Wrapper::instance.Get(), nullptr);
    EXPECT_EQ(ServiceObjects::Create(), services);

    // A copy of the node placed by a scene finds the facade registered and goes.
    AD_Wrapper* first = AD_Wrapper::instance.Get();
    Node* copy = Node::Create("Copy");
    copy->AddComponent<AD_Wrapper>();
    // Gives the copy a frame in which to find the registered facade and remove its own node.
    Frames(1);
    EXPECT_EQ(Root("Copy"), nullptr);
    // The copy's coming and going must neither replace nor clear the registered facade.
    EXPECT_EQ(AD_Wrapper::instance.Get(), first);
}

}  // namespace
