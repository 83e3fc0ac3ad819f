// The main menu and the theme chooser over the real hall scene: what the menu shows, where
// each button goes, and how a theme starts a level.
#include "board/GameUI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/widgets/Animator.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "progress/GalleryModel.h"
#include "progress/SaveModel.h"
#include "screens/HallFixture.h"
#include "screens/NoviceGuideUI.h"
#include "screens/ThemeSelection.h"

#include <gtest/gtest.h>

namespace {

// Drives the menu, the tutorial and the theme chooser by taps and frames, and reads the outcome
// from nodes, the current forms, stored preferences and analytics records. Each test enters the
// hall before it touches a node. Two stored values steer the paths: the player's guide flag
// decides between tutorial and chooser, and GameUI::THEME_KEY holds the chosen gallery. The
// chooser hangs on the canvas of Modes and not among the forms, so it is checked through its node
// while the menu stays the current normal view.
class MainMenuTest : public HallFixture {
protected:
    Node* ChooserNode(const std::string& path) const { return AppHelper::FindTheChild(ThemeChooser(), path); }
    static std::string Label(const std::shared_ptr<UIBase>& form, const std::string& path) {
        const Text* label = AppHelper::GetTheChildComponent<Text>(form->root.Get(), path);
        return label ? label->text : "<no label at " + path + ">";
    }
    // Sets the guide flag before the tap, since Play would otherwise lead to the tutorial. The
    // hall must be entered and the menu showing.
    void OpenChooser() {
        SaveModel::GetPlayer().guide = true;
        TapOn(MenuNode("PlayBtn"));
        ASSERT_TRUE(ThemeChooser()->activeInHierarchy());
    }
};

TEST_F(MainMenuTest, TheMenuShowsTheGoldAndItsLabelsAndHidesTheReset) {
    EnterHall();
    EXPECT_EQ(MenuText("Gold/Text"), "300");
    EXPECT_EQ(MenuText("GalleryBtn/Text"), "GALLERY");
    EXPECT_EQ(MenuText("HelpBtn/Text"), "HELP");
    // The node must exist and be inactive; the assertion comes first so that a missing node ends
    // the test before activeSelf is called on it.
    ASSERT_NE(MenuNode("ClearBtn"), nullptr);
    EXPECT_FALSE(MenuNode("ClearBtn")->activeSelf());
    EXPECT_EQ(Menu()->uiName, "MainUI");
    // GetLobbyView returns this form although the form's own type does not carry the lobby flag,
    // so the flag cannot be used to find the menu.
    EXPECT_FALSE(Menu()->CurrentUIType().IsLobbyView);
}

// Three ways lead to a fresh label: a frame passing, Hide followed by Show, and a redisplay by
// name. The last two are checked with no frame in between, so they must redraw by themselves. Each
// step uses a new amount (480, 490, 510), so a label left over from the step before fails.
TEST_F(MainMenuTest, GoldShowsTheStoredAmountFromTheFrameItChangesAndWhenTheMenuIsShownAgain) {
    EnterHall();
    SaveModel::GetPlayer().gold = 480;
    Tick();
    EXPECT_EQ(MenuText("Gold/Text"), "480") << "a purchase in the gallery over the menu shows behind it";
    SaveModel::GetPlayer().gold = 490;
    Menu()->Hide();
    Menu()->Show();
    EXPECT_EQ(MenuText("Gold/Text"), "490");
    SaveModel::GetPlayer().gold = 510;
    UIManager::ReDispalyUIForm("MainUI");
    EXPECT_EQ(MenuText("Gold/Text"), "510");
}

TEST_F(MainMenuTest, ButtonsOpenTheirFormsAndLogTheirEvents) {
    EnterHall();
    struct Case {
        const char* button;
        const char* form;
        const char* event;
    };
    // The raw strings keep their quotes, so an event name matches as a whole JSON string and not
    // as part of a longer one. A null event means that none is checked for that button.
    const Case cases[] = {
        {"SetBtn", "SettingUI", nullptr},
        {"GalleryBtn", "GalleryUI", R"("clickchange")"},
        {"HelpBtn", "IntroductionUI", R"("clickhelp")"},
    };
    for (const Case& c : cases) {
        TapOn(MenuNode(c.button));
        ASSERT_FALSE(UIManager::_StaPopUpForms.empty()) << c.button;
        EXPECT_EQ(UIManager::_StaPopUpForms.back()->uiName, c.form) << c.button;
        if (c.event) {
            EXPECT_NE(AnalyticsRecords().find(c.event), std::string::npos) << c.button;
        }
        // Clears the pop-up and lets a frame pass, so the next tap reaches the menu and back() is
        // the form that tap opened.
        UIManager::ClearPopUI();
        Tick();
    }
}

TEST_F(MainMenuTest, PlayOpensTheTutorialOnceAndItCountsAsSeenAsSoonAsItShows) {
    EnterHall();
    ASSERT_NE(ThemeChooser(), nullptr);
    TapOn(MenuNode("PlayBtn"));
    ASSERT_TRUE(UIManager::GetCurrentNormalView());
    EXPECT_EQ(UIManager::GetCurrentNormalView()->uiName, NoviceGuideUI::VIEW);
    EXPECT_EQ(Label(UIManager::GetCurrentNormalView(), "Title"), "HOW TO PLAY");
    EXPECT_FALSE(ThemeChooser()->activeSelf());
    EXPECT_FALSE(Menu()->IsShowing()) << "the tutorial takes the screen";
    // A player who quits here finds the flag stored: the next run's Play opens the chooser.
    EXPECT_NE(PlayerPrefs::GetString("USER_SAVE").find("\"guide\":true"), std::string::npos);

    // Brings the menu back for a second Play. OpenChooser is not used here because it sets the
    // guide flag itself and would hide whether the tutorial did so.
    UIManager::GetInstance()->ShowLobbyView();
    TapOn(MenuNode("PlayBtn"));
    EXPECT_TRUE(ThemeChooser()->activeSelf());
    EXPECT_EQ(UIManager::GetCurrentNormalView(), Menu());
}

TEST_F(MainMenuTest, TheTutorialsStepsFollowTheTapsAndOKDealsTheFirstLevelWithTheFirstGalleryAfterTheLoading) {
    EnterHall();
    TapOn(MenuNode("PlayBtn"));
    const auto tutorial = std::dynamic_pointer_cast<NoviceGuideUI>(UIManager::GetCurrentNormalView());
    ASSERT_TRUE(tutorial && tutorial->ani);
    // activeSelf gives the node's own flag, whatever the state of its parents, so each path tells
    // just whether that node was switched on or off.
    auto shown = [&](const char* path) { return AppHelper::FindTheChild(tutorial->root.Get(), path)->activeSelf(); };
    EXPECT_EQ(Label(tutorial, "ErrTipLabel"), "The connection 3 or more inflection poins is not allowed.");
    EXPECT_EQ(Label(tutorial, "TipLabel"), "Click to match the same block.");
    EXPECT_TRUE(shown("Step2/Veil")) << "the later steps wait behind their veils";

    const char* taps[] = {"Step1/Item3", "Step2/Item1", "Step3/Item2"};
    // The form's state and the animator's State parameter must advance together, one per tap: the
    // tap on Step2/Item1 takes both from 1 to 2.
    for (int step = 1; step <= 3; ++step) {
        TapOn(tutorial, taps[step - 1]);
        EXPECT_EQ(tutorial->state, step);
        EXPECT_EQ(tutorial->ani->GetInteger("State"), step);
    }
    EXPECT_TRUE(shown("Step1/Path"));
    EXPECT_TRUE(shown("Step2/Item4")) << "a linked pair stays in view, joined by its line";
    EXPECT_TRUE(shown("Step3/BadPath"));
    EXPECT_TRUE(shown("ErrTipLabel"));
    EXPECT_TRUE(shown("Step3/Path"));

    // Stores a different theme first, so the 1 read after the tap on OK can only have been written
    // by that tap.
    PlayerPrefs::SetInt(GameUI::THEME_KEY, 4);
    TapOn(tutorial, "OKBtn");
    EXPECT_EQ(PlayerPrefs::GetInt(GameUI::THEME_KEY, 0), 1);
    const auto level = std::dynamic_pointer_cast<GameUI>(UIManager::GetCurrentNormalView());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->galleryId, 1);
    EXPECT_EQ(level->nowLevel, 1);
    EXPECT_FALSE(tutorial->root) << "the level replaced the tutorial";
    Node* loading = AD_Wrapper::instance->FakeLoading.Get();
    EXPECT_TRUE(loading->activeSelf());
    Tick(290);  // 4.83 seconds
    EXPECT_TRUE(loading->activeSelf());
    // Makes 310 frames, about 5.17 seconds at 60 frames a second, so the panel's end falls between
    // the two checks.
    Tick(20);
    EXPECT_FALSE(loading->activeSelf()) << "the loading panel lasts five seconds";
}

TEST_F(MainMenuTest, TheChooserShowsEachOwnedGalleryWithItsNameAndPicture) {
    EnterHall();
    // Unlocked before the chooser opens, so the opening itself has to pick up the new gallery.
    GalleryModel::UnlockGallery(7);
    OpenChooser();
    for (int id = 1; id <= 8; ++id) {
        Node* button = ChooserNode("Theme" + std::to_string(id));
        ASSERT_NE(button, nullptr) << id;
        // Galleries 1 to 3 belong to a new player and 7 was unlocked above, so the buttons of 4,
        // 5, 6 and 8 must exist but stay inactive.
        const bool owned = id <= 3 || id == 7;
        EXPECT_EQ(button->activeSelf(), owned) << "gallery " << id;
        if (!owned) continue;
        const std::optional<GalleryData> gallery = GalleryModel::GetGalleryById(id);
        EXPECT_EQ(button->Find("Name")->GetComponent<Text>()->text, gallery->name);
        const Image* preview = button->Find("Preview")->GetComponent<Image>();
        ASSERT_TRUE(preview->sprite) << id;
        EXPECT_EQ(preview->sprite->name, "img_" + gallery->imgName + "_1");
    }
}

// Follows one choice all the way: the tap on Theme2 stores 2, and the level that opens must carry
// 2 as its galleryId. The level is already the current view while the loading panel still covers
// it.
TEST_F(MainMenuTest, AThemeIsStoredAndStartsTheLevelAndTheChooserCloses) {
    EnterHall();
    OpenChooser();
    TapOn(ChooserNode("Theme2"));
    EXPECT_EQ(PlayerPrefs::GetInt(GameUI::THEME_KEY, 0), 2);
    EXPECT_FALSE(ThemeChooser()->activeSelf());
    ASSERT_TRUE(AD_Wrapper::instance);
    EXPECT_TRUE(AD_Wrapper::instance->FakeLoading->activeSelf()) << "the fake loading panel runs";
    ASSERT_TRUE(UIManager::GetCurrentNormalView());
    EXPECT_EQ(UIManager::GetCurrentNormalView()->uiName, "GameUI") << "the level opened under the panel";
    const auto level = std::dynamic_pointer_cast<GameUI>(UIManager::GetCurrentNormalView());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->galleryId, 2) << "the level shows the chosen gallery";
    EXPECT_FALSE(Menu()->IsShowing());
}

TEST_F(MainMenuTest, AThemeBeforeTheTutorialOpensTheTutorialInstead) {
    EnterHall();
    OpenChooser();
    // Cleared only after the chooser is open, since OpenChooser sets the flag to get there. The
    // choice, 3, is still stored, but neither a level nor the loading panel starts.
    SaveModel::GetPlayer().guide = false;
    TapOn(ChooserNode("Theme3"));
    EXPECT_EQ(PlayerPrefs::GetInt(GameUI::THEME_KEY, 0), 3);
    ASSERT_TRUE(UIManager::GetCurrentNormalView());
    EXPECT_EQ(UIManager::GetCurrentNormalView()->uiName, NoviceGuideUI::VIEW) << "no level opened";
    EXPECT_FALSE(AD_Wrapper::instance->FakeLoading->activeSelf());
}

TEST_F(MainMenuTest, BackOrATapBesideThePanelClosesTheChooserOverTheMenu) {
    EnterHall();
    const std::function<void()> ways[] = {
        [this] { TapOn(ChooserNode("Panel/Back")); },
        [this] {
            // Below the panel, on the dimmed menu.
            events->PushPointer(PointerAction::Down, 540, 120);
            // Press and release fall on the same point with no frame between them, which makes a
            // tap and not a drag.
            events->PushPointer(PointerAction::Up, 540, 120);
            Tick();
        },
    };
    // The chooser is opened afresh for each way, which works the second time only if the first way
    // left the menu showing and ready for Play.
    for (const auto& closeChooser : ways) {
        OpenChooser();
        closeChooser();
        EXPECT_FALSE(ThemeChooser()->activeSelf());
        EXPECT_TRUE(Menu()->IsShowing());
    }
    // The default of -1 is no gallery's id, so getting it back shows that the key was never
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt(GameUI::THEME_KEY, -1), -1) << "no theme chosen";
}

}  // namespace
