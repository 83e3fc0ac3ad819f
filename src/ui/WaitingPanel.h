// WaitingPanel: the full-screen overlay shown while the player waits: a dimming mask, a
// turning spinner, an optional logo backdrop and a line of text.
//
// It counts show requests, so nested waits hold it up until the last one is released; a
// release takes effect at the next frame. The first request may hold the mask and the
// spinner back for Config::displayWaitingPanelDelay seconds, so that short waits do not
// flash. The forms manager makes it from "Prefabs/UIBase/WaitingPanel" under the canvas
// node "Waiting" and is its only entry point (UIManager::ShowWaitingPanel, HideWaitingPanel).
//
// Times are ticks of 100 nanoseconds on the device's local clock; tests replace the clock.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>

class Image;
class Text;

class WaitingPanel : public Component {
public:
    using Clock = std::function<long long()>;
    static constexpr long long TICKS_PER_SECOND = 10'000'000;

    // The local clock now, in ticks.
    static long long Now();
    // Replaces the clock; an empty one restores the device's.
    static void UseClock(Clock clock);

    // Counts one more request and shows the panel with `content`; the logo backdrop shows
    // exactly when `showLogoBg`. With `needDelayShow`, a configured delay and no other
    // request outstanding, the mask and the spinner appear only once the delay is over.
    void Show(const std::string& content, bool showLogoBg, bool needDelayShow);
    void SetConent(const std::string& content) { contentText = content; }
    // Releases one request (never below none).
    void Hide();
    // Releases every request.
    void TrueHide() { reference = 0; }

    int reference = 0;
    Ref<Image> waitingBg;           // "ImageMask"
    Ref<Node> loadingImg;           // "ImageLoading", the spinner
    Ref<Image> loadingImageComp;        // carried only
    Ref<Image> loadingImageCompInside;  // carried only
    std::string contentText;
    Ref<Text> contentLabel;         // "TextContent"
    // When held-back visuals appear, in local clock ticks; -1 when nothing is held back.
    long long showTime = -1;
    Ref<Node> loadingImgGroup;      // "ImageLoadingGroup"
    bool _inited = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Init();
};
