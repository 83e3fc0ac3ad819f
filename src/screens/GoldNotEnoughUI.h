// GoldNotEnoughUI: the gold-shortage pop-up that a gold check asking for it opens when the
// player cannot pay: it offers the configured amount of gold ("adGold" of the "Common"
// document) for watching a rewarded advertisement. Only a watched advertisement pays; when
// none can be shown (offline, switched off) nothing happens and the pop-up stays.
#pragma once

#include "ui/UIBase.h"

#include <memory>

class GoldNotEnoughUI : public UIBase {
public:
    // What the advertisement pays.
    int gold = 0;

    static std::shared_ptr<GoldNotEnoughUI> Create();

    void Redisplay() override;
    // The advertisement was watched to the end: credits the gold with the gold-gain pop-up,
    // tells an open game form to refresh its counter, and closes this pop-up.
    void Reward();

private:
    void WatchAdvertisement();
};
