// The services' settings document: the packaged one, a per-run document naming only what it
// changes, and values of the wrong kind keeping their defaults with a warning that names them.
#include "services/ServiceSettings.h"

#include "support/GameFixture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>

namespace {

// GameFixture's SetUp starts the resource store over the real resource folders, and its log
// captures the warnings checked below.
class ServiceSettingsTest : public GameFixture {};

TEST_F(ServiceSettingsTest, ThePackagedSettingsCarryNoIdsAndFindTheTemplatesAndTheRemoteDocument) {
    const ServiceSettings settings = ServiceSettings::Load();
    EXPECT_TRUE(settings.android.appId.empty());
    EXPECT_TRUE(settings.android.rewardedVideo.empty());
    EXPECT_TRUE(settings.crashReportAppId.empty());
    EXPECT_EQ(settings.storePageUrl, "https://quorvane.example/store") << "a placeholder, to be replaced before publishing";
    EXPECT_NE(settings.ads.overlayTemplate, nullptr);
    EXPECT_NE(settings.ads.viewTemplate, nullptr);
    EXPECT_NE(settings.consent.dialogTemplate, nullptr);
    // The quotes are part of the search, so the key must appear whole and in this exact case;
    // "MRECAd" would not match.
    EXPECT_NE(settings.remoteConfig.configText.find("\"MrecAd\""), std::string::npos);
    EXPECT_FALSE(settings.ads.tips.empty());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST_F(ServiceSettingsTest, APartialDocumentChangesWhatItNamesAndBadValuesKeepTheirDefaults) {
    const ServiceSettings settings = ServiceSettings::Parse(R"({
        "network": {"reachable": false},
        "remoteSwitches": {"InterstitialAd": false, "BannerAd": "no"},
        "adUnits": {"android": {"banner": "unit-7"}},
        "standIns": {"ads": {"fillRate": 1.5, "failLoad": ["rewarded", "poster"], "tips": ["one", 2]},
                     "consent": {"formRequired": false}}
    })", "test settings");
    EXPECT_FALSE(settings.reachable);
    EXPECT_FALSE(settings.InterstitialAd);
    // "no" is a text, not a boolean, so the switch stays on, while its neighbour InterstitialAd
    // from the same object is applied.
    EXPECT_TRUE(settings.BannerAd);
    EXPECT_EQ(settings.android.banner, "unit-7");
    EXPECT_TRUE(settings.android.interstitial.empty());
    // Clamping 1.5 would also give 1.0, so it is the range warning below that shows the value was
    // refused.
    EXPECT_EQ(settings.ads.fillRate, 1.0);
    // This list is filtered entry by entry: "poster" is dropped and "rewarded" stays. The tips
    // list is refused whole because of its one number.
    EXPECT_EQ(settings.ads.failLoad, std::set<AdFormat>{AdFormat::Rewarded});
    EXPECT_TRUE(settings.ads.tips.empty());
    EXPECT_FALSE(settings.consent.formRequired);
    EXPECT_EQ(settings.ads.loadLatency, 1.0);

    for (const char* named : {"\"remoteSwitches.BannerAd\" must be true or false", "\"standIns.ads.fillRate\" must be a number from 0 to 1",
                              "\"standIns.ads.failLoad\" names no ad format: 'poster'", "\"standIns.ads.tips\" must be a list of texts"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("test settings: ") + named)) << named;
    }
}

TEST_F(ServiceSettingsTest, ADocumentThatIsNotAnObjectGivesTheDefaults) {
    // The text is an array and also lacks its closing bracket; the one warning covers it.
    const ServiceSettings settings = ServiceSettings::Parse("[1, 2", "broken settings");
    EXPECT_TRUE(settings.reachable);
    EXPECT_TRUE(settings.showAppOpen);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken settings: not a JSON object; using the defaults"));
}

// A remote switch of another kind than true or false is read as off: the start says so.
class RemoteSwitchKindsTest : public GameFixture {
protected:
    // The file is written in the constructor because the base SetUp, which runs afterwards,
    // already asks FrontFolders() and builds the resource store. The temporary stream closes at
    // the end of its statement, so the content is on disk by then.
    RemoteSwitchKindsTest() {
        std::filesystem::create_directories(overlay / "Settings");
        std::ofstream(overlay / "Settings" / "RemoteConfig.json") << R"({"BannerAd": "yes", "MrecAd": true, "AppOpenAd": 1})";
    }
    // Front folders are listed ahead of the game's own, so this RemoteConfig.json is found in
    // place of the packaged one.
    std::vector<std::filesystem::path> FrontFolders() const override { return {overlay.path()}; }
    TempFolder overlay;
};

TEST_F(RemoteSwitchKindsTest, AreWarnedAtStart) {
    ServiceSettings::Load();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "\"Settings/RemoteConfig\": \"BannerAd\" is \"yes\" rather than true or false, so its format is switched off"));
    // A number is not converted: 1 is warned about rather than taken as true.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"AppOpenAd\" is 1 rather than true or false"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "\"MrecAd\""));
}

}  // namespace
