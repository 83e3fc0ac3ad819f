/*
 * Runs the shortage pop-up from opening to payment. Redisplay reads the amount from the
 * configuration and writes it on the advertisement button; a tap asks the ad facade for a rewarded
 * advertisement, and its callback credits the amount held in `gold`, the same number the button
 * shows.
 */
#include "screens/GoldNotEnoughUI.h"

#include "config/Config.h"
#include "config/JsonExtention.h"
#include "platform/engine/Log.h"
#include "progress/SaveModel.h"
#include "services/AD_Wrapper.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

#include <string>

std::shared_ptr<GoldNotEnoughUI> GoldNotEnoughUI::Create() {
    auto form = std::make_shared<GoldNotEnoughUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->Redisplay();
    return form;
}

void GoldNotEnoughUI::Redisplay() {
    CreateAndAttachRoot("GoldNotEnoughUI");
    // Without a view nothing is wired, yet Create still returns the form.
    if (!root) return;
    AddBtnListener("CloseBtn", WeakCall(&GoldNotEnoughUI::Close));
    AddBtnListener("AdBtn", WeakCall(&GoldNotEnoughUI::WatchAdvertisement));
    gold = JsonExtention::GetInt(Config::Instance()->commonNode(), "adGold", true, 0);
    SetText("AdBtn/Text", "+" + std::to_string(gold));
    SetTextId("TitleText", "shortage.title");
    SetTextId("HintText", "shortage.hint");
}

void GoldNotEnoughUI::WatchAdvertisement() {
    AD_Wrapper* ads = AD_Wrapper::instance.Get();
    if (!ads) {
        Log::Warning("GoldNotEnoughUI: there is no ad facade, so no advertisement can pay");
        return;
    }
    // Held weakly: should the pop-up be gone when the advertisement ends, nothing is paid
    // twice or into a closed form.
    ads->ShowRewarded(WeakCall(&GoldNotEnoughUI::Reward));
}

void GoldNotEnoughUI::Reward() {
    // Closing may drop the last reference to this form.
    std::shared_ptr<UIBase> keepAlive = shared_from_this();
    // The `true` asks for the gold-gain pop-up along with the credit.
    SaveModel::AddGold(gold, true);
    // Carries the amount just credited, not the new total.
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_RES, gold);
    Close();
}
