// AdService: the mobile advertising service as the game's ad controller sees it:
// initialisation with a completion, ad requests, banner and medium-rectangle views, and
// loadable full-screen advertisements (interstitial, rewarded, rewarded interstitial, app
// open) with a static load, can-show, show, destroy and their events, plus the ad inspector.
//
// Events are plain callbacks that the one subscriber (the controller) sets; a service raises
// them on the main thread once told to (SetRaiseAdEventsOnMainThread). The stand-in is
// StandInAdService; tests may put a scripted service of their own in its place
// (SdkServices).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// Where a view is placed on the screen; values as the service numbers them.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A view's size in density-independent points (a phone's 360-point-wide screen).
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* AdFormatName(AdFormat format);

struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// What an impression earned: currency code and value in micros of that currency.
struct AdValue {
    std::string CurrencyCode;
    long long Value = 0;
};

struct Reward {
    std::string Type;
    double Amount = 0.0;
};

// Targeting and extras of a request; the game sends none.
struct AdRequest {};

struct InitializationStatus {
    bool ready = true;
};

// Events every advertisement and view raises.
struct AdEvents {
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;
};

// Raises an event when someone listens to it.
template <class Event, class... Args>
void RaiseAdEvent(const Event& event, Args&&... args) {
    if (event) event(std::forward<Args>(args)...);
}

// A loaded full-screen advertisement of one format.
class FullScreenAd : public AdEvents {
public:
    virtual ~FullScreenAd() = default;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;

    virtual AdFormat format() const = 0;
    virtual bool CanShowAd() const = 0;
    // Shows it; for rewarded formats `onReward` runs when the user has earned the reward.
    virtual void Show(std::function<void(const Reward&)> onReward = {}) = 0;
    virtual void Destroy() = 0;
};

// A banner or medium-rectangle view: shown as soon as it has loaded.
class AdView : public AdEvents {
public:
    virtual ~AdView() = default;
    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class AdService {
public:
    // The load completion: the advertisement, or none with an error (a service may also
    // answer with neither).
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error)>;

    virtual ~AdService() = default;
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) = 0;
    virtual std::shared_ptr<AdView> CreateView(AdFormat format, const std::string& unitId, AdSize size,
                                               AdPosition position) = 0;
    // The diagnostics screen; `onClosed` gets the error when it could not open.
    virtual void OpenAdInspector(std::function<void(const std::optional<AdError>& error)> onClosed) = 0;
};
