// The remote ad switches: scene values until a fetch has been applied, only the keys the
// remote configuration carries overwritten, test mode, and the start sequence failing
// offline, before sign-in or before the fetch.
#include "ServicesFixture.h"

namespace {

class RemoteConfigHandlerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Consent stored and no app-open request keep the other services quiet.
        PlayerPrefs::SetInt("GDPRConsent", 1);
        settings.showAppOpen = false;
        settings.BannerAd = false;  // scene values that differ, so each switch shows its source
        settings.MRECAd = false;
    }

    std::vector<bool> AllSwitches() {
        RemoteConfigHandler& s = Switches();
        return {s.BannerAd, s.InterstitialAd, s.RewardedAd, s.RewardedInterstitialAd, s.AppOpenAd, s.MRECAd};
    }
};

TEST_F(RemoteConfigHandlerTest, AFetchOverwritesOnlyTheKeysItCarries) {
    settings.remoteConfig.configText = R"({"InterstitialAd": false})";
    Start();
    const std::vector<bool> scene{false, true, true, true, true, false};
    EXPECT_EQ(AllSwitches(), scene);
    EXPECT_FALSE(Switches().isInitialized);

    Seconds(3.0);
    EXPECT_TRUE(Switches().isInitialized);
    EXPECT_EQ(AllSwitches(), (std::vector<bool>{false, false, true, true, true, false}));
    EXPECT_FALSE(Switches().CanShowInterstitialAd());
    EXPECT_TRUE(Switches().CanShowRewardedAd());
}

TEST_F(RemoteConfigHandlerTest, EveryKeyIsReadIntoItsSwitchAndTheMrecKeyIsSpelledMrecAd) {
    settings.remoteConfig.configText = R"({"BannerAd": true, "InterstitialAd": false, "RewardedAd": false,
        "RewardedInterstitialAd": false, "AppOpenAd": false, "MrecAd": true, "MRECAd": false})";
    Start();
    Seconds(3.0);
    EXPECT_EQ(AllSwitches(), (std::vector<bool>{true, false, false, false, false, true}));
}

TEST_F(RemoteConfigHandlerTest, TestModeKeepsTheSceneValuesYetCountsTheFetchAsApplied) {
    settings.isTestMode = true;
    settings.remoteConfig.configText = R"({"BannerAd": true, "InterstitialAd": false})";
    Start();
    Seconds(3.0);
    EXPECT_TRUE(Switches().isInitialized);
    EXPECT_EQ(AllSwitches(), (std::vector<bool>{false, true, true, true, true, false}));
}

// The device goes offline just before the step that fails; the sequence ends as an unhandled
// error there, nothing retries, and the scene values rule.
struct OfflineCase {
    const char* name;
    double onlineFor;  // seconds online before the network goes
    const char* failure;
};

class RemoteConfigOfflineTest : public RemoteConfigHandlerTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(RemoteConfigOfflineTest, AFailedStepLeavesTheSceneValuesForTheWholeRun) {
    settings.remoteConfig.configText = R"({"InterstitialAd": false, "BannerAd": true})";
    Start();
    Seconds(GetParam().onlineFor);
    SetOnline(false);
    Seconds(3.0);
    SetOnline(true);
    Seconds(10.0);
    EXPECT_FALSE(Switches().isInitialized);
    EXPECT_EQ(AllSwitches(), (std::vector<bool>{false, true, true, true, true, false}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, GetParam().failure));
    EXPECT_EQ(log.Count(LogLevel::Info, "RemoteConfig: fetched"), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, RemoteConfigOfflineTest,
                         ::testing::Values(OfflineCase{"AtStart", 0.0, "anonymous sign-in failed"},
                                           OfflineCase{"AfterSignIn", 1.05, "fetch failed"}),
                         [](const ::testing::TestParamInfo<OfflineCase>& test) { return std::string(test.param.name); });

TEST_F(RemoteConfigHandlerTest, ASecondHandlerDestroysItsNodeAndTheFirstStaysRegistered) {
    Start();
    RemoteConfigHandler* first = &Switches();
    Node* other = Node::Create("Other");
    other->AddComponent<RemoteConfigHandler>();
    Frames(1);
    EXPECT_EQ(Root("Other"), nullptr);
    EXPECT_EQ(RemoteConfigHandler::Instance.Get(), first);
}

}  // namespace
