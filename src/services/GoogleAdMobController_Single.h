// GoogleAdMobController_Single: the only code that talks to the advertising service. It
// initialises the service, keeps at most one loaded advertisement of each format, runs every
// request, hide and destroy on the main thread through the dispatcher, logs every event of
// every advertisement in fixed English texts, reloads interstitials and rewarded ads after
// they close, and lets a loaded app-open advertisement expire after four hours. The facade
// AD_Wrapper decides whether a format may be shown; this only loads and shows.
//
// One controller is registered at a time: a newly created one destroys the previously
// registered controller (the component alone, so the services sharing its node live on) and
// takes its place; callers always reach the controller through `instance`, so nothing keeps
// calling one that is gone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/AdService.h"
#include "platform/widgets/ClickEvent.h"
#include "util/DateTime.h"

#include <functional>
#include <memory>
#include <string>

class GoogleAdMobController_Single : public Component {
public:
    using Action = std::function<void()>;
    using Clock = std::function<DateTime()>;

    static inline Ref<GoogleAdMobController_Single> instance;

    static constexpr double APPOPEN_TIMEOUT = 4.0 * 60.0 * 60.0;  // seconds a loaded app-open ad stays usable
    DateTime appOpenExpireTime;

    std::shared_ptr<FullScreenAd> appOpenAd;
    std::shared_ptr<AdView> bannerView;
    std::shared_ptr<AdView> mrecView;
    std::shared_ptr<FullScreenAd> interstitialAd;
    std::shared_ptr<FullScreenAd> rewardedAd;
    std::shared_ptr<FullScreenAd> rewardedInterstitialAd;

    // Listeners bound in the scene.
    ClickEvent OnAdLoadedEvent;
    ClickEvent OnAdFailedToLoadEvent;
    ClickEvent OnAdOpeningEvent;
    ClickEvent OnAdFailedToShowEvent;  // never raised
    ClickEvent OnUserEarnedRewardEvent;  // never raised
    ClickEvent OnAdClosedEvent;

    // The platform id sets (settings) and the active set, copied at initialisation.
    std::string appId_Android, interstitialAd_ID_Android, _rewarded_interstitialAd_ID_Android,
        _rewarded_VideoAd_ID_Android, bannerAd_ID_Android, mrecAd_ID_Android, appOpenAd_ID_Android;
    std::string appId_IOS, interstitialAd_ID_IOS, _rewarded_interstitialAd_ID_IOS, _rewarded_VideoAd_ID_IOS,
        bannerAd_ID_IOS, mrecAd_ID_IOS, appOpenAd_ID_IOS;
    std::string appId, interstitialAd_ID, _rewarded_interstitialAd_ID, _rewarded_VideoAd_ID, bannerAd_ID, mrecAd_ID,
        appOpenAd_ID;

    AdSize sizeVarBanner = AdSize::Banner();
    AdPosition posVarBanner = AdPosition::Bottom;
    bool isBannerShown = false;
    AdPosition posVarMrec = AdPosition::Bottom;
    bool isMRECShown = false;

    void InitializeAds(Action onInit);

    void RequestAndShowBannerAd(AdPosition position, AdSize size);
    void HideBanner();
    void DestroyBannerAd();

    void RequestAndShowMRECAd(AdPosition position);
    void HideMREC();
    void DestroyMRECAd();

    void Request_Interstitials();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitial();

    void Request_RewardedAds();
    void RequestAndLoadRewardedAd();
    void ShowRewarded(Action rewardCallback);
    void ShowRewardedAd();

    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitial(Action rewardCallback);

    void RequestAndLoadAppOpen(Action onAdClosed);
    // The last app-open request has had its answer: an advertisement, or a failure.
    bool IsAppOpenLoadAnswered() const { return appOpenLoadAnswered_; }
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpen();
    void DestroyAppOpenAd();

    bool IsRewardedAdAvailable() const;
    bool IsRewardedInterstitialAdAvailable() const;
    // A full-screen advertisement covers the screen.
    bool IsFullScreenAdOpen() const { return fullScreenAdOpen_; }
    bool IsBannerOnScreen() const { return isBannerShown; }
    bool IsMrecOnScreen() const { return isMRECShown; }

    void OpenAdInspector();
    static AdRequest CreateAdRequest() { return AdRequest{}; }
    static void PrintStatus(const std::string& message);
    static void ExecuteOnMainThread(Action action);

    // The local clock the app-open expiry is read from; tests set their own.
    static void UseClock(Clock clock);
    static DateTime Now();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Runs `step` on this controller in the dispatcher's next pass, unless it is gone by then.
    void OnMainThread(std::function<void(GoogleAdMobController_Single&)> step);
    using ViewSlot = std::shared_ptr<AdView> GoogleAdMobController_Single::*;
    using ShownFlag = bool GoogleAdMobController_Single::*;
    using AdSlot = std::shared_ptr<FullScreenAd> GoogleAdMobController_Single::*;

    // The banner and the MREC share their handling; `name` is "Banner" or "MREC".
    void RequestView(AdFormat format, const std::string& unitId, AdSize size, AdPosition position, const char* name,
                     ViewSlot view, ShownFlag shown);
    void HideView(ViewSlot view, ShownFlag shown);
    void DestroyView(ViewSlot view, ShownFlag shown);
    // Loads one of the interstitial formats into `slot`; `name` is the format's name in the
    // logs ("Interstitial", "Rewarded", "Rewarded interstitial"). `onClosed` runs after the
    // closed log and OnAdClosedEvent.
    void LoadFullScreen(AdFormat format, const std::string& unitId, const char* name, AdSlot slot, Action onClosed);
    // The event handlers of a full-screen advertisement, with the texts of its format. The
    // closed handler logs, runs `beforeClosedEvent`, raises OnAdClosedEvent, runs `afterClosedEvent`.
    void SubscribeFullScreen(FullScreenAd& ad, const std::string& name, const char* openedText, Action beforeClosedEvent,
                             Action afterClosedEvent);
    // Shows `slot`'s advertisement with a reward handler; false when none can be shown.
    bool ShowWithReward(AdSlot slot, std::function<void(const Reward&)> onReward);
    static void ShowBottomBanner();
    static AdService* Service();

    static inline Clock clock_;
    bool appOpenLoadAnswered_ = false;
    bool fullScreenAdOpen_ = false;
};
