/*
 * Drives the main menu: it wires the view's buttons to the other screens and keeps the gold amount
 * on show. Redisplay builds and wires the view, and Show only refreshes the gold on the view that
 * is there. Play has two outcomes, the novice guide for a player whose `guide` flag is not set and
 * the scene's theme chooser for the others.
 */
#include "screens/MainUI.h"

#include "platform/engine/Log.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"
#include "screens/GalleryUI.h"
#include "screens/GoldLabel.h"
#include "screens/IntroductionUI.h"
#include "screens/Modes.h"
#include "screens/NoviceGuideUI.h"
#include "screens/SettingUI.h"
#include "screens/StatsUI.h"
#include "services/FBstatistics.h"
#include "util/ViewUtils.h"

std::shared_ptr<MainUI> MainUI::Create() {
    auto form = std::make_shared<MainUI>();
    // No form type or show mode is set, unlike in the pop-ups, so the menu keeps the defaults of
    // UIBase.
    form->Redisplay();
    return form;
}

void MainUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    Node* view = root.Get();
    if (!view) return;
    ViewUtils::AddButtonClick(view, "SetBtn", [] { SettingUI::Create(); });
    ViewUtils::AddButtonClick(view, "StatsBtn", [] { StatsUI::Create(); });
    ViewUtils::AddButtonClick(view, "ClearBtn", WeakCall(&MainUI::OnClickClear));
    // A developer's reset: wired, but never shown to players.
    ViewUtils::SetActive(view, "ClearBtn", false);
    ViewUtils::AddButtonClick(view, "PlayBtn", WeakCall(&MainUI::OnClickPlay));
    ViewUtils::AddButtonClick(view, "GalleryBtn", WeakCall(&MainUI::OnClickGallery));
    ViewUtils::AddButtonClick(view, "HelpBtn", WeakCall(&MainUI::OnClickHelp));
    ViewUtils::SetTextId(view, "GalleryBtn/Text", "common.gallery");
    ViewUtils::SetTextId(view, "HelpBtn/Text", "common.help");
    ViewUtils::SetTextId(view, "StatsBtn/Text", "common.stats");
    goldText = FindAChild<Text>("Gold/Text");
    // The gold of a purchase in the gallery, or of a reward, shows on the menu behind it at once.
    if (Text* label = goldText.Get()) label->node()->AddComponent<GoldLabel>();
    // GoldLabel first compares in its LateUpdate, so this puts the amount on the label before
    // then.
    Refresh();
}

void MainUI::Show() {
    UIBase::Show();
    Refresh();
}

void MainUI::Refresh() {
    if (goldText) goldText->text = std::to_string(SaveModel::GetPlayer().gold);
}

void MainUI::OnClickPlay() {
    if (!SaveModel::GetPlayer().guide) {
        NoviceGuideUI::Create();
        return;
    }
    // Both the chooser and its canvas are checked, since either may be absent; the tap then logs
    // an error and the menu stays as it is.
    if (!Modes::instance || !Modes::instance->_Canvas) {
        Log::Error("MainUI: no theme chooser in this scene");
        return;
    }
    // Play starts no level itself: it only makes the chooser's canvas visible.
    Modes::instance->_Canvas->SetActive(true);
}

void MainUI::OnClickClear() { SaveModel::CreateSave(); }

void MainUI::OnClickGallery() {
    GalleryUI::Create();
    FBstatistics::LogEvent("clickchange");
}

void MainUI::OnClickHelp() {
    FBstatistics::LogEvent("clickhelp");
    IntroductionUI::Create();
}
