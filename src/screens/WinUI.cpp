/*
 * Builds the win form, pays its gold and reports the win. Create settles the figures and the
 * effects that belong to one win, while Redisplay only writes the stored fields into a freshly
 * built view. The form's two main buttons lead to OnContinue, which replaces the form with a new
 * board, and to OnWatchAdvertisement, which hands Reward to the ad facade as the completion.
 */
#include "screens/WinUI.h"

#include "audio/AudioManager.h"
#include "board/GameModel.h"
#include "board/GameUI.h"
#include "config/Config.h"
#include "config/Const.h"
#include "config/JsonExtention.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "progress/SaveModel.h"
#include "progress/StatsModel.h"
#include "screens/GameManager.h"
#include "screens/SurpriseRewardUI.h"
#include "services/AD_Wrapper.h"
#include "services/FBstatistics.h"
#include "services/SDKInterface.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

#include <string>

namespace {

// The seconds are cut, not rounded: a timer of 12.9 is logged as "12".
void LogGameEnd(const std::string& action, float timer) {
    FBstatistics::LogEvent("gameend", {{"action", action}, {"time", std::to_string(static_cast<int>(timer))}});
}

}  // namespace

std::shared_ptr<WinUI> WinUI::Create(int star, int time, bool goldPaid) {
    auto form = std::make_shared<WinUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->starValue = star;
    form->timeValue = time;
    form->timer = 0.0f;
    // With level 8 in the record, the form shows and logs 7.
    form->level = SaveModel::GetPlayer().level - 1;
    // The last win is read once and then cleared, so a later form cannot pick up this win's flags.
    // With none stored, both flags stay false.
    if (StatsModel::lastWin) {
        form->relaxed = StatsModel::lastWin->relaxed;
        form->newBestTime = StatsModel::lastWin->newBest;
        StatsModel::lastWin.reset();
    }
    form->starAddGoldValue = GameModel::StarGold(star);
    // Relaxed, the time is not raced against: it earns nothing.
    form->timeAddGoldValue = form->relaxed ? 0 : GameModel::TimeGold(time);
    form->totalAddGoldValue = form->starAddGoldValue + form->timeAddGoldValue;
    // Must follow the sums above, because the labels are written from these fields.
    form->Redisplay();

    // What happens once per win stays here: Redisplay runs again whenever a pop-up above
    // the win form closes.
    AudioManager::Instance()->PlaySingle("Sound/gameFinish");
    // With `goldPaid` the gold is not added again, but the total is still shown, logged and paid
    // once more by the advertisement.
    if (!goldPaid) {
        SaveModel::AddGold(form->totalAddGoldValue, false);
        // The board's gold counter under the form shows the credited gold at once.
        MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_RES);
    }
    // With a threshold of 3, a count of 3 or more opens the lucky reward and starts the count
    // again from 0.
    const int luckyRewardsGameNum = JsonExtention::GetInt(Config::Instance()->commonNode(), "luckyRewardsGameNum", true, 0);
    if (GameManager::Instance()->gameNum >= luckyRewardsGameNum) {
        GameManager::Instance()->gameNum = 0;
        SurpriseRewardUI::Create();
    }
    FBstatistics::LogEvent("gamelevel", {{"name", "level" + std::to_string(form->level)},
                                         {"ispassed", "true"},
                                         {"getstars", std::to_string(star)},
                                         {"lefttime", std::to_string(time)},
                                         {"getcoins", std::to_string(form->totalAddGoldValue)}});
    if (form->level == Const::EVALUETE_LEVEL) SDKInterface::Instance()->Evaluate();
    return form;
}

void WinUI::Redisplay() {
    CreateAndAttachRoot("WinUI");
    // Without a root there is nothing to fill. Create carries on all the same, so the win is still
    // paid and logged.
    if (!root) return;
    AddBtnListener("ReStartBtn", WeakCall(&WinUI::OnContinue));
    AddBtnListener("AdBtn", WeakCall(&WinUI::OnWatchAdvertisement));
    AddBtnListener("EvaluateBtn", [] { SDKInterface::Instance()->Evaluate(); });
    AddBtnListener("ShareBtn", [] { SDKInterface::Instance()->Share(); });
    SetTextId("TitleText", "win.title");
    SetTextId("CheckPointText", "common.level_n", {std::to_string(level)});
    SetText("StarBg/StarValue", std::to_string(starValue));
    SetText("StarBg/GoldValue", "+" + std::to_string(starAddGoldValue));
    SetTextId("TimeBg/TimeValue", "win.seconds", {std::to_string(timeValue)});
    SetText("TimeBg/GoldValue", "+" + std::to_string(timeAddGoldValue));
    SetText("AdBtn/Text", std::to_string(totalAddGoldValue));
    SetTextId("ReStartBtn/Text", "common.continue");
    if (adRewarded_) SetActive("AdBtn", false);
    SetActive("ModeBadge", relaxed);
    SetActive("NewBestBadge", newBestTime);
    if (relaxed) SetTextId("ModeBadge/Text", "win.relaxed_badge");
    if (newBestTime) SetTextId("NewBestBadge/Text", "win.new_best");
}

void WinUI::Update() { timer += Time::deltaTime; }

void WinUI::OnContinue() {
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) ads->ShowInterstitial();
    // The time is copied and the form held by a local reference before Close, so the rest of the
    // method does not depend on who else still owns the form.
    const float shownFor = timer;
    std::shared_ptr<UIBase> keepAlive = shared_from_this();
    Close();
    GameUI::Create();
    LogGameEnd("close", shownFor);
}

void WinUI::OnWatchAdvertisement() {
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) {
        ads->ShowRewarded(WeakCall(&WinUI::Reward));
    } else {
        Log::Warning("WinUI: there is no ad facade, so no advertisement can pay");
    }
    // Logged for the press itself, whether or not an advertisement is shown or pays.
    LogGameEnd("whatad", timer);
}

void WinUI::Reward() {
    adRewarded_ = true;
    // Pays the total Create worked out: 30 for the stars and 20 for the time give 50 again.
    SaveModel::AddGold(totalAddGoldValue, true);
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_RES, totalAddGoldValue);
    SetActive("AdBtn", false);
}
