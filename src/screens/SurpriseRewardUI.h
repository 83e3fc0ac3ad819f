// SurpriseRewardUI: the lucky reward that comes over the win form every few wins of a run:
// three gift boxes, and whichever is tapped pays one prize of the weighted table
// "rewardsProbability".
#pragma once

#include "screens/LuckyReward.h"
#include "ui/UIBase.h"

#include <memory>
#include <vector>

class SurpriseRewardUI : public UIBase {
public:
    std::vector<LuckyReward> luckyRewards;

    static std::shared_ptr<SurpriseRewardUI> Create();

    void Redisplay() override;
    // Draws a prize by weight, pays it with the gold pop-up and closes; a table with nothing
    // to draw pays nothing and the form stays.
    void onClickBtnGift();

    // The prize for the draw r (1 to the sum of the weights): the first row, in table order,
    // after whose weight r has run out; null when r outlasts the table.
    static const LuckyReward* PrizeFor(const std::vector<LuckyReward>& table, int r);
};
