/*
 * Shows the pause pop-up and turns its buttons into either an answer or a switch change. The three
 * answer buttons go through Answer, which closes the form before it calls back. The switch buttons
 * leave the form open: each changes the stored setting, then redraws its own row.
 */
#include "screens/PauseUI.h"

#include "audio/AudioManager.h"
#include "board/GameModel.h"
#include "progress/LevelPlayModel.h"
#include "progress/SaveModel.h"
#include "screens/SwitchView.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

namespace {
// These names are also node paths: SwitchView puts "/SwitchBtn" after them to find the button, and
// the row labels are addressed as "Sound/Text" and so on. Renaming one means renaming its node in
// the view.
constexpr const char* SOUND = "Sound";
constexpr const char* MUSIC = "Music";
constexpr const char* RELAXED = "Relaxed";
}  // namespace

std::shared_ptr<PauseUI> PauseUI::Create(std::function<void(const std::string&)> cb) {
    auto form = std::make_shared<PauseUI>();
    // The type and show mode are set before Redisplay, so they are in place when the view is
    // attached.
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->callBack = std::move(cb);
    form->Redisplay();
    return form;
}

void PauseUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    if (!root) return;
    SetTextId("TitleText", "pause.title");
    SetTextId("Sound/Text", "common.sound");
    SetTextId("Music/Text", "common.music");
    SetTextId("Relaxed/Text", "common.relaxed_switch");

    // Builds one listener for each result code. The outer lambda uses `this` only while Redisplay
    // runs; the listener it returns holds a weak reference, so a tap after the form is gone does
    // nothing.
    auto answer = [this](const char* code) {
        return [weak = WeakSelf<PauseUI>(), code] {
            if (std::shared_ptr<PauseUI> self = weak.lock()) self->Answer(code);
        };
    };
    AddBtnListener("ContinueBtn", answer(GameModel::BACK_GAME_CONTIUE));
    AddBtnListener("HomeBtn", answer(GameModel::BACK_GAME_CLOSE));
    AddBtnListener("ReStarBtn", answer(GameModel::BACK_GAME_RESTART));
    AddBtnListener(SwitchView::ButtonPath(SOUND), WeakCall(&PauseUI::OnClickSound));
    AddBtnListener(SwitchView::ButtonPath(MUSIC), WeakCall(&PauseUI::OnClickMusic));
    AddBtnListener(SwitchView::ButtonPath(RELAXED), WeakCall(&PauseUI::OnClickRelaxed));

    SwitchView::Refresh(root.Get(), MUSIC, SaveModel::MusicSwith());
    SwitchView::Refresh(root.Get(), SOUND, SaveModel::SoundSwith());
    // The level's own mode, which may differ from the switch (a level begun before it changed).
    SwitchView::Refresh(root.Get(), RELAXED, LevelPlayModel::Current().relaxed);
}

void PauseUI::Answer(const std::string& code) {
    // The callback may open forms of its own (a new level, the main menu): keep it past
    // the close, which may release this form's last holder in the manager.
    const std::function<void(const std::string&)> cb = callBack;
    Close();
    // A form created with an empty callback just closes.
    if (cb) cb(code);
}

void PauseUI::OnClickSound() {
    SaveModel::SoundSwith(!SaveModel::SoundSwith());
    SwitchView::Refresh(root.Get(), SOUND, SaveModel::SoundSwith());
}

void PauseUI::OnClickMusic() {
    SaveModel::MusicSwith(!SaveModel::MusicSwith());
    // Storing the switch does not reach the audio manager by itself, so it is told the new value
    // here.
    AudioManager::Instance()->SetMusicOn(SaveModel::MusicSwith());
    SwitchView::Refresh(root.Get(), MUSIC, SaveModel::MusicSwith());
}

void PauseUI::OnClickRelaxed() {
    // The new value is the opposite of the running level's mode, not of the stored switch. If the
    // level is timed while the switch is already on, the row shows off and a tap gives on, as the
    // player expects.
    const bool on = !LevelPlayModel::Current().relaxed;
    LevelPlayModel::SetRelaxedSwitch(on);
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::RELAXED_CHANGED, on);
    SwitchView::Refresh(root.Get(), RELAXED, on);
}
