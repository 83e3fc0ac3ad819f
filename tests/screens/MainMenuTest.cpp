// The main menu and the theme chooser over the real hall scene: what the menu shows, where
// each button goes, and how a theme starts a level.
#include "board/GameUI.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "progress/GalleryModel.h"
#include "progress/SaveModel.h"
#include "screens/HallFixture.h"
#include "screens/ThemeSelection.h"

#include <gtest/gtest.h>

namespace {

// Enters the hall scene, taps nodes of the menu or the theme chooser, and reads the outcome from
// the UI manager, the stored preferences, the log and the analytics records. Each test calls
// EnterHall first, because both node trees are looked up in what the scene has loaded. The
// player's guide flag steers the flow: while it is unset, the play button and the theme buttons
// lead to the tutorial; once it is set, they lead to the chooser and to a level.
class MainMenuTest : public HallFixture {
protected:
    // ThemeChooser() is null until Modes has its instance, so this may be called only after the
    // hall was entered.
    Node* ChooserNode(const std::string& path) const { return AppHelper::FindTheChild(ThemeChooser(), path); }
    // The flag has to be set before the tap, or play goes to the tutorial and the chooser stays
    // hidden. A failed assertion here leaves only this helper; the calling test runs on.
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
    ASSERT_NE(MenuNode("ClearBtn"), nullptr);
    EXPECT_FALSE(MenuNode("ClearBtn")->activeSelf());
    EXPECT_EQ(Menu()->uiName, "MainUI");
    EXPECT_FALSE(Menu()->CurrentUIType().IsLobbyView);
}

TEST_F(MainMenuTest, GoldIsRefreshedWhenTheMenuIsShownAgainNotWhileItIsOpen) {
    EnterHall();
    SaveModel::GetPlayer().gold = 480;
    Tick();
    EXPECT_EQ(MenuText("Gold/Text"), "300") << "the menu does not follow gold while open";
    Menu()->Hide();
    Menu()->Show();
    EXPECT_EQ(MenuText("Gold/Text"), "480");
    // A third amount, so the second way of showing the menu again cannot pass on the 480 already
    // in the label.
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
    // A null event means only that no record is looked for. The other names are searched with
    // their quotes, so a longer name that contains one does not match.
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
        // Empties the stack, so that on the next pass back() is the form which that pass's button
        // opened.
        UIManager::ClearPopUI();
        Tick();
    }
}

TEST_F(MainMenuTest, PlayOpensTheTutorialUntilItWasSeenThenTheThemeChooser) {
    EnterHall();
    ASSERT_NE(ThemeChooser(), nullptr);
    TapOn(MenuNode("PlayBtn"));
    // The warning is the sign that play asked for the tutorial. Its count must still be 1 after
    // the second tap, which has to go to the chooser alone.
    EXPECT_EQ(Warnings("NoviceGuideUI is not in the game yet"), 1);
    EXPECT_FALSE(ThemeChooser()->activeSelf());

    SaveModel::GetPlayer().guide = true;  // as the tutorial's first display leaves it
    TapOn(MenuNode("PlayBtn"));
    EXPECT_TRUE(ThemeChooser()->activeSelf());
    EXPECT_EQ(Warnings("NoviceGuideUI is not in the game yet"), 1);
}

TEST_F(MainMenuTest, TheChooserShowsEachOwnedGalleryWithItsNameAndPicture) {
    EnterHall();
    // Unlocked after the hall has loaded, so the chooser has to show a gallery gained since then.
    GalleryModel::UnlockGallery(7);
    OpenChooser();
    for (int id = 1; id <= 8; ++id) {
        Node* button = ChooserNode("Theme" + std::to_string(id));
        ASSERT_NE(button, nullptr) << id;
        // Galleries 1 to 3 are owned from the start and 7 was just unlocked. The buttons for 4, 5,
        // 6 and 8 must exist but stay hidden.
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

// The chosen number is checked in two places, the stored preference and the level's own galleryId.
// No time is run after the tap, so the level must already be the current normal view while the
// loading panel still covers it.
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
    // Taken back only now, because the play button would not have opened the chooser without it.
    // The theme is still stored, though no level starts.
    SaveModel::GetPlayer().guide = false;
    TapOn(ChooserNode("Theme3"));
    EXPECT_EQ(PlayerPrefs::GetInt(GameUI::THEME_KEY, 0), 3);
    EXPECT_EQ(Warnings("NoviceGuideUI is not in the game yet"), 1);
    EXPECT_EQ(UIManager::GetCurrentNormalView(), Menu()) << "no level opened";
    EXPECT_FALSE(AD_Wrapper::instance->FakeLoading->activeSelf());
}

TEST_F(MainMenuTest, BackOrATapBesideThePanelClosesTheChooserOverTheMenu) {
    EnterHall();
    const std::function<void()> ways[] = {
        [this] { TapOn(ChooserNode("Panel/Back")); },
        [this] {
            // Below the panel, on the dimmed menu.
            events->PushPointer(PointerAction::Down, 540, 120);
            events->PushPointer(PointerAction::Up, 540, 120);
            Tick();
        },
    };
    // Each way starts from a newly opened chooser, so the second pass also shows that it opens
    // again after Back.
    for (const auto& closeChooser : ways) {
        OpenChooser();
        closeChooser();
        EXPECT_FALSE(ThemeChooser()->activeSelf());
        EXPECT_TRUE(Menu()->IsShowing());
    }
    // -1 is the fallback passed to GetInt, so getting it back means neither way of closing stored
    // a theme.
    EXPECT_EQ(PlayerPrefs::GetInt(GameUI::THEME_KEY, -1), -1) << "no theme chosen";
}

}  // namespace
