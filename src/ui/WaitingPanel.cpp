/*
 * Shows and hides a waiting overlay by counting requests. Show and Hide change the count, and
 * Update acts on it each frame: it switches the node off at zero, or reveals held-back visuals
 * once their time has passed. The text is also copied to the label there, so a change appears at
 * the next Update.
 */
#include "ui/WaitingPanel.h"

#include "config/Config.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "util/AppHelper.h"
#include "util/DateTime.h"

namespace {

// The device's local time; DateTime counts in the same ticks.
long long DeviceLocalTicks() { return DateTime::Now().Ticks(); }

WaitingPanel::Clock& CurrentClockSlot() {
    // Built on first use, so the clock is ready whichever static code asks for it first.
    static WaitingPanel::Clock clock = DeviceLocalTicks;
    return clock;
}

void Activate(Node* node) {
    if (node && !node->activeSelf()) node->SetActive(true);
}

}  // namespace

long long WaitingPanel::Now() { return CurrentClockSlot()(); }

void WaitingPanel::UseClock(Clock clock) { CurrentClockSlot() = clock ? std::move(clock) : Clock(DeviceLocalTicks); }

void WaitingPanel::Init() {
    waitingBg = AppHelper::GetTheChildComponent<Image>(node(), "ImageMask");
    loadingImg = AppHelper::FindTheChild(node(), "ImageLoading");
    contentLabel = AppHelper::GetTheChildComponent<Text>(node(), "TextContent");
    loadingImgGroup = AppHelper::FindTheChild(node(), "ImageLoadingGroup");
    if (waitingBg) waitingBg->node()->SetActive(true);
    if (loadingImg) loadingImg->SetActive(true);
    if (contentLabel) contentLabel->node()->SetActive(true);
    if (loadingImgGroup) loadingImgGroup->SetActive(true);
    _inited = true;
}

void WaitingPanel::Start() {
    if (!_inited) Init();
}

void WaitingPanel::Show(const std::string& content, bool showLogoBg, bool needDelayShow) {
    // Show may run before Start, and the child references must exist by then.
    if (!_inited) Init();
    ++reference;
    node()->SetActive(true);
    if (Node* logo = node()->Find("ImageLogo")) logo->SetActive(showLogoBg);
    const float delay = Config::Instance()->displayWaitingPanelDelay;
    // The count is already raised, so 1 means the first request. A delay of 0.5 seconds sets
    // showTime 5,000,000 ticks ahead.
    if (delay > 0.0f && reference == 1 && needDelayShow) {
        if (waitingBg) waitingBg->node()->SetActive(false);
        if (loadingImgGroup) loadingImgGroup->SetActive(false);
        const float delayTicks = delay * static_cast<float>(TICKS_PER_SECOND);
        showTime = Now() + static_cast<long long>(delayTicks);
    }
    contentText = content;
}

void WaitingPanel::Hide() {
    if (reference > 0) --reference;
}

void WaitingPanel::Update() {
    if (reference <= 0) {
        reference = 0;
        node()->SetActive(false);
        showTime = -1;
        contentText.clear();
    } else if (showTime > 0 && showTime < Now()) {
        Activate(waitingBg ? waitingBg->node() : nullptr);
        Activate(loadingImgGroup.Get());
        Activate(contentLabel ? contentLabel->node() : nullptr);
    }
    if (contentLabel) contentLabel->text = contentText;
}
