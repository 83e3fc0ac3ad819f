// StandInFullScreenAd: one loaded full-screen advertisement of the stand-in ad network.
// It can be shown once; showing puts an AdOverlay on the screen and raises opened,
// impression and paid in the next frame, a rewarded one pays when it has run its full
// length, and tapping the close button raises closed. A forced show failure, an overlay
// already open or a second show raise "failed to show" instead.
#pragma once

#include "platform/sdk/AdService.h"

#include <memory>

class StandInAdService;

class StandInFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<StandInFullScreenAd> {
public:
    StandInFullScreenAd(StandInAdService& service, AdFormat format);

    AdFormat format() const override { return format_; }
    bool CanShowAd() const override;
    void Show(std::function<void(const Reward&)> onReward) override;
    void Destroy() override;

    // The id of what the overlay says of an advertisement of `format` under its label.
    static const char* KindTextId(AdFormat format);

private:
    StandInAdService* Service() const;
    void FailToShow(std::string message);

    std::weak_ptr<StandInAdService*> service_;
    AdFormat format_;
    bool shown_ = false;
    bool destroyed_ = false;
};
