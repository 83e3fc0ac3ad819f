/*
 * Pays one random prize from a weighted table when a gift is tapped. Create reads the table before
 * the view is built; a tap sums the weights, draws a number from that range and lets PrizeFor turn
 * it into a row.
 */
#include "screens/SurpriseRewardUI.h"

#include "config/Config.h"
#include "config/JsonExtention.h"
#include "platform/engine/Log.h"
#include "progress/SaveModel.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"
#include "util/AppHelper.h"

#include <string>

std::shared_ptr<SurpriseRewardUI> SurpriseRewardUI::Create() {
    auto form = std::make_shared<SurpriseRewardUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->luckyRewards = LuckyReward::FromConfig(JsonExtention::GetNode(Config::Instance()->commonNode(), "rewardsProbability"));
    form->Redisplay();
    return form;
}

void SurpriseRewardUI::Redisplay() {
    CreateAndAttachRoot("SurpriseRewardUI");
    if (!root) return;
    SetTextId("TitleText", "lucky.title");
    SetTextId("HintText", "lucky.hint");
    // All three gifts share one handler, so the choice of box has no effect on the draw.
    for (const char* gift : {"Gift1", "Gift2", "Gift3"}) AddBtnListener(gift, WeakCall(&SurpriseRewardUI::onClickBtnGift));
}

// With weights 50, 30 and 20, a draw of 60 leaves 10 after the first row and -20 after the second,
// so the second pays. A draw of 50 reaches 0 at the first row and still belongs to it. A row of
// weight 0 is passed over, since r stays above 0.
const LuckyReward* SurpriseRewardUI::PrizeFor(const std::vector<LuckyReward>& table, int r) {
    for (const LuckyReward& row : table) {
        r -= row.probability;
        Log::Info("SurpriseRewardUI: r = " + std::to_string(r));
        if (r <= 0) return &row;
    }
    return nullptr;
}

void SurpriseRewardUI::onClickBtnGift() {
    int sum = 0;
    for (const LuckyReward& row : luckyRewards) sum += row.probability;
    // With no weight there is no draw: a draw from 1 to 0 would still pay the first row.
    if (sum <= 0) {
        Log::Warning("SurpriseRewardUI: the lucky reward table has no weight, so no gift pays");
        return;
    }
    const LuckyReward* prize = PrizeFor(luckyRewards, AppHelper::GetRandom(1, sum));
    if (!prize) return;
    const int gold = prize->gold;
    std::shared_ptr<UIBase> keepAlive = shared_from_this();
    SaveModel::AddGold(gold, true);
    // Sent after the gold is added, so a listener that reads the stored gold finds the new total.
    MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_RES, gold);
    Close();
}
