// The settings pop-up: each switch flips the record, its pictures and logs the state it
// sets; music mutes at once; the notification switch touches nothing else; the pages open
// the addresses of the settings.
#include "screens/SettingUI.h"

#include "MenuFormsFixture.h"
#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "platform/engine/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/DeviceClipboard.h"
#include "platform/sdk/DeviceVibrator.h"
#include "progress/LevelPlayModel.h"
#include "services/SDKInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// Drives the settings form by taps on its nodes and reads the outcome back from the save model,
// the logged events, the music source, the clipboard and the last opened address. The tests create
// the form and run a tick before they look at its nodes. The device motor and the last opened
// address are static and outlast a form, so the fixture resets them around the test body. The
// derived fixture near the end swaps in a settings document that lacks one address.
class SettingUITest : public MenuFormsFixture {
protected:
    void SetUp() override {
        MenuFormsFixture::SetUp();
        // Overwrites the static last opened address before the test body, so that what a test
        // reads later was not left behind by an earlier one.
        Application::OpenURL("");
    }
    void TearDown() override {
        // The motor is static too. Left installed, it would make the Vibrate row show in the test
        // that expects none without a motor, depending on the order of the tests.
        DeviceVibrator::SetMotor(nullptr);
        MenuFormsFixture::TearDown();
    }
    // A phone's motor, as the browser's page installs it.
    static void InstallMotor() {
        // An empty callback is enough: the row shows because a motor is installed, whatever the
        // motor does with the pattern.
        DeviceVibrator::SetMotor([](const std::vector<int>&) {});
    }

    // Takes the state from OnImage and checks OffImage against it, so two visible or two hidden
    // pictures fail with the name of the switch. The check is not fatal, and the caller still gets
    // an answer.
    static bool OnShown(const std::shared_ptr<UIBase>& form, const std::string& name) {
        const bool on = Shown(form->root.Get(), name + "/SwitchBtn/OnImage");
        EXPECT_NE(on, Shown(form->root.Get(), name + "/SwitchBtn/OffImage")) << name << ": exactly one picture shows";
        return on;
    }
};

// Joins a switch's node to the name its event carries, since the two can differ: Notify logs
// "notifs" and Vibrate logs "vibration". The value is a function because it has to be read afresh
// after each tap.
struct SwitchCase {
    const char* node;
    const char* eventName;
    std::function<bool()> value;
};

TEST_F(SettingUITest, EachSwitchLogsTheStateItSetsAndShowsIt) {
    const std::vector<SwitchCase> cases = {
        {"Sound", "sound", [] { return SaveModel::SoundSwith(); }},
        {"Music", "music", [] { return SaveModel::MusicSwith(); }},
        {"Notify", "notifs", [] { return SaveModel::NotifySwitch(); }},
        {"Vibrate", "vibration", [] { return Vibration::IsOn(); }},
        {"Relaxed", "relaxed", [] { return LevelPlayModel::RelaxedSwitch(); }},
    };
    // Has to come before the form is created: without a motor the Vibrate row is hidden, and its
    // case could not run like the others.
    InstallMotor();
    LevelPlayModel::SetRelaxedSwitch(true);  // off by default; on, like the others, to begin with
    auto form = SettingUI::Create();
    Tick();
    EXPECT_EQ(TextOf(form->root.Get(), "TitleText"), "SETTINGS");
    EXPECT_EQ(TextOf(form->root.Get(), "Notify/Text"), "Notify");
    EXPECT_EQ(TextOf(form->root.Get(), "Vibrate/Text"), "Vibration");
    EXPECT_EQ(TextOf(form->root.Get(), "ScoreBtn/Text"), "RATE");
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.node);
        // The order of events checked below depends on this start: from on, the first tap logs
        // "off" and the second "on".
        ASSERT_TRUE(c.value());
        EXPECT_TRUE(OnShown(form, c.node));

        TapOn(form, std::string(c.node) + "/SwitchBtn");
        EXPECT_FALSE(c.value());
        EXPECT_FALSE(OnShown(form, c.node));
        TapOn(form, std::string(c.node) + "/SwitchBtn");
        EXPECT_TRUE(c.value());
        EXPECT_TRUE(OnShown(form, c.node));

        // The list can still hold the taps of earlier cases, so just the last two events are
        // compared. The size check comes first because size() - 2 is unsigned and would wrap round
        // on a shorter list.
        const std::vector<Parameters> clicks = Events("clickswitch");
        ASSERT_GE(clicks.size(), 2u);
        EXPECT_EQ(clicks[clicks.size() - 2], (Parameters{{"name", c.eventName}, {"action", "off"}}));
        EXPECT_EQ(clicks.back(), (Parameters{{"name", c.eventName}, {"action", "on"}}));
    }
}

TEST_F(SettingUITest, OpensWithTheRecordsSwitchesAndMusicOffMutesAtOnce) {
    // Changed before the form exists, so the pictures can be right only if the form reads the
    // record as it opens. Sound is left alone for contrast.
    SaveModel::MusicSwith(false);
    SaveModel::NotifySwitch(false);
    AudioManager* audio = AudioManager::Instance();
    auto form = SettingUI::Create();
    Tick();
    EXPECT_FALSE(OnShown(form, "Music"));
    EXPECT_FALSE(OnShown(form, "Notify"));
    EXPECT_TRUE(OnShown(form, "Sound"));

    // The music starts off, so the first tap turns it on and unmutes the source; the second turns
    // it off and mutes it again.
    TapOn(form, "Music/SwitchBtn");
    EXPECT_FALSE(audio->musicSource->mute());
    TapOn(form, "Music/SwitchBtn");
    EXPECT_TRUE(audio->musicSource->mute());
}

TEST_F(SettingUITest, TheVibrationSwitchShowsOnlyWhereTheDeviceCanVibrate) {
    auto form = SettingUI::Create();
    Tick();
    EXPECT_FALSE(Shown(form->root.Get(), "Vibrate")) << "no motor on a desktop";
    form->Close();
    Tick();
    InstallMotor();
    // A second form is created after the motor is installed; the test does not expect a form that
    // is already open to notice the change.
    form = SettingUI::Create();
    Tick();
    EXPECT_TRUE(Shown(form->root.Get(), "Vibrate"));
}

TEST_F(SettingUITest, TheNotificationSwitchChangesNothingElse) {
    AudioManager* audio = AudioManager::Instance();
    // Taken before the tap, so the comparison at the end shows that the stored text stayed as it
    // was while NotifySwitch() already answers false.
    const std::string stored = PlayerPrefs::GetString("USER_SAVE");
    auto form = SettingUI::Create();
    Tick();
    TapOn(form, "Notify/SwitchBtn");

    EXPECT_FALSE(SaveModel::NotifySwitch());
    EXPECT_TRUE(SaveModel::SoundSwith());
    EXPECT_TRUE(SaveModel::MusicSwith());
    EXPECT_FALSE(audio->musicSource->mute());
    EXPECT_TRUE(OnShown(form, "Sound"));
    EXPECT_TRUE(OnShown(form, "Music"));
    EXPECT_EQ(PlayerPrefs::GetString("USER_SAVE"), stored) << "the change waits for the next write of the record";
    EXPECT_EQ(Application::lastOpenedUrl(), "");
}

TEST_F(SettingUITest, PagesOpenTheAddressesOfTheSettingsAndCloseLeaves) {
    auto form = SettingUI::Create();
    Tick();
    TapOn(form, "PrivacyBtn");
    EXPECT_EQ(Application::lastOpenedUrl(), "https://quorvane.example/privacy");
    TapOn(form, "TermsBtn");
    EXPECT_EQ(Application::lastOpenedUrl(), "https://quorvane.example/terms");

    TapOn(form, "CloseBtn");
    Tick();
    // The test still holds the form object, so it is the root handle turning false that shows the
    // node is gone. The manager must have dropped its entry as well.
    EXPECT_FALSE(form->root);
    EXPECT_FALSE(UIManager::_DicALLUIForms.Contains(SettingUI::VIEW));
}

TEST_F(SettingUITest, RateOpensTheStorePageAndShareCopiesTheMessageThroughTheDeviceBridge) {
    ServiceSettings settings = ServiceSettings::Load();
    // Set before the services start with these settings. The same address is then expected from
    // the rate button and at the end of the shared message.
    settings.storePageUrl = "https://store.example/quorvane";
    StartServices(settings);
    std::vector<std::string> notices;
    SDKInterface::showNotice = [&notices](const std::string& text) { notices.push_back(text); };
    // The level is put into the shared text: 7 here becomes "level 7" in the copied message.
    SaveModel::GetPlayer().level = 7;
    auto form = SettingUI::Create();
    Tick();

    TapOn(form, "ScoreBtn");
    EXPECT_EQ(Application::lastOpenedUrl(), "https://store.example/quorvane");
    TapOn(form, "ShareBtn");
    Tick();
    EXPECT_EQ(DeviceClipboard::lastText(),
              "I've reached level 7, so interesting! Come and play Quorvane with me! https://store.example/quorvane");
    EXPECT_EQ(notices, std::vector<std::string>{"Copied to clipboard"});
}

class SettingUIWithoutTermsTest : public SettingUITest {
protected:
    // Writes the document at the moment the folders are asked for, so it is in place before the
    // returned path is searched. It holds privacyPolicy but no termsOfUse.
    std::vector<std::filesystem::path> FrontFolders() const override {
        std::filesystem::create_directories(pages.path() / "Settings");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path is returned.
        std::ofstream(pages.path() / "Settings" / "Pages.json") << R"({"privacyPolicy": "https://example.org/p"})";
        return {pages.path()};
    }
    TempFolder pages;
};

TEST_F(SettingUIWithoutTermsTest, AnAddressMissingFromTheSettingsOpensNothingAndIsWarned) {
    auto form = SettingUI::Create();
    Tick();
    TapOn(form, "TermsBtn");
    EXPECT_EQ(Application::lastOpenedUrl(), "");
    // Two warnings are expected: one names the missing member, the other the page that could not
    // be opened.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "termsOfUse"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SettingUI: no address is set for the terms-of-use page"));
    // One missing address must not spoil the rest of the document, so the other page still opens.
    TapOn(form, "PrivacyBtn");
    EXPECT_EQ(Application::lastOpenedUrl(), "https://example.org/p");
}

}  // namespace
