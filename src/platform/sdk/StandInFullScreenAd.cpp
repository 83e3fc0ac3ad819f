/*
 * Runs the single showing of a loaded full-screen ad. Show checks the ad's state and the forced
 * failures, asks the service for an overlay, and hands that overlay a script whose callbacks raise
 * the ad's events. Refusals go through FailToShow, which reports them by the timer and not inside
 * the call. Once the service has gone, Show does nothing and raises no event.
 */
#include "platform/sdk/StandInFullScreenAd.h"

#include "platform/engine/Log.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/StandInAdService.h"

#include <fmt/format.h>

namespace {
bool IsRewarded(AdFormat format) { return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial; }

}  // namespace

const char* StandInFullScreenAd::KindTextId(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "ad.kind.rewarded";
        case AdFormat::RewardedInterstitial: return "ad.kind.rewarded_break";
        case AdFormat::AppOpen: return "ad.kind.welcome";
        default: return "ad.kind.break";
    }
}

StandInFullScreenAd::StandInFullScreenAd(StandInAdService& service, AdFormat format)
    : service_(service.Lifeline()), format_(format) {}

StandInAdService* StandInFullScreenAd::Service() const {
    auto alive = service_.lock();
    return alive ? *alive : nullptr;
}

// True does not promise a successful Show: an overlay already open or a format in failShow is
// found out only there.
bool StandInFullScreenAd::CanShowAd() const { return !shown_ && !destroyed_ && Service(); }

// shown_ is left alone, so an ad refused because another one was open can be shown later. The weak
// pointer means that an ad released before the timer fires reports nothing.
void StandInFullScreenAd::FailToShow(std::string message) {
    StandInAdService* service = Service();
    if (!service) return;
    Log::Info(fmt::format("Ads: {} failed to show: {}", AdFormatName(format_), message));
    std::weak_ptr<StandInFullScreenAd> self = weak_from_this();
    service->timer().After(0.0, [self, message = std::move(message)] {
        if (auto ad = self.lock()) RaiseAdEvent(ad->OnAdFullScreenContentFailed, AdError{0, message});
    });
}

void StandInFullScreenAd::Show(std::function<void(const Reward&)> onReward) {
    StandInAdService* service = Service();
    if (!service) return;
    if (destroyed_ || shown_) {
        FailToShow(destroyed_ ? "The advertisement was destroyed." : "The advertisement has already been shown.");
        return;
    }
    if (service->settings().failShow.contains(format_)) {
        FailToShow(fmt::format("{} shows fail by the settings.", AdFormatName(format_)));
        return;
    }
    std::optional<AdError> error;
    AdOverlay* overlay = service->OpenOverlay(error);
    if (!overlay) {
        FailToShow(error ? error->message : "");
        return;
    }
    // Set only once an overlay exists, so the refusals above do not use up the ad.
    shown_ = true;
    Log::Info(fmt::format("Ads: showing {}", AdFormatName(format_)));
    const StandInAdSettings& settings = service->settings();
    // The overlay keeps the advertisement alive while it is on the screen, as the phone's ad
    // activity does, even when its owner has already let go of it (a reload at the show).
    std::shared_ptr<StandInFullScreenAd> self = shared_from_this();
    AdOverlay::Script script;
    script.kind = AdOverlay::Write(settings.words, KindTextId(format_));
    // NextTip advances the rotation, and it is reached only after the refusals, so a failed show
    // skips no tip.
    script.tip = AdOverlay::Write(settings.words, service->NextTip());
    script.words = settings.words;
    script.length = settings.LengthOf(format_);
    script.closableAfter = settings.closableAfter;
    script.rewarded = IsRewarded(format_);
    // The reward is copied into the callback, which then has no need of the service's settings
    // when the ad completes.
    const Reward reward{settings.rewardType, settings.rewardAmount};
    // Completion of an ad that is not rewarded ends here without calling onReward, even if the
    // caller passed one.
    script.onCompleted = [self, onReward = std::move(onReward), reward, rewarded = script.rewarded] {
        if (!rewarded) return;
        Log::Info(fmt::format("Ads: {} earned its reward", AdFormatName(self->format_)));
        if (onReward) onReward(reward);
    };
    script.onClicked = [self] { RaiseAdEvent(self->OnAdClicked); };
    script.onClosed = [self] {
        Log::Info(fmt::format("Ads: {} closed", AdFormatName(self->format_)));
        RaiseAdEvent(self->OnAdFullScreenContentClosed);
    };
    overlay->Play(std::move(script));
    const AdValue paid{settings.paidCurrency, settings.paidValueMicros};
    // This callback holds the ad strongly, unlike the one in FailToShow, so the three events are
    // raised even if the caller drops the ad right after Show.
    service->timer().After(0.0, [self, paid] {
        RaiseAdEvent(self->OnAdFullScreenContentOpened);
        RaiseAdEvent(self->OnAdImpressionRecorded);
        RaiseAdEvent(self->OnAdPaid, paid);
    });
}

// This only blocks further shows; an overlay already on the screen keeps playing and still raises
// its events.
void StandInFullScreenAd::Destroy() { destroyed_ = true; }
