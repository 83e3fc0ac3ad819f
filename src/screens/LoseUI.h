// LoseUI: the lose form over the board after a declined revive: the level played again, the
// way home to the main menu, or an advertisement for a fixed sum of gold.
#pragma once

#include "ui/UIBase.h"

#include <memory>
#include <string>

class LoseUI : public UIBase {
public:
    int addGoldValue = 120;
    std::string reason;  // why the level was lost

    static std::shared_ptr<LoseUI> Create(std::string reason);

    void Redisplay() override;
    // The advertisement was watched to the end: the gold is paid and the form stays.
    void Reward();

private:
    void OnRestart();
    // The lost level was already forgotten, so the menu's next Play deals it afresh.
    void OnHome();
    void OnWatchAdvertisement();
    // Set by Reward, so a view rebuilt under a closing pop-up keeps the button hidden.
    bool adRewarded_ = false;
};
