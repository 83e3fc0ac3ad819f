// The language list of the settings, reached as a player does (menu, settings, Language):
// each language in its own name, the current one marked; a tap stores the choice, closes the
// list and has every open screen, the settings and the menu behind them, show the new words.
// A fixture table stands in front of the German one, so the checks do not hang on the
// translators' words.
#include "screens/LanguageUI.h"

#include "config/LanguageChoice.h"
#include "config/Strings.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/TextFallbackHint.h"
#include "screens/HallFixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

class LanguageUITest : public HallFixture {
protected:
    std::vector<std::filesystem::path> FrontFolders() const override {
        return {std::string(QUORVANE_FIXTURES) + "/languages"};
    }

    static std::shared_ptr<UIBase> TopPopUp() {
        return UIManager::_StaPopUpForms.empty() ? nullptr : UIManager::_StaPopUpForms.back();
    }
    static std::string Label(const std::shared_ptr<UIBase>& form, const std::string& path) {
        const Text* label = form->root ? AppHelper::GetTheChildComponent<Text>(form->root.Get(), path) : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    // The language list opened from `settings`; checks each entry's name and that only the
    // entry of `current` is marked.
    std::shared_ptr<UIBase> OpenList(const std::shared_ptr<UIBase>& settings, const std::string& current) {
        TapOn(settings, "Language");
        std::shared_ptr<UIBase> list = TopPopUp();
        EXPECT_TRUE(list && list->uiName == LanguageUI::VIEW);
        if (!list || !list->root) return nullptr;
        for (const char* code : LanguageChoice::CODES) {
            SCOPED_TRACE(code);
            EXPECT_EQ(Label(list, std::string(code) + "/Text"), LanguageChoice::NativeName(code));
            const Node* check = AppHelper::FindTheChild(list->root.Get(), std::string(code) + "/Check");
            EXPECT_TRUE(check && check->activeSelf() == (code == current));
        }
        return list;
    }
};

TEST_F(LanguageUITest, AChoiceIsStoredAndRedrawsTheSettingsAndTheMenuBehindThem) {
    EnterHall();
    TapOn(MenuNode("SetBtn"));
    const std::shared_ptr<UIBase> settings = TopPopUp();
    ASSERT_TRUE(settings && settings->uiName == "SettingUI");
    EXPECT_EQ(Label(settings, "Language/Name"), "English");

    std::shared_ptr<UIBase> list = OpenList(settings, "en");
    ASSERT_NE(list, nullptr);
    TapOn(list, "de");
    EXPECT_FALSE(list->IsShowing()) << "the list closes on a choice";
    EXPECT_EQ(PlayerPrefs::GetString(LanguageChoice::PREF_KEY), "de");
    EXPECT_EQ(Label(settings, "TitleText"), "EINSTELLUNGEN");
    EXPECT_EQ(Label(settings, "Language/Text"), "Sprache");
    EXPECT_EQ(Label(settings, "Language/Name"), "Deutsch");
    EXPECT_EQ(Label(settings, "Sound/Text"), Strings::Get("common.sound")) << "an id the table lacks stays readable";
    EXPECT_EQ(MenuText("PlayBtn/Text"), "SPIELEN");
    EXPECT_EQ(TextFallbackHint::Current(), "de");

    list = OpenList(settings, "de");
    ASSERT_NE(list, nullptr);
    TapOn(list, "ja");
    EXPECT_EQ(TextFallbackHint::Current(), "ja") << "Japanese puts its own face of the Han characters first";
}

}  // namespace
