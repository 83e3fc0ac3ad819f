// The device bridge: the Android class rates through the game's Android class and the
// current activity (the stand-in opens the store page) and shares a composed message on the
// clipboard at the end of the frame; the default classes only say "Not supported"; the
// crash reporter starts with the settings' application id.
#include "ServicesFixture.h"

#include "platform/sdk/DeviceClipboard.h"
#include "progress/SaveModel.h"
#include "screens/HintUI.h"
#include "services/SDKAndroid.h"
#include "services/SDKDefault.h"
#include "services/SDKIOS.h"
#include "ui/UIManager.h"

#include <memory>

namespace {

class DeviceBridgeTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        PlayerPrefs::SetInt("GDPRConsent", 1);
        settings.storePageUrl = "https://store.example/quorvane";
        settings.crashReportAppId = "0a1b2c3d4e";
        Start();
    }
};

TEST_F(DeviceBridgeTest, ThisBuildsBridgeIsTheAndroidOne) {
    EXPECT_NE(dynamic_cast<SDKAndroid*>(SDKInterface::Instance()), nullptr);
    EXPECT_EQ(SDKInterface::Instance(), SDKInterface::Instance());
}

TEST_F(DeviceBridgeTest, RatingCallsTheGamesAndroidClassWhichOpensTheStorePage) {
    SDKInterface::Instance()->Evaluate();
    EXPECT_EQ(Application::lastOpenedUrl(), "https://store.example/quorvane");
    EXPECT_FALSE(log.Contains(LogLevel::Error, "AndroidRuntime"));
}

TEST_F(DeviceBridgeTest, SharingAtLevel12PutsTheMessageOnTheClipboardAtTheEndOfTheFrame) {
    SaveModel::GetPlayer().level = 12;
    DeviceClipboard::SetText("");
    SDKInterface::Instance()->Share();
    EXPECT_EQ(DeviceClipboard::lastText(), "") << "composed after drawing";
    Frames(1);
    EXPECT_EQ(DeviceClipboard::lastText(),
              "I've reached level 12, so interesting! Come and play Quorvane with me! https://store.example/quorvane");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Clipboard: I've reached level 12, so"));
    // A short hint tells the player where the message went.
    auto hint = std::dynamic_pointer_cast<HintUI>(UIManager::_DicALLUIForms["HintUI"]);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->content, "Copied to clipboard");
    EXPECT_TRUE(hint->IsShowing());
}

TEST_F(DeviceBridgeTest, TheDefaultClassesSayNotSupportedAndChangeNothing) {
    const std::string before = Application::lastOpenedUrl();
    DeviceClipboard::SetText("kept");
    std::unique_ptr<SDKInterface> bridges[] = {std::make_unique<SDKInterface>(), std::make_unique<SDKDefault>(),
                                               std::make_unique<SDKIOS>()};
    for (auto& bridge : bridges) {
        bridge->Evaluate();
        bridge->Share();
    }
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Not supported"), 6);
    EXPECT_EQ(Application::lastOpenedUrl(), before);
    EXPECT_EQ(DeviceClipboard::lastText(), "kept");
}

TEST_F(DeviceBridgeTest, TheCrashReporterStartsOnceWithTheApplicationIdAndItsHandlerEnabled) {
    Frames(1);
    EXPECT_EQ(crashReports.initialised, 1);
    EXPECT_EQ(crashReports.appId, "0a1b2c3d4e");
    EXPECT_TRUE(crashReports.enabled);
}

}  // namespace
