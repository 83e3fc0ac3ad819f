/*
 * Simulates an ad network with timers in place of network traffic. Initialize sets a flag after a
 * delay; full-screen loads and view loads take RequestError at the moment of the call and DrawFill
 * once their delay is over, and either error ends the load. A loaded full-screen ad comes back to
 * the service through OpenOverlay and NextTip when it is shown. Ads and views hold only a weak
 * copy of lifeline_, so they may outlive the service.
 */
#include "platform/sdk/StandInAdService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/resources/ViewTemplate.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/StandInAdView.h"
#include "platform/sdk/StandInFullScreenAd.h"

#include <fmt/format.h>

// Error codes as the phone service numbers them.
namespace {
constexpr int INTERNAL_ERROR = 0;
constexpr int NETWORK_ERROR = 2;
constexpr int NO_FILL = 3;
// The stand-in's own: a phone service serves nothing before it is initialised either.
constexpr int NOT_INITIALIZED = 100;
}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::MediumRectangle: return "mrec";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewardedInterstitial";
        case AdFormat::AppOpen: return "appOpen";
    }
    return "unknown";
}

double StandInAdSettings::LengthOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial: return rewardedSeconds;
        case AdFormat::AppOpen: return appOpenSeconds;
        default: return interstitialSeconds;
    }
}

// settings_ is declared before fill_, so the seed is read from the member and not from the
// moved-from parameter. lifeline_ owns just a small cell holding this pointer, not the service
// itself; the cell goes with the service, and weak copies then expire.
StandInAdService::StandInAdService(Engine& engine, StandInAdSettings settings)
    : settings_(std::move(settings)), timer_(engine), fill_(settings_.fillSeed),
      lifeline_(std::make_shared<StandInAdService*>(this)) {}

StandInAdService::~StandInAdService() {
    // DontDestroyOnLoad carries an open overlay through scene changes, so it has to be taken down
    // here.
    if (Node* overlay = overlay_.Get()) Destroy(overlay);
}

void StandInAdService::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Log::Info("Ads: initialising");
    std::weak_ptr<StandInAdService*> alive = lifeline_;
    timer_.After(settings_.initDelay, [this, alive, onComplete = std::move(onComplete)] {
        if (!alive.expired()) initialized_ = true;
        Log::Info("Ads: initialised");
        if (onComplete) onComplete(InitializationStatus{});
    });
}

void StandInAdService::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    // Every completion and event of this service already comes from the frame loop.
    Log::Info(fmt::format("Ads: events on the main thread: {}", onMainThread));
}

std::optional<AdError> StandInAdService::RequestError() const {
    if (initialized_) return std::nullopt;
    return AdError{NOT_INITIALIZED, "The advertising service is not initialised yet."};
}

// The checks run in order: reachability, forced failure, random draw. An offline device therefore
// reports NETWORK_ERROR even for a format listed in failLoad.
std::optional<AdError> StandInAdService::DrawFill(AdFormat format) {
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        return AdError{NETWORK_ERROR, "Network error: the device is not reachable."};
    }
    if (settings_.failLoad.contains(format)) {
        return AdError{INTERNAL_ERROR, fmt::format("Internal error: {} loads fail by the settings.", AdFormatName(format))};
    }
    // A rate of 1 or more, or of 0 or less, is settled without touching the generator; only rates
    // in between advance its sequence. At 0.25 a draw of 0.1 fills and a draw of 0.6 does not.
    const bool filled = settings_.fillRate >= 1.0 ||
                        (settings_.fillRate > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(fill_) < settings_.fillRate);
    if (!filled) return AdError{NO_FILL, "No fill: no advertisement is available."};
    return std::nullopt;
}

void StandInAdService::Load(AdFormat format, const std::string& unitId, const AdRequest&, LoadCallback onLoaded) {
    Log::Info(fmt::format("Ads: loading {} for unit '{}'", AdFormatName(format), unitId));
    std::weak_ptr<StandInAdService*> alive = lifeline_;
    // RequestError is evaluated as the lambda is built, not when it runs. With the default delays,
    // Initialize at 0 s and Load at 0.2 s end in NOT_INITIALIZED at 1.2 s, although initialisation
    // finished at 0.5 s. DrawFill judges the network at the end of the wait.
    timer_.After(settings_.loadLatency, [this, alive, format, refused = RequestError(), onLoaded = std::move(onLoaded)] {
        if (alive.expired()) return;
        const std::optional<AdError> error = refused ? refused : DrawFill(format);
        if (error) {
            Log::Info(fmt::format("Ads: {} load failed: {}", AdFormatName(format), error->message));
            if (onLoaded) onLoaded(nullptr, error);
            return;
        }
        Log::Info(fmt::format("Ads: {} loaded", AdFormatName(format)));
        // The ad must be owned by a shared_ptr, since its Show calls shared_from_this.
        if (onLoaded) onLoaded(std::make_shared<StandInFullScreenAd>(*this, format), std::nullopt);
    });
}

std::shared_ptr<AdView> StandInAdService::CreateView(AdFormat format, const std::string& unitId, AdSize size,
                                                     AdPosition position) {
    Log::Info(fmt::format("Ads: new {} view for unit '{}' ({} x {} at position {})", AdFormatName(format), unitId,
                          size.width, size.height, static_cast<int>(position)));
    return std::make_shared<StandInAdView>(*this, format, size, position);
}

void StandInAdService::OpenAdInspector(std::function<void(const std::optional<AdError>& error)> onClosed) {
    // A desktop has no inspector screen; it answers as a phone without a test device does.
    timer_.After(0.0, [onClosed = std::move(onClosed)] {
        if (onClosed) onClosed(AdError{INTERNAL_ERROR, "The ad inspector is not available on this device."});
    });
}

// On failure error receives the reason and null is returned; on success error is left as the
// caller passed it.
AdOverlay* StandInAdService::OpenOverlay(std::optional<AdError>& error) {
    if (overlay_) {
        error = AdError{INTERNAL_ERROR, "Another advertisement is already showing."};
        return nullptr;
    }
    if (!settings_.overlayTemplate) {
        error = AdError{INTERNAL_ERROR, "No overlay view to show the advertisement in."};
        return nullptr;
    }
    Node* view = settings_.overlayTemplate->Instantiate(nullptr);
    if (!view) {
        error = AdError{INTERNAL_ERROR, "The overlay view could not be made."};
        return nullptr;
    }
    // A scene change behind the advertisement does not take it away.
    DontDestroyOnLoad(view);
    overlay_ = view;
    return view->AddComponent<AdOverlay>();
}

std::string StandInAdService::NextTip() {
    if (settings_.tips.empty()) return "";
    // Three tips give the indexes 0, 1, 2, 0 and so on; the empty check above keeps the modulo
    // from dividing by zero.
    return settings_.tips[nextTip_++ % settings_.tips.size()];
}
