// RebornUI: the revive offer when a level's time or its bomb runs out: five seconds, shown
// by a draining heart, to watch an advertisement for more time ("addTime"); declining or
// letting the heart run empty answers "fail".
#pragma once

#include "platform/engine/Ref.h"
#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>

class Image;
class TextTimer;

class RebornUI : public UIBase {
public:
    using ResultCallback = std::function<void(const std::string& param)>;

    ResultCallback callBack;
    Ref<TextTimer> textTimer;
    Ref<Image> heart;
    bool startTiming = false;
    int totalTime = 5;
    std::string reason;  // why the level was lost, the offer's hint

    static std::shared_ptr<RebornUI> Create(ResultCallback cb, std::string reason);

    void Redisplay() override;
    // Declines the offer, by the button or when the heart runs empty.
    void OnClickCloseBtn();
    // The advertisement was watched to the end: more time.
    void Reward();

private:
    void OnWatchAdvertisement();
    void RefreshHeart();
    // Closes, then answers once: a second answer would reach a game form already moved on.
    void Answer(const std::string& code);
};
