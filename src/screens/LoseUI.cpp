/*
 * Shows the lost level's form and carries out its choices. Create fills in the reason and the sum,
 * builds the view and logs the loss. Restart and home close the form before opening what comes
 * next, while a watched advertisement comes back through Reward, which pays and leaves the form
 * open without its advertisement button.
 */
#include "screens/LoseUI.h"

#include "board/GameUI.h"
#include "platform/engine/Log.h"
#include "progress/SaveModel.h"
#include "services/AD_Wrapper.h"
#include "services/FBstatistics.h"
#include "services/SDKInterface.h"
#include "ui/UIManager.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

#include <string>

std::shared_ptr<LoseUI> LoseUI::Create(std::string reason) {
    auto form = std::make_shared<LoseUI>();
    form->addGoldValue = 120;
    form->reason = std::move(reason);
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->Redisplay();
    // Logged here and not in Redisplay, so a view that is rebuilt does not count the same loss
    // twice.
    FBstatistics::LogEvent("gamelevel", {{"name", "level" + std::to_string(SaveModel::GetPlayer().level)},
                                         {"ispassed", "false"},
                                         {"getstars", ""},
                                         {"lefttime", ""},
                                         {"getcoins", ""}});
    return form;
}

void LoseUI::Redisplay() {
    CreateAndAttachRoot("LoseUI");
    if (!root) return;
    AddBtnListener("ReStartBtn", WeakCall(&LoseUI::OnRestart));
    AddBtnListener("HomeBtn", WeakCall(&LoseUI::OnHome));
    AddBtnListener("AdBtn", WeakCall(&LoseUI::OnWatchAdvertisement));
    AddBtnListener("EvaluateBtn", [] { SDKInterface::Instance()->Evaluate(); });
    AddBtnListener("ShareBtn", [] { SDKInterface::Instance()->Share(); });
    SetText("AdBtn/Text", std::to_string(addGoldValue));
    SetTextId("ReStartBtn/Text", "common.restart");
    SetTextId("HomeBtn/Text", "common.home");
    SetTextId("TitleText", "lose.title");
    SetTextId("CheckPointText", "common.level_n", {std::to_string(SaveModel::GetPlayer().level)});
    // `reason` is a text id, like the other ids here, not the finished words.
    SetTextId("TimeOutText", reason);
    if (adRewarded_) SetActive("AdBtn", false);
}

void LoseUI::OnRestart() {
    // Closing may drop the last reference to this form while the method still runs.
    std::shared_ptr<UIBase> keepAlive = shared_from_this();
    Close();
    GameUI::Create();
    FBstatistics::LogEvent("clickreplay");
}

void LoseUI::OnHome() {
    std::shared_ptr<UIBase> keepAlive = shared_from_this();
    Close();
    UIManager::GetInstance()->ShowLobbyView();
}

void LoseUI::OnWatchAdvertisement() {
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) {
        ads->ShowRewarded(WeakCall(&LoseUI::Reward));
    } else {
        Log::Warning("LoseUI: there is no ad facade, so no advertisement can pay");
    }
    // Counts the tap, not a watched advertisement: it is logged even when there is no facade.
    FBstatistics::LogEvent("watchad");
}

void LoseUI::Reward() {
    // Set before the credit opens its pop-up, so a Redisplay from then on already finds the flag
    // and hides the button.
    adRewarded_ = true;
    SaveModel::AddGold(addGoldValue, true);
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_RES, addGoldValue);
    SetActive("AdBtn", false);
}
