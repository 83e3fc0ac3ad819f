/*
 * Loads, shows and removes the ads of each format through AdService. Banner and MREC share
 * RequestView, HideView and DestroyView; the full-screen formats share SubscribeFullScreen, and
 * all but app open share LoadFullScreen. Requests are queued on the engine's dispatcher, and a
 * queued step is skipped if the controller has gone by then. InitializeAds has to come first,
 * because it sets the unit ids the requests use. Interstitial and rewarded ads ask for their
 * successor when they close.
 */
#include "services/GoogleAdMobController_Single.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkServices.h"
#include "progress/LocalSave.h"
#include "services/AD_Wrapper.h"
#include "services/ServiceSettings.h"
#include "util/Saturating.h"

#include <fmt/format.h>

namespace {

void LogPaid(const std::string& text, const AdValue& value) {
    GoogleAdMobController_Single::PrintStatus(fmt::format("{0} (currency: {1}, value: {2}", text, value.CurrencyCode, value.Value));
}

}  // namespace

// --- Set-up ---------------------------------------------------------------------------------

void GoogleAdMobController_Single::Awake() {
    // Here the newest controller wins. `instance` is assigned after this call, and OnDestroy
    // clears it only for its owner, so the newcomer stays registered whether the old one goes at
    // once or later.
    if (GoogleAdMobController_Single* previous = instance.Get(); previous && previous != this) Destroy(previous);
    instance = this;
    const ServiceSettings& settings = ServiceSettings::Current();
    appId_Android = settings.android.appId;
    interstitialAd_ID_Android = settings.android.interstitial;
    _rewarded_interstitialAd_ID_Android = settings.android.rewardedInterstitial;
    _rewarded_VideoAd_ID_Android = settings.android.rewardedVideo;
    bannerAd_ID_Android = settings.android.banner;
    mrecAd_ID_Android = settings.android.mrec;
    appOpenAd_ID_Android = settings.android.appOpen;
    appId_IOS = settings.ios.appId;
    interstitialAd_ID_IOS = settings.ios.interstitial;
    _rewarded_interstitialAd_ID_IOS = settings.ios.rewardedInterstitial;
    _rewarded_VideoAd_ID_IOS = settings.ios.rewardedVideo;
    bannerAd_ID_IOS = settings.ios.banner;
    mrecAd_ID_IOS = settings.ios.mrec;
    appOpenAd_ID_IOS = settings.ios.appOpen;
}

void GoogleAdMobController_Single::OnDestroy() {
    // The views go with the controller rather than stay on the screen with nobody to hide them.
    if (bannerView) bannerView->Destroy();
    if (mrecView) mrecView->Destroy();
    if (instance == this) instance = nullptr;
}

AdService* GoogleAdMobController_Single::Service() {
    // The error does not stop the caller: null is still returned, and each caller has to test for
    // it before use.
    if (!SdkServices::ads) Log::Error("GoogleAdMobController_Single: no advertising service is installed");
    return SdkServices::ads;
}

void GoogleAdMobController_Single::InitializeAds(Action onInit) {
    // This build is an Android one: the iOS set is carried, never used.
    appId = appId_Android;
    // Requests read these working ids rather than the platform sets, so they are filled at once,
    // before the initialisation is even queued.
    interstitialAd_ID = interstitialAd_ID_Android;
    _rewarded_interstitialAd_ID = _rewarded_interstitialAd_ID_Android;
    _rewarded_VideoAd_ID = _rewarded_VideoAd_ID_Android;
    bannerAd_ID = bannerAd_ID_Android;
    mrecAd_ID = mrecAd_ID_Android;
    appOpenAd_ID = appOpenAd_ID_Android;
    OnMainThread([onInit = std::move(onInit)](GoogleAdMobController_Single&) {
        // With no service `onInit` is never called, so the facade does not count the ads as
        // initialised and makes none of its first requests.
        if (AdService* service = Service()) {
            service->Initialize([onInit](const InitializationStatus&) {
                if (onInit) onInit();
            });
        }
    });
}

void GoogleAdMobController_Single::PrintStatus(const std::string& message) { Log::Info(message); }

void GoogleAdMobController_Single::ExecuteOnMainThread(Action action) {
    // With no engine running the action is dropped, not run on the spot.
    if (Engine* engine = Engine::Current()) engine->dispatcher().Enqueue(std::move(action));
}

void GoogleAdMobController_Single::OnMainThread(std::function<void(GoogleAdMobController_Single&)> step) {
    // The step may wait in the queue longer than the controller lives. The Ref is tested when the
    // step runs, so `step` always receives a live object.
    Ref<GoogleAdMobController_Single> self = this;
    ExecuteOnMainThread([self, step = std::move(step)] {
        if (self) step(*self);
    });
}

void GoogleAdMobController_Single::UseClock(Clock clock) { clock_ = std::move(clock); }
// An installed clock decides when an app-open ad expires; without one DateTime::Now does.
DateTime GoogleAdMobController_Single::Now() { return clock_ ? clock_() : DateTime::Now(); }

void GoogleAdMobController_Single::ShowBottomBanner() {
    // Goes through the facade rather than straight to RequestAndShowBannerAd, so the reachability
    // check and the banner switch still apply.
    if (AD_Wrapper* wrapper = AD_Wrapper::instance.Get()) wrapper->ShowBanner(AdPosition::Bottom, AdSize::Banner());
}

// --- Banner and MREC ------------------------------------------------------------------------

void GoogleAdMobController_Single::RequestAndShowBannerAd(AdPosition position, AdSize size) {
    sizeVarBanner = size;
    posVarBanner = position;
    PrintStatus("Requesting Banner ad.");
    // The two member pointers tell the shared code which view slot and which flag to work on; the
    // MREC request passes its own pair.
    RequestView(AdFormat::Banner, bannerAd_ID, size, position, "Banner", &GoogleAdMobController_Single::bannerView,
                &GoogleAdMobController_Single::isBannerShown);
}

void GoogleAdMobController_Single::HideBanner() {
    HideView(&GoogleAdMobController_Single::bannerView, &GoogleAdMobController_Single::isBannerShown);
}

void GoogleAdMobController_Single::DestroyBannerAd() {
    DestroyView(&GoogleAdMobController_Single::bannerView, &GoogleAdMobController_Single::isBannerShown);
}

void GoogleAdMobController_Single::RequestAndShowMRECAd(AdPosition position) {
    posVarMrec = position;
    PrintStatus("Requesting MREC ad.");
    RequestView(AdFormat::MediumRectangle, mrecAd_ID, AdSize::MediumRectangle(), position, "MREC",
                &GoogleAdMobController_Single::mrecView, &GoogleAdMobController_Single::isMRECShown);
}

void GoogleAdMobController_Single::HideMREC() {
    HideView(&GoogleAdMobController_Single::mrecView, &GoogleAdMobController_Single::isMRECShown);
}

void GoogleAdMobController_Single::DestroyMRECAd() {
    DestroyView(&GoogleAdMobController_Single::mrecView, &GoogleAdMobController_Single::isMRECShown);
}

void GoogleAdMobController_Single::RequestView(AdFormat format, const std::string& unitId, AdSize size,
                                               AdPosition position, const char* name, ViewSlot view, ShownFlag shown) {
    // The name and the unit id are copied into the step, because it runs after this call has
    // returned.
    OnMainThread([format, unitId, size, position, name = std::string(name), view, shown](GoogleAdMobController_Single& self) {
        AdService* service = Service();
        if (!service) return;
        // The old view is destroyed before its slot is reused, so a format has at most one view.
        // The flag drops with it and rises again when the new view loads.
        if (self.*view) {
            (self.*view)->Destroy();
            self.*view = nullptr;
            self.*shown = false;
        }
        std::shared_ptr<AdView> created = service->CreateView(format, unitId, size, position);
        // If the service gives no view, the slot stays empty and the hide and destroy calls find
        // nothing to do.
        if (!created) return;
        self.*view = created;
        AdView& subscribed = *created;
        // The handlers hold the controller by Ref and do not hold the view: a shared pointer to
        // the view inside its own handlers would keep it alive for ever.
        Ref<GoogleAdMobController_Single> owner = &self;
        const std::string text = name + " ad";
        subscribed.OnBannerAdLoaded = [owner, text, shown] {
            PrintStatus(text + " loaded.");
            if (!owner) return;
            owner->OnAdLoadedEvent.Invoke(owner->node());
            (*owner).*shown = true;
        };
        // A view that failed to load stays in its slot until the next request or a destroy call
        // removes it.
        subscribed.OnBannerAdLoadFailed = [owner, text](const AdError& error) {
            PrintStatus(text + " failed to load with error: " + error.GetMessage());
            if (owner) owner->OnAdFailedToLoadEvent.Invoke(owner->node());
        };
        subscribed.OnAdImpressionRecorded = [text] { PrintStatus(text + " recorded an impression."); };
        subscribed.OnAdClicked = [text] { PrintStatus(text + " recorded a click."); };
        subscribed.OnAdFullScreenContentOpened = [owner, text] {
            PrintStatus(text + " opening.");
            if (owner) owner->OnAdOpeningEvent.Invoke(owner->node());
        };
        subscribed.OnAdFullScreenContentClosed = [owner, text] {
            PrintStatus(text + " closed.");
            if (owner) owner->OnAdClosedEvent.Invoke(owner->node());
        };
        subscribed.OnAdPaid = [text](const AdValue& value) { LogPaid(text + " received a paid event.", value); };
        // Loading starts last, so that every handler is in place before an answer can arrive.
        created->LoadAd(CreateAdRequest());
    });
}

void GoogleAdMobController_Single::HideView(ViewSlot view, ShownFlag shown) {
    OnMainThread([view, shown](GoogleAdMobController_Single& self) {
        // Acts on a view that has loaded and is not hidden yet, so a second call does nothing. The
        // view keeps its slot, but the next request replaces it instead of showing it again.
        if (self.*view && self.*shown) {
            (self.*view)->Hide();
            self.*shown = false;
        }
    });
}

void GoogleAdMobController_Single::DestroyView(ViewSlot view, ShownFlag shown) {
    OnMainThread([view, shown](GoogleAdMobController_Single& self) {
        // An empty slot is left alone, so this may be called twice or before any request.
        if (self.*view) {
            (self.*view)->Destroy();
            self.*view = nullptr;
            self.*shown = false;
        }
    });
}

// --- Full-screen formats --------------------------------------------------------------------

void GoogleAdMobController_Single::SubscribeFullScreen(FullScreenAd& ad, const std::string& name, const char* openedText,
                                                       Action beforeClosedEvent, Action afterClosedEvent) {
    // The ad can outlive the controller, so the handlers below test this Ref before they touch any
    // of its state.
    Ref<GoogleAdMobController_Single> owner = this;
    ad.OnAdImpressionRecorded = [name] { PrintStatus(name + " ad recorded an impression."); };
    ad.OnAdClicked = [name] { PrintStatus(name + " ad recorded a click."); };
    ad.OnAdFullScreenContentOpened = [owner, name, openedText] {
        PrintStatus(name + " ad " + openedText);
        if (!owner) return;
        // This flag is up from the opening to the closing of the ad.
        owner->fullScreenAdOpen_ = true;
        owner->OnAdOpeningEvent.Invoke(owner->node());
    };
    ad.OnAdFullScreenContentClosed = [owner, name, beforeClosedEvent, afterClosedEvent] {
        PrintStatus(name + " ad closed.");
        if (!owner) return;
        // Lowered before the close steps, so code they call already finds the ad closed. The order
        // is `beforeClosedEvent`, the listeners, `afterClosedEvent`; for an app-open ad that means
        // the bottom banner, the listeners, then the caller's own step.
        owner->fullScreenAdOpen_ = false;
        if (beforeClosedEvent) beforeClosedEvent();
        owner->OnAdClosedEvent.Invoke(owner->node());
        if (afterClosedEvent) afterClosedEvent();
    };
    // A failed show runs neither close step, so no reload starts here; it waits for a later show
    // or request that finds no ready ad.
    ad.OnAdFullScreenContentFailed = [name](const AdError& error) {
        PrintStatus(name + " ad failed to show with error: " + error.GetMessage());
    };
    ad.OnAdPaid = [name](const AdValue& value) { LogPaid(name + " ad received a paid event.", value); };
}

void GoogleAdMobController_Single::LoadFullScreen(AdFormat format, const std::string& unitId, const char* name,
                                                  AdSlot slot, Action onClosed) {
    // `slot` is a member pointer, resolved only when the answer comes, so one function can fill
    // the slot of any format.
    OnMainThread([format, unitId, name = std::string(name), slot, onClosed](GoogleAdMobController_Single& self) {
        AdService* service = Service();
        if (!service) return;
        Ref<GoogleAdMobController_Single> owner = &self;
        service->Load(format, unitId, CreateAdRequest(),
                      [owner, name, slot, onClosed](std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
                          // An error and a missing ad both count as a failed load. The slot is
                          // left as it was, and there is no retry from here.
                          if (error) {
                              PrintStatus(name + " ad failed to load with error: " + error->GetMessage());
                              return;
                          }
                          if (!ad) {
                              PrintStatus(name + " ad failed to load.");
                              return;
                          }
                          PrintStatus(name + " ad loaded.");
                          // If the controller has gone, the ad is not stored and is released along
                          // with its last shared pointer.
                          if (!owner) return;
                          (*owner).*slot = ad;
                          // There is no step before the listeners for these formats; `onClosed`
                          // runs after them, and for interstitial and rewarded ads it starts the
                          // next load.
                          owner->SubscribeFullScreen(*ad, name, "opening.", nullptr, onClosed);
                      });
    });
}

bool GoogleAdMobController_Single::ShowWithReward(AdSlot slot, std::function<void(const Reward&)> onReward) {
    // One already shown counts as none: its reload may have failed, and showing it again would
    // fail without a reload, so the format would never come back in this run.
    if (!(this->*slot) || !(this->*slot)->CanShowAd()) return false;
    (this->*slot)->Show([onReward = std::move(onReward)](const Reward& reward) {
        // The count of rewards and the reward itself are one write.
        PlayerPrefs::WriteTogether together;
        // The saturating sum stops at the type's maximum, so a full count stays there instead of
        // wrapping to a negative one.
        LocalSave::SaveInt(SaturatingAdd(LocalSave::GetInt(LocalSave::KEY_REWARD_COUNT), LocalSave::REWARD_COUNT_STEP),
                           LocalSave::KEY_REWARD_COUNT);
        // Called while `together` is still in scope, so gold the callback saves belongs to the
        // same write as the count.
        if (onReward) onReward(reward);
    });
    // True means the ad was told to show, not that the player earned anything; the reward arrives
    // later through the lambda, or not at all.
    return true;
}

// Interstitial

void GoogleAdMobController_Single::Request_Interstitials() {
    // A ready ad is kept. Without this test each call would throw away a loaded interstitial and
    // fetch another.
    if (interstitialAd && interstitialAd->CanShowAd()) return;
    PrintStatus("Request Interstitial");
    RequestAndLoadInterstitialAd();
}

void GoogleAdMobController_Single::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    // The removal is queued, so an ad whose close handler led here is not destroyed in the middle
    // of its own callback. It must come before the load, whose answer fills the same slot.
    OnMainThread([](GoogleAdMobController_Single& self) {
        if (self.interstitialAd) {
            self.interstitialAd->Destroy();
            self.interstitialAd = nullptr;
        }
    });
    Ref<GoogleAdMobController_Single> self = this;
    LoadFullScreen(AdFormat::Interstitial, interstitialAd_ID, "Interstitial", &GoogleAdMobController_Single::interstitialAd,
                   [self] {
                       // This closes the circle: show, close, request, load. Request_Interstitials
                       // checks the slot again, so an ad that became ready meanwhile is not
                       // replaced.
                       if (self) self->Request_Interstitials();
                   });
}

void GoogleAdMobController_Single::ShowInterstitial() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        interstitialAd->Show();
        return;
    }
    // With nothing ready the call only starts a load; the ad that arrives is kept for the next
    // call, not shown by itself.
    PrintStatus("Load Interstitial");
    Request_Interstitials();
}

// Rewarded

void GoogleAdMobController_Single::Request_RewardedAds() {
    // A rewarded ad that can still be shown is not replaced.
    if (IsRewardedAdAvailable()) return;
    PrintStatus("Request_rewardedAd");
    RequestAndLoadRewardedAd();
}

void GoogleAdMobController_Single::RequestAndLoadRewardedAd() {
    PrintStatus("Requesting Rewarded ad.");
    Ref<GoogleAdMobController_Single> self = this;
    // Unlike the interstitial, the old ad is not destroyed first. It stays in the slot until a new
    // one loads, and since a shown ad fails CanShowAd, it does not count as available.
    LoadFullScreen(AdFormat::Rewarded, _rewarded_VideoAd_ID, "Rewarded", &GoogleAdMobController_Single::rewardedAd, [self] {
        if (self) self->Request_RewardedAds();
    });
}

void GoogleAdMobController_Single::ShowRewarded(Action rewardCallback) {
    // The callback belongs to the ad shown now. If none is ready it is dropped, and the ad
    // requested below will not pay it when it is shown later.
    const bool shown = ShowWithReward(&GoogleAdMobController_Single::rewardedAd, [rewardCallback](const Reward&) {
        if (rewardCallback) rewardCallback();
    });
    if (shown) return;
    Log::Error("Rewarded ad is not ready yet.");
    Request_RewardedAds();
}

void GoogleAdMobController_Single::ShowRewardedAd() {
    // Offline, the call ends without a show, a log line or a load that could not succeed.
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    // No callback is paid here: a reward raises the stored count and is logged, nothing more.
    const bool shown = ShowWithReward(&GoogleAdMobController_Single::rewardedAd, [](const Reward& reward) {
        PrintStatus(fmt::format("Rewarded ad granted a reward: {}", reward.Amount));
    });
    if (shown) return;
    Log::Error("Rewarded ad is not ready yet.");
    Request_RewardedAds();
}

bool GoogleAdMobController_Single::IsRewardedAdAvailable() const { return rewardedAd && rewardedAd->CanShowAd(); }

// Rewarded interstitial

void GoogleAdMobController_Single::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus("Requesting Rewarded Interstitial ad.");
    LoadFullScreen(AdFormat::RewardedInterstitial, _rewarded_interstitialAd_ID, "Rewarded interstitial",
                   &GoogleAdMobController_Single::rewardedInterstitialAd, nullptr);
}

void GoogleAdMobController_Single::ShowRewardedInterstitial(Action rewardCallback) {
    const bool shown = ShowWithReward(&GoogleAdMobController_Single::rewardedInterstitialAd, [rewardCallback](const Reward& reward) {
        PrintStatus(fmt::format("Rewarded interstitial granted a reward: {}", reward.Amount));
        if (rewardCallback) rewardCallback();
    });
    if (!shown) {
        PrintStatus("Rewarded interstitial ad is not ready yet.");
        return;
    }
    // This format has no close step, so the next ad is requested straight after the show call.
    RequestAndLoadRewardedInterstitialAd();
}

bool GoogleAdMobController_Single::IsRewardedInterstitialAdAvailable() const {
    return rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd();
}

// App open

void GoogleAdMobController_Single::RequestAndLoadAppOpen(Action onAdClosed) {
    PrintStatus("Requesting App Open ad.");
    OnMainThread([onAdClosed = std::move(onAdClosed)](GoogleAdMobController_Single& self) {
        AdService* service = Service();
        if (!service) return;
        // Called directly, since this step already runs from the dispatcher. The old ad has to go
        // before the load, whose answer fills the same slot.
        self.DestroyAppOpenAd();
        // Lowered for each new request; IsAppOpenPending in the facade reads it to tell whether
        // the ad may still come.
        self.appOpenLoadAnswered_ = false;
        Ref<GoogleAdMobController_Single> owner = &self;
        service->Load(AdFormat::AppOpen, self.appOpenAd_ID, CreateAdRequest(),
                      [owner, onAdClosed](std::shared_ptr<FullScreenAd> ad, const std::optional<AdError>& error) {
                          // Raised before the outcome is looked at, so a failed load also ends the
                          // wait.
                          if (owner) owner->appOpenLoadAnswered_ = true;
                          if (error) {
                              PrintStatus("App open ad failed to load with error: " + error->GetMessage());
                              return;
                          }
                          if (!ad) {
                              PrintStatus("App open ad failed to load.");
                              ShowBottomBanner();
                              return;
                          }
                          PrintStatus("App Open ad loaded. Please background the app and return.");
                          if (!owner) return;
                          owner->appOpenAd = ad;
                          // The time limit counts from the load, not from the request: if
                          // APPOPEN_TIMEOUT were 3600, an ad loaded at 10:00 would be good until
                          // 11:00.
                          owner->appOpenExpireTime = Now().AddSeconds(APPOPEN_TIMEOUT);
                          // ShowBottomBanner runs before the close listeners and `onAdClosed`
                          // after them.
                          owner->SubscribeFullScreen(*ad, "App open", "opened.", ShowBottomBanner, onAdClosed);
                      });
    });
}

bool GoogleAdMobController_Single::IsAppOpenAdAvailable() const {
    // The comparison is strict, so at the very moment of expiry the ad already counts as stale,
    // even if the service would still show it.
    return appOpenAd && appOpenAd->CanShowAd() && Now() < appOpenExpireTime;
}

void GoogleAdMobController_Single::ShowAppOpen() {
    if (IsAppOpenAdAvailable()) {
        appOpenAd->Show();
    } else {
        // A missing, used or expired ad is replaced by a bottom banner; no new app-open ad is
        // requested here.
        ShowBottomBanner();
    }
}

void GoogleAdMobController_Single::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->Destroy();
    // Emptying the slot makes a repeated call harmless and IsAppOpenAdAvailable false until
    // another ad loads.
    appOpenAd = nullptr;
}

// --- Diagnostics ----------------------------------------------------------------------------

void GoogleAdMobController_Single::OpenAdInspector() {
    PrintStatus("Opening Ad inspector.");
    AdService* service = Service();
    if (!service) return;
    // The callback captures nothing and PrintStatus is static, so it may run after the controller
    // has gone.
    service->OpenAdInspector([](const std::optional<AdError>& error) {
        if (error) {
            PrintStatus("Ad inspector failed to open with error: " + error->GetMessage());
        } else {
            PrintStatus("Ad inspector opened successfully.");
        }
    });
}
