/*
 * Offers a revive against a countdown and reports one result. The button, the expired timer and
 * the paid advertisement all end in Answer, which clears the callback so that only the first of
 * them counts. The timer lives on the view's root and drives the heart through its update
 * callback.
 */
#include "screens/RebornUI.h"

#include "board/GameModel.h"
#include "board/TextTimer.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Image.h"
#include "services/AD_Wrapper.h"
#include "services/FBstatistics.h"

std::shared_ptr<RebornUI> RebornUI::Create(ResultCallback cb, std::string reason) {
    auto form = std::make_shared<RebornUI>();
    form->totalTime = 5;
    form->reason = std::move(reason);
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->callBack = std::move(cb);
    form->Redisplay();
    return form;
}

void RebornUI::Redisplay() {
    // A rebuilt view (under a closing pop-up) keeps the countdown where it was.
    long long remaining = -1;
    // The old timer is read and stopped before the new root is made, so its expiry cannot decline
    // the offer while the view is rebuilt.
    if (TextTimer* old = textTimer.Get()) {
        remaining = old->_delta;
        old->stopTiming();
    }
    CreateAndAttachRoot("RebornUI");
    if (!root) return;
    SetTextId("TitleText", "revive.title");
    SetTextId("HintText", reason);
    SetTextId("CloseBtn/Text", "revive.no_thanks");
    SetTextId("AdRebornBtn/Text", "revive.free");
    AddBtnListener("AdRebornBtn", WeakCall(&RebornUI::OnWatchAdvertisement));
    AddBtnListener("CloseBtn", WeakCall(&RebornUI::OnClickCloseBtn));
    heart = Ref<Image>(FindAChild<Image>("Heart/Image"));
    TextTimer* timer = root->AddComponent<TextTimer>();
    textTimer = Ref<TextTimer>(timer);
    timer->setTextShow(false);
    timer->setCallback(WeakCall(&RebornUI::OnClickCloseBtn));
    timer->setUpdataCallback(WeakCall(&RebornUI::RefreshHeart));
    timer->startTimingBySeconds(totalTime);
    // Must follow startTimingBySeconds, which begins a full countdown. The -1 set above means
    // there was no earlier timer; a remaining 0 is a real value and is carried over.
    if (remaining >= 0) timer->_delta = remaining;
    startTiming = true;
    // Draws the heart at once instead of waiting for the timer's first update.
    RefreshHeart();
}

void RebornUI::RefreshHeart() {
    // For example, 25,000 left of a five-second offer gives 25,000 / 10,000 / 5 = 0.5, a
    // half-filled heart.
    if (!heart || !textTimer) return;
    // getTime() is the remaining time in ten-thousandths of a second.
    heart->SetFillAmount(textTimer->getTime() / 10'000.0f / static_cast<float>(totalTime));
}

void RebornUI::OnWatchAdvertisement() {
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) {
        ads->ShowRewarded(WeakCall(&RebornUI::Reward));
    } else {
        Log::Warning("RebornUI: there is no ad facade, so no advertisement can pay");
    }
    // Logged on the tap, whether or not an advertisement is shown or pays.
    FBstatistics::LogEvent("watchad");
}

void RebornUI::OnClickCloseBtn() { Answer(GameModel::BACK_GAME_FAIL); }

void RebornUI::Reward() { Answer(GameModel::BACK_GAME_ADDTIME); }

void RebornUI::Answer(const std::string& code) {
    // An empty callback means the form has already answered, or was given nobody to answer to;
    // then it does not close either.
    if (!callBack) return;
    // Close may drop the last outside holder of the form, so this reference keeps it alive until
    // the answer is sent.
    std::shared_ptr<UIBase> keepAlive = shared_from_this();
    const ResultCallback answer = std::move(callBack);
    callBack = nullptr;
    if (textTimer) textTimer->stopTiming();
    Close();
    answer(code);
}
