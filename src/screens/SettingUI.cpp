/*
 * Builds the settings pop-up and applies each switch as it is tapped, with no separate save step.
 * A switch handler logs the change, stores the opposite value, and redraws its row from the stored
 * value rather than from an assumed one. Redisplay also fits the panel to the device: where
 * vibration is unavailable, its row is taken out and the rest closes up. The other buttons open
 * further forms, web pages or device services.
 */
#include "screens/SettingUI.h"

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "config/PageAddresses.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "progress/LevelPlayModel.h"
#include "platform/engine/Node.h"
#include "platform/widgets/RectTransform.h"
#include "progress/SaveModel.h"
#include "screens/LanguageUI.h"
#include "screens/StatsUI.h"
#include "screens/SwitchView.h"
#include "services/SDKInterface.h"
#include "services/FBstatistics.h"

#include <fmt/format.h>

namespace {
// Each name is both the row's node name in the view and the prefix from which SwitchView builds
// the button's path.
constexpr const char* SOUND = "Sound";
constexpr const char* MUSIC = "Music";
constexpr const char* NOTIFY = "Notify";
constexpr const char* RELAXED = "Relaxed";
constexpr const char* VIBRATE = "Vibrate";
// The height the vibration row takes in the panel, with its gap.
constexpr float VIBRATE_ROW_SPACE = 160.0f;

// The panel without the vibration row `row`: as much shorter, with its top and what stands
// above the row where they were, and what stands below moved up into the row's place.
void LeaveOutVibrationRow(Node* panel, const Node* row) {
    // With the pivot in the middle, a panel 160 shorter loses 80 at each end; raising it by 80
    // puts the top edge back and leaves the bottom 160 higher.
    RectTransform* frame = panel->transform();
    frame->SetSizeDelta(frame->sizeDelta() - Vector2{0.0f, VIBRATE_ROW_SPACE});
    frame->SetAnchoredPosition(frame->anchoredPosition() + Vector2{0.0f, VIBRATE_ROW_SPACE / 2.0f});
    // Read before the loop, because the row moves too when it is one of the panel's children.
    const float rowY = row->transform()->anchoredPosition().y;
    for (Node* child : panel->Children()) {
        RectTransform* place = child->transform();
        // The panel has already carried every child up by 80. A child above the row gets 0 - 80 =
        // -80 and so stays put on the screen; one below gets 160 - 80 = +80 and ends 160 higher.
        // The comparison is strict, so a child level with the row counts as above it.
        const float below = place->anchoredPosition().y < rowY ? VIBRATE_ROW_SPACE : 0.0f;
        place->SetAnchoredPosition(place->anchoredPosition() + Vector2{0.0f, below - VIBRATE_ROW_SPACE / 2.0f});
    }
}
}  // namespace

std::shared_ptr<SettingUI> SettingUI::Create() {
    auto form = std::make_shared<SettingUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->Redisplay();
    return form;
}

void SettingUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    if (!root) return;
    AddBtnListener("CloseBtn", WeakCall(&SettingUI::Close));
    AddBtnListener(SwitchView::ButtonPath(SOUND), WeakCall(&SettingUI::OnClickSound));
    AddBtnListener(SwitchView::ButtonPath(MUSIC), WeakCall(&SettingUI::OnClickMusic));
    AddBtnListener(SwitchView::ButtonPath(NOTIFY), WeakCall(&SettingUI::OnClickNotify));
    AddBtnListener(SwitchView::ButtonPath(RELAXED), WeakCall(&SettingUI::OnClickRelaxed));
    // These two listeners use nothing of this form, so they need no weak reference to it.
    AddBtnListener("StatsBtn", [] { StatsUI::Create(); });
    AddBtnListener("Language", [] { LanguageUI::Create(); });
    AddBtnListener(SwitchView::ButtonPath(VIBRATE), WeakCall(&SettingUI::OnClickVibrate));
    AddBtnListener("PrivacyBtn", WeakCall(&SettingUI::OnClickPrivacy));
    AddBtnListener("TermsBtn", WeakCall(&SettingUI::OnClickTerms));
    AddBtnListener("ScoreBtn", [] { SDKInterface::Instance()->Evaluate(); });
    AddBtnListener("ShareBtn", [] { SDKInterface::Instance()->Share(); });

    SetTextId("TitleText", "common.settings");
    SetTextId("Sound/Text", "common.sound");
    SetTextId("Music/Text", "common.music");
    SetTextId("Notify/Text", "settings.notify");
    SetTextId("Relaxed/Text", "common.relaxed_switch");
    SetTextId("StatsBtn/Text", "common.stats");
    SetTextId("Vibrate/Text", "settings.vibration");
    SetTextId("Language/Text", "settings.language");
    // Each table names its own language, so the current table's name is the current language's.
    SetTextId("Language/Name", "language.name");
    SetTextId("PrivacyBtn/Text", "settings.privacy");
    SetTextId("TermsBtn/Text", "settings.terms");
    SetTextId("ScoreBtn/Text", "common.rate");
    SetTextId("ShareBtn/Text", "common.share");

    SwitchView::Refresh(root.Get(), MUSIC, SaveModel::MusicSwith());
    SwitchView::Refresh(root.Get(), NOTIFY, SaveModel::NotifySwitch());
    SwitchView::Refresh(root.Get(), SOUND, SaveModel::SoundSwith());
    SwitchView::Refresh(root.Get(), RELAXED, LevelPlayModel::RelaxedSwitch());
    // Only a device that can vibrate has the switch; a view kept from before has it out already.
    const Node* row = FindAChild(VIBRATE);
    Node* panel = FindAChild("Panel");
    // The shift is relative and must happen once for each view. An active row marks a panel that
    // is still at full height.
    if (row && row->activeSelf() && panel && !Vibration::available()) LeaveOutVibrationRow(panel, row);
    // Must come after the shift: hiding the row first would make the check above skip it and leave
    // a gap.
    SetActive(VIBRATE, Vibration::available());
    SwitchView::Refresh(root.Get(), VIBRATE, Vibration::IsOn());
}

// Takes the state before the tap and logs its opposite: a switch that was on is logged as "off".
// Callers therefore have to log before they change the value.
void SettingUI::LogSwitch(const std::string& name, bool onBeforeTap) {
    FBstatistics::LogEvent("clickswitch", {{"name", name}, {"action", onBeforeTap ? "off" : "on"}});
}

void SettingUI::OnClickSound() {
    LogSwitch("sound", SaveModel::SoundSwith());
    SaveModel::SoundSwith(!SaveModel::SoundSwith());
    SwitchView::Refresh(root.Get(), SOUND, SaveModel::SoundSwith());
}

void SettingUI::OnClickMusic() {
    LogSwitch("music", SaveModel::MusicSwith());
    SaveModel::MusicSwith(!SaveModel::MusicSwith());
    // The stored switch and the audio manager are separate, so the new value is passed on for it
    // to take effect now.
    AudioManager::Instance()->SetMusicOn(SaveModel::MusicSwith());
    SwitchView::Refresh(root.Get(), MUSIC, SaveModel::MusicSwith());
}

void SettingUI::OnClickNotify() {
    LogSwitch("notifs", SaveModel::NotifySwitch());
    SaveModel::NotifySwitch(!SaveModel::NotifySwitch());
    SwitchView::Refresh(root.Get(), NOTIFY, SaveModel::NotifySwitch());
}

void SettingUI::OnClickRelaxed() {
    LogSwitch("relaxed", LevelPlayModel::RelaxedSwitch());
    // Only the stored switch changes here; unlike the pause form, this one sends no
    // RELAXED_CHANGED message to a level.
    LevelPlayModel::SetRelaxedSwitch(!LevelPlayModel::RelaxedSwitch());
    SwitchView::Refresh(root.Get(), RELAXED, LevelPlayModel::RelaxedSwitch());
}

void SettingUI::OnClickVibrate() {
    LogSwitch("vibration", Vibration::IsOn());
    Vibration::SetOn(!Vibration::IsOn());
    SwitchView::Refresh(root.Get(), VIBRATE, Vibration::IsOn());
}

// `page` only names the page in the warning; an empty address ends in that warning instead of
// reaching the browser.
void SettingUI::OpenPage(const std::string& address, const char* page) {
    if (address.empty()) {
        Log::Warning(fmt::format("SettingUI: no address is set for the {} page, so nothing opens", page));
        return;
    }
    Application::OpenURL(address);
}

// The addresses are loaded on each tap, not kept in the form.
void SettingUI::OnClickPrivacy() { OpenPage(PageAddresses::Load().privacyPolicy, "privacy-policy"); }

void SettingUI::OnClickTerms() { OpenPage(PageAddresses::Load().termsOfUse, "terms-of-use"); }
