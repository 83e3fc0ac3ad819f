// StandInAdService: the ad network of this machine. It behaves like the phone service from
// the caller's side: initialisation and loads complete after their delays, in frames of the
// engine it runs with; loads fail when they were asked for before the service was initialised
// (NOT_INITIALIZED), when the device is not reachable, when the fill draw finds nothing, or
// when the settings force it; a full-screen advertisement is drawn as an
// AdOverlay above every form, and banners and MRECs as boxes on the screen. Everything it
// does is logged at info level with the prefix "Ads:".
#pragma once

#include "platform/engine/Ref.h"
#include "platform/sdk/AdService.h"
#include "platform/sdk/SdkTimer.h"
#include "platform/sdk/StandInAdSettings.h"

#include <memory>
#include <random>

class Engine;
class Node;
class AdOverlay;

class StandInAdService final : public AdService {
public:
    StandInAdService(Engine& engine, StandInAdSettings settings);
    ~StandInAdService() override;

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) override;
    std::shared_ptr<AdView> CreateView(AdFormat format, const std::string& unitId, AdSize size,
                                       AdPosition position) override;
    void OpenAdInspector(std::function<void(const std::optional<AdError>& error)> onClosed) override;

    const StandInAdSettings& settings() const { return settings_; }
    SdkTimer& timer() { return timer_; }
    // The error of a request made now: none once the service is initialised.
    std::optional<AdError> RequestError() const;
    // Whether the service would hand out an advertisement of `format` now; the error when not.
    std::optional<AdError> DrawFill(AdFormat format);
    // Puts an overlay on the screen; none (with the reason) while another one is open.
    AdOverlay* OpenOverlay(std::optional<AdError>& error);
    bool IsOverlayOpen() const { return overlay_ != nullptr; }
    // Lets objects the service handed out notice that it has gone.
    std::weak_ptr<StandInAdService*> Lifeline() const { return lifeline_; }
    std::string NextTip();

private:
    StandInAdSettings settings_;
    SdkTimer timer_;
    std::minstd_rand fill_;
    size_t nextTip_ = 0;
    bool initialized_ = false;
    Ref<Node> overlay_;
    std::shared_ptr<StandInAdService*> lifeline_;
};
