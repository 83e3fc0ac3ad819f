// WinUI: the win form over a cleared board. It pays gold for the stars and the seconds the
// level took as it opens, offers an advertisement that pays the same once more, and leads on
// to the next level; every few wins it brings the lucky reward, and after the rating level
// the store's rating prompt. A level won relaxed pays no time gold and says "Relaxed"; a
// time that beats the best of its board size and mode says "New best time!" (both from the
// statistics' last win).
#pragma once

#include "ui/UIBase.h"

#include <memory>

class WinUI : public UIBase {
public:
    int starValue = 0;
    int timeValue = 0;
    // The level just cleared: the record has already gone on to the next one.
    int level = 0;
    int starAddGoldValue = 0;
    int timeAddGoldValue = 0;
    int totalAddGoldValue = 0;
    // Seconds the form has been on top.
    float timer = 0.0f;
    bool relaxed = false;
    bool newBestTime = false;

    // `goldPaid`: the game form paid the win's gold with the level's raise already.
    static std::shared_ptr<WinUI> Create(int star, int time, bool goldPaid = false);

    void Redisplay() override;
    void Update() override;
    // The advertisement was watched to the end: the win's gold once more.
    void Reward();

private:
    void OnContinue();
    void OnWatchAdvertisement();
    // Set by Reward, so a view rebuilt under a closing pop-up keeps the button hidden.
    bool adRewarded_ = false;
};
