// The ad network controller over the stand-in ad network (and, for answers the stand-in never
// gives, a scripted one): requests on the main thread, the event table of every format, load
// and show failures, reloads after closing, the four-hour app-open expiry, one banner view at
// a time, and a second controller taking over from the first.
#include "ServicesFixture.h"

#include "platform/sdk/AdOverlay.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"
#include "services/GDPRAndATT.h"

#include <nlohmann/json.hpp>

namespace {

// Drives one controller through simulated time and checks it by three kinds of evidence: counted
// log lines, the overlay or banner nodes in the scene, and the controller's own state. Requests
// are deferred and loads take time, so a test has to let frames or seconds pass between a call and
// the check of its result.
class GoogleAdMobControllerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The consent flow stops at its first step, so the facade never starts the service:
        // each test drives the controller alone.
        settings.consent.failUpdate = true;
        settings.showAppOpen = false;
    }
    // The stand-ins with the service initialised, as the facade would have it initialised
    // once the consent is answered.
    void StartInitialised() {
        // Start has to come first, as it brings up the controller used on the next line. The wait
        // is taken from the configured delay, so it still fits when the settings change. Tests
        // that make loads or shows fail set this up before calling here.
        Start();
        Controller().InitializeAds(nullptr);
        Seconds(settings.ads.initDelay + 2 * FRAME);
    }
    // The overlay's close button, once closing is allowed.
    void CloseOverlay() {
        // Closing is refused until closableAfter has passed, and the extra 0.1 keeps the tap clear
        // of that limit. A failed ASSERT leaves this helper but not the calling test.
        Seconds(settings.ads.closableAfter + 0.1);
        ASSERT_NE(Overlay(), nullptr);
        TapOn(Overlay()->Find(AdOverlay::CLOSE));
    }
    // The text may be just a part of the line: the paid-event texts in the table below stop right
    // after the value. Choose texts that do not occur inside another format's message.
    int Count(const char* text) const { return log.Count(LogLevel::Info, text); }
    int Roots(const std::string& name) const {
        int count = 0;
        // Destruction is deferred, so a node already given up can still be among the roots. It is
        // left out here, and the count is of the nodes that will remain.
        for (Node* root : engine.AllRoots()) count += root->name == name && !root->IsPendingDestroy();
        return count;
    }
};

TEST_F(GoogleAdMobControllerTest, RequestsRunInTheDispatchersNextPassAfterTheirLogLine) {
    StartInitialised();
    Controller().RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner());
    EXPECT_EQ(Count("Requesting Banner ad."), 1);
    // The log line is written during the call, but the view is created on the next frame. Code
    // that calls a request must not expect its result in the same frame.
    EXPECT_EQ(Count("Ads: new banner view"), 0);
    Frames(1);
    EXPECT_EQ(Count("Ads: new banner view"), 1);
}

// A phone service serves nothing before it is initialised, and neither does the stand-in:
// each format's load fails as any load does, with the service's own error.
TEST_F(GoogleAdMobControllerTest, BeforeTheServiceIsInitialisedEveryFormatFailsToLoadWithNotInitialized) {
    // Plain Start leaves the service uninitialised, because the failed consent update keeps the
    // facade from starting it.
    Start();
    Controller().RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner());
    Controller().RequestAndShowMRECAd(AdPosition::Center);
    Controller().RequestAndLoadInterstitialAd();
    Controller().RequestAndLoadRewardedAd();
    Controller().RequestAndLoadRewardedInterstitialAd();
    Controller().RequestAndLoadAppOpen(nullptr);
    Seconds(settings.ads.loadLatency + 0.1);
    for (const char* format : {"Banner", "MREC", "Interstitial", "Rewarded", "Rewarded interstitial", "App open"}) {
        // The format name starts the message, which keeps the counts apart: "Rewarded ad failed"
        // does not occur in "Rewarded interstitial ad failed", so each format finds its single
        // line.
        EXPECT_EQ(Count((std::string(format) + " ad failed to load with error: The advertising service is not initialised yet.").c_str()), 1)
            << format;
    }
    EXPECT_EQ(Root("AdBanner"), nullptr);
    EXPECT_FALSE(Controller().IsRewardedAdAvailable());
    EXPECT_FALSE(Controller().IsAppOpenAdAvailable());
    EXPECT_TRUE(Controller().IsAppOpenLoadAnswered()) << "a failure is an answer too";

    // A request made once it is up is served.
    Controller().InitializeAds(nullptr);
    Seconds(settings.ads.initDelay + 2 * FRAME);
    Controller().RequestAndLoadRewardedAd();
    Seconds(settings.ads.loadLatency + 0.1);
    EXPECT_TRUE(Controller().IsRewardedAdAvailable());
}

TEST_F(GoogleAdMobControllerTest, AnInterstitialShownBeforeAnyHasLoadedStartsALoadAndTheNextShowSucceeds) {
    StartInitialised();
    // With nothing loaded, the show turns into a load request. The ad that arrives is kept and not
    // shown by itself, which is why the overlay is still missing after the wait and a second call
    // is needed.
    Controller().ShowInterstitial();
    EXPECT_EQ(Count("Load Interstitial"), 1);
    EXPECT_EQ(Count("Request Interstitial"), 1);
    EXPECT_EQ(Count("Requesting Interstitial ad."), 1);
    Seconds(1.1);
    EXPECT_EQ(Count("Interstitial ad loaded."), 1);
    EXPECT_EQ(Overlay(), nullptr);

    Controller().ShowInterstitial();
    EXPECT_NE(Overlay(), nullptr);
    // Still 1: the second show found the loaded ad and did not take the loading path again.
    EXPECT_EQ(Count("Load Interstitial"), 1);
}

// The handlers of each full-screen format: what is logged from the show to the close, the
// scene events raised, and what is requested after the close.
struct FormatCase {
    const char* name;
    // The controller is passed in because the table is built before a fixture, and so a
    // controller, exists.
    std::function<void(GoogleAdMobController_Single&)> load;
    std::function<void(GoogleAdMobController_Single&)> show;
    std::vector<const char*> texts;
    const char* afterClose;  // logged again after the close; null when nothing reloads
};

// Two rows have no reload text, for different reasons. The rewarded interstitial requests its
// successor at the show, before the close. The app open ad is followed by a banner, so that
// request stands among its texts instead.
const FormatCase FORMATS[] = {
    {"Interstitial", [](auto& c) { c.RequestAndLoadInterstitialAd(); }, [](auto& c) { c.ShowInterstitial(); },
     {"Interstitial ad opening.", "Interstitial ad recorded an impression.",
      "Interstitial ad received a paid event. (currency: USD, value: 1500", "Interstitial ad recorded a click.",
      "Interstitial ad closed."},
     "Requesting Interstitial ad."},
    {"Rewarded", [](auto& c) { c.RequestAndLoadRewardedAd(); }, [](auto& c) { c.ShowRewarded(nullptr); },
     {"Rewarded ad opening.", "Rewarded ad recorded an impression.", "Rewarded ad received a paid event. (currency: USD, value: 1500",
      "Rewarded ad recorded a click.", "Rewarded ad closed."},
     "Requesting Rewarded ad."},
    {"RewardedInterstitial", [](auto& c) { c.RequestAndLoadRewardedInterstitialAd(); },
     [](auto& c) { c.ShowRewardedInterstitial(nullptr); },
     {"Rewarded interstitial ad opening.", "Rewarded interstitial ad recorded an impression.",
      "Rewarded interstitial ad received a paid event. (currency: USD, value: 1500",
      "Rewarded interstitial ad recorded a click.", "Rewarded interstitial ad closed."},
     nullptr},
    {"AppOpen", [](auto& c) { c.RequestAndLoadAppOpen(nullptr); }, [](auto& c) { c.ShowAppOpen(); },
     {"App open ad opened.", "App open ad recorded an impression.", "App open ad received a paid event. (currency: USD, value: 1500",
      "App open ad recorded a click.", "App open ad closed.", "Requesting Banner ad."},
     nullptr},
};

// Runs one script for each row of the table: load, show, tap the card, close. The tap is what
// produces the click line, and the texts are checked after the close because the closing line is
// among them.
class FullScreenFormatTest : public GoogleAdMobControllerTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FullScreenFormatTest, EveryEventIsLoggedInItsOwnWordsAndTheSceneEventsAreRaised) {
    const FormatCase& format = GetParam();
    StartInitialised();
    int opened = 0, closed = 0;
    Controller().OnAdOpeningEvent.AddListener([&opened] { ++opened; });
    Controller().OnAdClosedEvent.AddListener([&closed] { ++closed; });
    format.load(Controller());
    Seconds(1.1);
    format.show(Controller());
    Frames(1);
    ASSERT_NE(Overlay(), nullptr);
    TapOn(Overlay()->Find(AdOverlay::CARD));
    // Taken while the ad is still open, so that the request made by the load is not mistaken for
    // the reload. For the interstitial the count is 1 here and must be 2 after the close.
    const int loadsBefore = format.afterClose ? Count(format.afterClose) : 0;
    CloseOverlay();
    for (const char* text : format.texts) EXPECT_EQ(Count(text), 1) << text;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    if (format.afterClose) {
        EXPECT_EQ(Count(format.afterClose), loadsBefore + 1) << "reloaded after closing";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FullScreenFormatTest, ::testing::ValuesIn(FORMATS),
                         [](const ::testing::TestParamInfo<FormatCase>& test) { return std::string(test.param.name); });

TEST_F(GoogleAdMobControllerTest, LoadAndShowFailuresAreLoggedWithTheServicesMessageAndAFailedShowDoesNotReload) {
    // Rewarded and app open fail at the load. The interstitial loads normally and fails at the
    // show, so both kinds of failure are covered in one run.
    settings.ads.failLoad = {AdFormat::Rewarded, AdFormat::AppOpen};
    settings.ads.failShow = {AdFormat::Interstitial};
    StartInitialised();
    Controller().RequestAndLoadRewardedAd();
    Controller().RequestAndLoadAppOpen(nullptr);
    Controller().RequestAndLoadInterstitialAd();
    Seconds(1.1);
    EXPECT_EQ(Count("Rewarded ad failed to load with error: Internal error: rewarded loads fail by the settings."), 1);
    EXPECT_EQ(Count("App open ad failed to load with error: Internal error"), 1);
    EXPECT_EQ(Count("Requesting Banner ad."), 0) << "a load error requests no banner";
    EXPECT_EQ(Controller().rewardedAd, nullptr);

    Controller().ShowInterstitial();
    Seconds(1.0);
    EXPECT_EQ(Count("Interstitial ad failed to show with error: interstitial shows fail by the settings."), 1);
    // The one request is the explicit load above. Had the failed show started a reload, this would
    // be 2.
    EXPECT_EQ(Count("Requesting Interstitial ad."), 1);
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(GoogleAdMobControllerTest, OfflineLoadsFailWithANetworkError) {
    StartInitialised();
    // The network goes down after initialisation, so the load fails for lack of a network and not
    // because the service is not ready.
    SetOnline(false);
    Controller().RequestAndLoadInterstitialAd();
    Seconds(1.1);
    EXPECT_EQ(Count("Interstitial ad failed to load with error: Network error"), 1);
    EXPECT_EQ(Controller().interstitialAd, nullptr);
}

// A service that answers every load with neither an advertisement nor an error.
class EmptyAnswerService final : public AdService {
public:
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override { onComplete({}); }
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Load(AdFormat, const std::string&, const AdRequest&, LoadCallback onLoaded) override {
        // Answers inside the Load call itself, with both the ad and the error empty. The
        // controller has to test for a missing ad separately from an error.
        onLoaded(nullptr, std::nullopt);
    }
    // A banner requested while this service is in place gets no view.
    std::shared_ptr<AdView> CreateView(AdFormat, const std::string&, AdSize, AdPosition) override { return nullptr; }
    void OpenAdInspector(std::function<void(const std::optional<AdError>&)> onClosed) override { onClosed(std::nullopt); }
};

TEST_F(GoogleAdMobControllerTest, ALoadWithNeitherAdNorErrorIsLoggedAndAnAppOpenOneFallsBackToTheBanner) {
    StartInitialised();
    EmptyAnswerService empty;
    SdkServices::ads = &empty;
    Controller().RequestAndLoadInterstitialAd();
    Controller().RequestAndLoadAppOpen(nullptr);
    Controller().OpenAdInspector();
    Frames(2);
    EXPECT_EQ(Count("Interstitial ad failed to load."), 1);
    EXPECT_EQ(Count("App open ad failed to load."), 1);
    // An empty app open answer leads to a banner request, while a load error, as tested above,
    // does not.
    EXPECT_EQ(Count("Requesting Banner ad."), 1);
    EXPECT_EQ(Count("Opening Ad inspector."), 1);
    EXPECT_EQ(Count("Ad inspector opened successfully."), 1);
    // The global pointer must go back before the local service is destroyed. The checks above are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    SdkServices::ads = &sdk->ads();
}

TEST_F(GoogleAdMobControllerTest, ShowingARewardedAdWithNothingLoadedStartsALoadWhoseAdNeverPaysThatCaller) {
    StartInitialised();
    bool paid = false;
    Controller().ShowRewarded([&paid] { paid = true; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rewarded ad is not ready yet."));
    EXPECT_EQ(Count("Request_rewardedAd"), 1);
    Seconds(1.1);
    EXPECT_TRUE(Controller().IsRewardedAdAvailable());
    // Long enough for a late show to appear and pay. The callback belongs to the refused show and
    // is not kept for the ad that loads afterwards.
    Seconds(20.0);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(paid);
}

TEST_F(GoogleAdMobControllerTest, ARewardedAdWhoseReloadFailedIsRequestedAgainByTheNextShow) {
    StartInitialised();
    Controller().RequestAndLoadRewardedAd();
    Seconds(1.1);
    Controller().ShowRewarded(nullptr);
    // The ad is already on screen, so going offline does not disturb it. It hits the reload that
    // starts at the close.
    SetOnline(false);
    CloseOverlay();  // the reload after closing fails offline
    Seconds(1.1);
    EXPECT_EQ(Count("Rewarded ad failed to load with error: Network error"), 1);
    SetOnline(true);

    bool paid = false;
    // This show finds no ad and starts a new load, the way out of the failed reload. The reward
    // comes from the second show, once that load is done and the ad has run for rewardedSeconds.
    Controller().ShowRewarded([&paid] { paid = true; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rewarded ad is not ready yet."));
    EXPECT_EQ(Overlay(), nullptr);
    Seconds(1.1);
    Controller().ShowRewarded([&paid] { paid = true; });
    Seconds(settings.ads.rewardedSeconds + 0.1);
    EXPECT_TRUE(paid);
}

TEST_F(GoogleAdMobControllerTest, ARewardedInterstitialPaysAtItsFullLengthAndRequestsTheNextAtTheShow) {
    StartInitialised();
    int paid = 0;
    Controller().ShowRewardedInterstitial([&paid] { ++paid; });
    EXPECT_EQ(Count("Rewarded interstitial ad is not ready yet."), 1);
    Controller().RequestAndLoadRewardedInterstitialAd();
    Seconds(1.1);
    Controller().ShowRewardedInterstitial([&paid] { ++paid; });
    // One request is the explicit load and the other comes from the successful show. The first
    // show, refused for want of an ad, added none, and its callback is not paid later: paid ends
    // at 1.
    EXPECT_EQ(Count("Requesting Rewarded Interstitial ad."), 2);
    Seconds(settings.ads.rewardedSeconds + 0.1);
    EXPECT_EQ(Count("Rewarded interstitial granted a reward: 1"), 1);
    EXPECT_EQ(paid, 1);
}

TEST_F(GoogleAdMobControllerTest, TheRewardedAdOfTheGalleryLogsItsRewardAndNeedsTheNetwork) {
    StartInitialised();
    Controller().RequestAndLoadRewardedAd();
    Seconds(1.1);
    SetOnline(false);
    // An ad is loaded, yet the show is refused while offline. The refusal does not use the ad up,
    // since the same call works without a new load once the network is back.
    Controller().ShowRewardedAd();
    EXPECT_EQ(Overlay(), nullptr);
    SetOnline(true);
    Controller().ShowRewardedAd();
    Seconds(settings.ads.rewardedSeconds + 0.1);
    EXPECT_EQ(Count("Rewarded ad granted a reward: 1"), 1);
}

// "CC" counts the rewards paid, 150 each, in the very write of the reward: every state a
// kill could leave has both or neither.
TEST_F(GoogleAdMobControllerTest, EveryRewardRaisesTheRewardCountIn150sInTheWriteOfTheReward) {
    StartInitialised();
    // The save has to exist before recording begins: the loop below reads USER_SAVE from each
    // recorded file, and operator[] on a const json object requires the key to be there.
    SaveModel::CreateSave();
    RecordWrites();
    const auto pay = [] { SaveModel::AddGold(120, false); };
    Controller().RequestAndLoadRewardedAd();
    Controller().RequestAndLoadRewardedInterstitialAd();
    Seconds(1.1);
    Controller().ShowRewarded(pay);
    Seconds(settings.ads.rewardedSeconds + 0.1);
    CloseOverlay();
    Controller().ShowRewardedInterstitial(pay);
    Seconds(settings.ads.rewardedSeconds + 0.1);
    // Read through a new store from the file on disk, so the check is on what was really written.
    // Two rewards of 150 make 300.
    EXPECT_EQ(PrefsStore(dataFolder / "prefs.json").GetInt(LocalSave::KEY_REWARD_COUNT), 300);
    ASSERT_FALSE(writes.empty());
    for (const std::string& file : writes) {
        const nlohmann::json stored = nlohmann::json::parse(file);
        const Save player = JsonMapper::FromText<Save>(stored["USER_SAVE"].get<std::string>()).value;
        // The gold gained must match the rewards counted in the same file. With 300 gold at the
        // start, a count of 0 goes with 300, 150 with 420 and 300 with 540. A file with 420 gold
        // and no count would compare 120 with 0 and fail. The division comes first, turning the
        // count into a number of rewards.
        EXPECT_EQ(player.gold - 300, stored.value(LocalSave::KEY_REWARD_COUNT, 0) / 150 * 120) << file;
    }
}

// Shown just before and just after four hours: after, the banner comes instead.
struct ExpiryCase {
    const char* name;
    double secondsAfterLoad;
    bool shown;
};

class AppOpenExpiryTest : public GoogleAdMobControllerTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(AppOpenExpiryTest, ALoadedAppOpenAdLastsFourHours) {
    // This clock stands still while Seconds runs the game, so the ad's age at the show is exactly
    // the number in the case. It is installed before the load so that the load time comes from it
    // too.
    DateTime now(2026, 12, 24, 9, 0, 0);
    GoogleAdMobController_Single::UseClock([&now] { return now; });
    StartInitialised();
    Controller().RequestAndLoadAppOpen(nullptr);
    Seconds(1.1);
    ASSERT_TRUE(Controller().IsAppOpenAdAvailable());
    now = now.AddSeconds(GetParam().secondsAfterLoad);
    Controller().ShowAppOpen();
    EXPECT_EQ(Overlay() != nullptr, GetParam().shown);
    EXPECT_EQ(Count("Requesting Banner ad."), GetParam().shown ? 0 : 1);
}

// The limit is 14400 seconds. The cases lie 60 seconds to either side, at 14340 and 14460.
INSTANTIATE_TEST_SUITE_P(Times, AppOpenExpiryTest,
                         ::testing::Values(ExpiryCase{"ThreeHours59", 3 * 3600 + 59 * 60, true},
                                           ExpiryCase{"FourHours1", 4 * 3600 + 60, false}),
                         [](const ::testing::TestParamInfo<ExpiryCase>& test) { return std::string(test.param.name); });

TEST_F(GoogleAdMobControllerTest, TwoBannerRequestsInARowLeaveExactlyOneBannerView) {
    StartInitialised();
    int loaded = 0;
    Controller().OnAdLoadedEvent.AddListener([&loaded] { ++loaded; });
    Controller().RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner());
    // Made in the same frame as the request before it, so both are waiting when the dispatcher
    // runs. The later one wins: a single view remains, it sits at the top, and the loaded event is
    // raised once.
    Controller().RequestAndShowBannerAd(AdPosition::Top, AdSize::Banner());
    Seconds(1.5);
    EXPECT_EQ(Roots("AdBanner"), 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Controller().IsBannerOnScreen());
    EXPECT_EQ(Controller().posVarBanner, AdPosition::Top);
    Node* frame = Root("AdBanner")->Find("Frame");
    // An anchor of 1 is the top edge, so the view on screen follows the second request and not
    // just the stored position.
    EXPECT_EQ(frame->transform()->anchorMin().y, 1.0f);
    EXPECT_EQ(frame->transform()->sizeDelta().x, 960.0f);
    EXPECT_EQ(Count("Banner ad loaded."), 1);
    EXPECT_EQ(Count("Banner ad received a paid event. (currency: USD, value: 1500"), 1);
    TapOn(frame);
    Frames(1);
    // One tap on a banner gives three events, click, opening and closing, although no overlay has
    // to be closed.
    for (const char* text : {"Banner ad recorded a click.", "Banner ad opening.", "Banner ad closed."}) {
        EXPECT_EQ(Count(text), 1) << text;
    }

    Controller().HideBanner();
    Frames(1);
    EXPECT_FALSE(Controller().IsBannerOnScreen());
    // Hiding keeps the node and switches it off. Destroying the banner, below, is what removes it
    // from the scene.
    EXPECT_FALSE(Root("AdBanner")->activeSelf());
    Controller().DestroyBannerAd();
    Frames(2);
    EXPECT_EQ(Roots("AdBanner"), 0);
}

TEST_F(GoogleAdMobControllerTest, AViewThatFailsToLoadRaisesItsEventAndShowsNothing) {
    settings.ads.failLoad = {AdFormat::MediumRectangle};
    StartInitialised();
    int failed = 0;
    Controller().OnAdFailedToLoadEvent.AddListener([&failed] { ++failed; });
    Controller().RequestAndShowMRECAd(AdPosition::Center);
    Seconds(1.5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Count("MREC ad failed to load with error: Internal error: mrec loads fail by the settings."), 1);
    EXPECT_FALSE(Controller().IsMrecOnScreen());
    EXPECT_EQ(Roots("AdBanner"), 0);
}

TEST_F(GoogleAdMobControllerTest, ANewControllerTakesOverAndTheFacadeNeverCallsOneThatIsGone) {
    StartInitialised();
    Controller().RequestAndShowBannerAd(AdPosition::Bottom, AdSize::Banner());
    Seconds(1.5);
    ASSERT_EQ(Roots("AdBanner"), 1);
    Node* other = Node::Create("Other");
    // Adding the component is enough for the second controller to take over. The frames that
    // follow let the first one and its banner be destroyed.
    auto* second = other->AddComponent<GoogleAdMobController_Single>();
    Frames(2);
    EXPECT_EQ(GoogleAdMobController_Single::instance.Get(), second);
    EXPECT_NE(AD_Wrapper::instance.Get(), nullptr) << "the services sharing the old controller's node live on";
    EXPECT_EQ(Roots("AdBanner"), 0) << "the old controller's banner went with it";

    Switches().BannerAd = true;
    // The facade is older than the second controller, so the banner appearing there shows that it
    // looks up the current instance when called.
    Wrapper().ShowBanner(AdPosition::Bottom, AdSize::Banner());
    Seconds(1.5);
    EXPECT_TRUE(second->IsBannerOnScreen());

    // With the second controller gone too, the facade's next call has no instance to use and must
    // end in a warning.
    Destroy(other);
    Frames(1);
    Wrapper().ShowInterstitial();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AD_Wrapper: no ad network controller is alive"));
}

}  // namespace
