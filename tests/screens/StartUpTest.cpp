// A run's way in over the real scenes: the loading screen's bar, label and scene change, the
// one-time start-up sequence of the hall, and the input every screen shares.
#include "audio/AudioManager.h"
#include "platform/engine/Application.h"
#include "platform/widgets/Image.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"
#include "screens/GameManager.h"
#include "screens/HallFixture.h"
#include "screens/HintUI.h"
#include "screens/Loadingsplash.h"
#include "support/TempFolder.h"
#include "ui/SceneManagerHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class StartUpTest : public HallFixture {
protected:
    void TearDown() override {
        // The request is static state of Application, so one left set by the back key test would
        // still be there for the next test.
        Application::ClearQuitRequest();
        HallFixture::TearDown();
    }

    // The loading scene, loaded and with its delay set before its first frame runs.
    Loadingsplash& LoadLoading(int loadDelay) {
        EXPECT_TRUE(engine.LoadScene(GameScenes::LOADING));
        Loadingsplash* splash = engine.FindObjectOfType<Loadingsplash>();
        EXPECT_NE(splash, nullptr);
        splash->loadDelay = loadDelay;
        return *splash;
    }
    static std::string Label(const Loadingsplash& splash) { return splash.barText->text; }
    bool Shows(const std::string& root) const {
        for (Node* node : engine.AllRoots()) {
            if (node->name == root && node->activeSelf() && !node->IsPendingDestroy()) return true;
        }
        return false;
    }
};

TEST_F(StartUpTest, PercentLabelIsTheWholePercentWithNothingForZero) {
    // The cases pin rounding to the nearest whole percent: 0.126 is 12.6 and reads 13%, while
    // 0.004 is 0.4, rounds to zero and leaves the bare sign. 0.999 already reads 100% although the
    // bar is not full.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "%"}, {0.004f, "%"}, {0.006f, "1%"}, {0.126f, "13%"}, {0.5f, "50%"}, {0.999f, "100%"}, {1.0f, "100%"}};
    for (const auto& [fill, label] : cases) EXPECT_EQ(Loadingsplash::PercentText(fill), label) << fill;
}

TEST_F(StartUpTest, TheLoadingLabelFollowsTheBarFromEmptyToFull) {
    Loadingsplash& splash = LoadLoading(60);
    // A frame of zero length lets the splash write its label while the bar is still empty.
    Tick(1, 0.0f);
    EXPECT_EQ(Label(splash), "%") << "an empty bar";
    // One second of the two the bar takes; the label shows the fill of the frame before.
    Tick(61);
    EXPECT_EQ(Label(splash), "50%");
    EXPECT_NEAR(splash.bar->fillAmount(), 0.5f, 0.01f);
    // That makes 131 timed frames, past the 120 that fill the bar, so both the fill and the label
    // one frame behind it have reached the end.
    Tick(70);
    EXPECT_EQ(Label(splash), "100%");
    EXPECT_FLOAT_EQ(splash.bar->fillAmount(), 1.0f) << "a full bar is exactly full";
    EXPECT_EQ(engine.ActiveScene().name(), GameScenes::LOADING) << "the delay is not over";
}

TEST_F(StartUpTest, ADelayShorterThanTheFillChangesSceneBeforeTheBarIsFull) {
    // Offline no app-open advertisement is waited for.
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    Loadingsplash& splash = LoadLoading(1);
    float lastFill = 0.0f;
    for (int frame = 0; frame < 180 && engine.ActiveScene().name() == GameScenes::LOADING; ++frame) {
        lastFill = splash.bar->fillAmount();
        Tick();
    }
    EXPECT_EQ(engine.ActiveScene().name(), GameScenes::HALL);
    EXPECT_LT(lastFill, 1.0f);
    EXPECT_GT(lastFill, 0.5f) << "the scene changed after the delay, not at once";
}

TEST_F(StartUpTest, TheServicesStartWithTheLoadingScreenWhichWaitsForTheAppOpenAdShowsItAndIsOutlived) {
    LoadLoading(1);
    ASSERT_TRUE(AD_Wrapper::instance) << "made when the loading screen wakes";
    Node* services = AD_Wrapper::instance->node();
    // The service starts a second after the consent (stored here), and the app-open
    // advertisement is loaded a second and a half after that: the delay alone would ask for
    // it too early, and fall back on the banner.
    Tick(120);
    EXPECT_EQ(engine.ActiveScene().name(), GameScenes::LOADING) << "waiting for the app-open advertisement";
    EXPECT_EQ(Infos("Requesting Banner ad."), 0);
    Tick(40);
    EXPECT_EQ(Infos("App Open ad loaded."), 1);
    EXPECT_TRUE(Shows("AdOverlay")) << "it shows";
    EXPECT_EQ(Infos("Requesting Banner ad."), 0) << "the banner comes after it";
    Tick(60);
    ASSERT_EQ(engine.ActiveScene().name(), GameScenes::HALL);
    EnterHall();
    EXPECT_EQ(AD_Wrapper::instance->node(), services) << "the same service node in the hall, twice entered";
}

TEST_F(StartUpTest, AConsentLeftUnansweredHoldsTheLoadingScreenFiveSecondsAfterItsDelayAtMost) {
    PlayerPrefs::DeleteKey(GDPRAndATT::GDPR_CONSENT_KEY);
    LoadLoading(1);
    Tick(5 * 60 + 50);
    EXPECT_EQ(engine.ActiveScene().name(), GameScenes::LOADING);
    EXPECT_EQ(Infos("Requesting Banner ad."), 0);
    Tick(20);
    EXPECT_EQ(Infos("Requesting Banner ad."), 1) << "no app-open advertisement: the banner instead";
    Tick(60);
    EXPECT_EQ(engine.ActiveScene().name(), GameScenes::HALL);
}

TEST_F(StartUpTest, TheLoadingScreenAsPackagedEndsOnTheMainMenu) {
    // LoadLoading is not used here, so the delay stored in the scene itself applies.
    ASSERT_TRUE(engine.LoadScene(GameScenes::LOADING));
    Tick(4 * 60);
    EXPECT_EQ(engine.ActiveScene().name(), GameScenes::HALL);
    ASSERT_TRUE(Menu());
    EXPECT_TRUE(Menu()->IsShowing());
    EXPECT_EQ(MenuText("Gold/Text"), "300") << "a new player's gold";
}

TEST_F(StartUpTest, StartUpRunsInOrderOnceAndASecondEntryChangesNothing) {
    EnterHall();
    GameManager* manager = GameManager::Instance();
    EXPECT_TRUE(manager->init);
    EXPECT_EQ(UIManager::GetCurrentNormalView(), Menu()) << "the main menu is the current form";
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio->musicSource->clip());
    EXPECT_EQ(audio->musicSource->clip()->name(), "bg");
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_NE(AnalyticsRecords().find("activation"), std::string::npos) << "analytics started";
    // The record as stored; then a change in memory that a second load would lose.
    EXPECT_FALSE(LocalSave::LoadUser().empty()) << "the new record was stored";
    SaveModel::GetPlayer().gold = 1234;
    // Holding the shared pointer keeps the first menu alive, so a second menu could not take its
    // address and pass the comparison below.
    const std::shared_ptr<UIBase> menu = Menu();
    Tick(30);
    const float musicTime = audio->musicSource->time();

    EnterHall();
    EXPECT_EQ(SaveModel::GetPlayer().gold, 1234) << "the record was not read again";
    EXPECT_EQ(Menu(), menu) << "no second main menu";
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_EQ(Infos("Requesting Banner ad."), 1) << "one banner request";
    EXPECT_GT(audio->musicSource->time(), musicTime) << "the music went on";
    EXPECT_EQ(GameManager::Instance(), manager);
}

// A record with a member that could not be read, in a folder where nothing can be written
// (a stale folder sits where the store's temporary file goes): the menu says each, once,
// one after the other.
TEST_F(StartUpTest, ThePlayerIsToldOnceWhatWasKeptAsideAndThatProgressCannotBeSaved) {
    PlayerPrefs::SetString(LocalSave::KEY_LOCAL_SAVE_USER, R"({"level":4,"gold":"lots"})");
    ASSERT_TRUE(prefs->Flush());
    std::filesystem::create_directories(dataFolder / "prefs.json.tmp" / "in-the-way");
    EnterHall();
    EXPECT_EQ(SaveModel::GetPlayer().level, 4);
    EXPECT_EQ(ShownHint(), "Some saved progress could not be read and was kept aside.");
    Tick(static_cast<int>(HintUI::SHOW_SECONDS / FRAME) + 2);
    EXPECT_EQ(ShownHint(), "Your progress cannot be saved right now.");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json.tmp is in the way of its temporary file"));
    Tick(static_cast<int>(HintUI::SHOW_SECONDS / FRAME) + 2);
    SaveModel::AddGold(5, false);
    Tick(3 * 60);
    EXPECT_EQ(ShownHint(), "") << "once per run";
    EXPECT_EQ(log.Count(LogLevel::Error, "PlayerPrefs"), 1);
}

// A page document that is no JSON at all (a binary file) is reported as the hall starts.
class StartUpWithBinaryPagesTest : public StartUpTest {
protected:
    StartUpWithBinaryPagesTest() {
        std::filesystem::create_directories(pages / "Settings");
        std::ofstream(pages / "Settings" / "Pages.json", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    }
    std::vector<std::filesystem::path> FrontFolders() const override { return {pages.path()}; }
    TempFolder pages;
};

TEST_F(StartUpWithBinaryPagesTest, IsWarnedAtStart) {
    EnterHall();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PageAddresses: the settings document \"Settings/Pages\" is not a JSON object ("));
}

TEST_F(StartUpTest, TheBackKeyQuitsAtOnceOnAnyScreen) {
    EnterHall();
    SaveModel::GetPlayer().guide = true;
    struct Case {
        const char* screen;
        std::function<void()> open;
    };
    // The order matters: each case starts on the screen the one before it left open, since the
    // theme chooser is reached from the main menu and the level from the chooser.
    const Case cases[] = {
        {"the main menu", [] {}},
        {"the theme chooser", [this] { TapOn(MenuNode("PlayBtn")); }},
        {"a level", [this] { TapOn(AppHelper::FindTheChild(ThemeChooser(), "Theme1")); }},
    };
    for (const Case& c : cases) {
        // Without this, the request made in the previous case would satisfy the next one.
        Application::ClearQuitRequest();
        c.open();
        events->PushBackKey();
        Tick();
        EXPECT_TRUE(Application::isQuitRequested()) << c.screen;
    }
    ASSERT_TRUE(UIManager::GetCurrentNormalView());
    EXPECT_EQ(UIManager::GetCurrentNormalView()->uiName, "GameUI") << "the last case quit during a level";
}

TEST_F(StartUpTest, APressPlaysTheClickOnlyWhenItLandsOnAButton) {
    EnterHall();
    AudioManager* audio = AudioManager::Instance();
    auto clickPlayed = [audio] { return audio->effectSource->clip() && audio->effectSource->isPlaying(); };
    struct Case {
        const char* where;
        std::function<Node*()> target;
        bool click;
    };
    const Case cases[] = {
        {"the background, where nothing else is", [this] { return MenuNode("Background"); }, false},
        {"the help button", [this] { return MenuNode("HelpBtn"); }, true},
    };
    for (const Case& c : cases) {
        // Silences whatever still plays, so that a click heard below can only come from this
        // press.
        audio->effectSource->Stop();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const auto corners = c.target()->transform()->GetWorldCorners();
        events->PushPointer(PointerAction::Down, (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        Tick();
        // Checked while the pointer is still down, which ties the sound to the press and not to
        // the release.
        EXPECT_EQ(clickPlayed(), c.click) << c.where;
        events->PushPointer(PointerAction::Up, 0, 0);
        Tick();
    }
}

}  // namespace
