/*
 * Checks show requests against the network and the remote switches, then passes them to the
 * registered controller. Start-up runs from InitializeADS to OnAdsInitialized, which loads the
 * first interstitial and rewarded ads, asks for the app-open one if the setting says so, and
 * repeats a banner that was asked for too early. The hide and destroy calls skip the checks, so a
 * view can still be removed once the network or a switch has gone off.
 */
#include "services/AD_Wrapper.h"

#include "config/Strings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/AppAnalyticsService.h"
#include "platform/widgets/ComponentMethods.h"
#include "services/FakeLoading.h"
#include "services/GoogleAdMobController_Single.h"
#include "services/RemoteConfigHandler.h"
#include "services/ServiceSettings.h"

#include <fmt/format.h>

namespace {

// The switch of one format on the registered handler; off while there is none.
bool SwitchOn(bool RemoteConfigHandler::*format) {
    // `format` points to one of the handler's bool fields, so one function serves every format:
    // &RemoteConfigHandler::BannerAd reads handler->BannerAd at the time of the call.
    RemoteConfigHandler* handler = RemoteConfigHandler::Instance.Get();
    return handler && handler->*format;
}

bool Allowed(bool RemoteConfigHandler::*format) { return AD_Wrapper::IsReachable() && SwitchOn(format); }

}  // namespace

void AD_Wrapper::Awake() {
    // A duplicate leaves before it touches `instance`, and OnDestroy clears `instance` only for
    // its owner, so the first facade stays registered.
    if (instance && instance != this) {
        Destroy(node());
        return;
    }
    instance = this;
    DontDestroyOnLoad(node());
    showAppOpen = ServiceSettings::Current().showAppOpen;
    // A panel assigned beforehand is kept; only an empty reference is looked up by name.
    if (!FakeLoading) FakeLoading = node()->Find("FakeLoading");
}

void AD_Wrapper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AD_Wrapper::IsReachable() { return Application::internetReachability() != NetworkReachability::NotReachable; }

bool AD_Wrapper::IsBoardCovered() {
    const AD_Wrapper* ads = instance.Get();
    // A missing facade skips only the panel test; an open full-screen ad still counts as cover.
    if (ads && ads->FakeLoading && ads->FakeLoading->activeInHierarchy()) return true;
    const GoogleAdMobController_Single* controller = GoogleAdMobController_Single::instance.Get();
    return controller && controller->IsFullScreenAdOpen();
}

bool AD_Wrapper::IsAppOpenPending() const {
    if (!showAppOpen || !IsReachable()) return false;
    const GoogleAdMobController_Single* controller = GoogleAdMobController_Single::instance.Get();
    // Without a controller the answer is false, so a caller waiting for the ad is not held up when
    // nothing could load it.
    return controller && !controller->IsAppOpenLoadAnswered();
}

void AD_Wrapper::Notice(const char* id) {
    // Until a screen installs `showNotice`, the text goes to the log, in English whatever the
    // player's language.
    if (showNotice) {
        showNotice(Strings::Get(id));
    } else {
        Log::Info("AD_Wrapper: " + Strings::TextIn(Strings::ENGLISH, id));
    }
}

GoogleAdMobController_Single* AD_Wrapper::Controller() {
    GoogleAdMobController_Single* controller = GoogleAdMobController_Single::instance.Get();
    if (!controller) Log::Warning("AD_Wrapper: no ad network controller is alive; the request is dropped");
    return controller;
}

void AD_Wrapper::InitializeADS() {
    if (auto* controller = Controller()) {
        // The service may answer after this facade is gone; the Ref then tests false and the
        // answer is ignored.
        Ref<AD_Wrapper> self = this;
        controller->InitializeAds([self] {
            if (self) self->OnAdsInitialized();
        });
    }
}

void AD_Wrapper::OnAdsInitialized() {
    // Set before the banner is repeated below, or ShowBanner would store it as an early request
    // once more.
    adsInitialized = true;
    GoogleAdMobController_Single* controller = Controller();
    if (!controller) return;
    if (AdService* service = SdkServices::ads) service->SetRaiseAdEventsOnMainThread(true);
    controller->Request_Interstitials();
    controller->Request_RewardedAds();
    if (showAppOpen) {
        // LoadFirebase is passed as the close step, so it runs when the app-open ad closes, not
        // when it loads.
        Ref<AD_Wrapper> self = this;
        controller->RequestAndLoadAppOpen([self] {
            if (self) self->LoadFirebase();
        });
    }
    if (bannerBeforeInit_) {
        // The pair is copied out first; a reference into the optional would dangle after the
        // reset.
        const auto [position, size] = *bannerBeforeInit_;
        bannerBeforeInit_.reset();
        ShowBanner(position, size);
    }
}

void AD_Wrapper::LoadFirebase() {
    AppAnalyticsService::CheckAndFixDependenciesAsync([](DependencyStatus) { Log::Info("Firebase Initialized"); });
    // A missing key reads as 0 and is then set to 1, so the install event is sent once for as long
    // as the preferences last.
    if (PlayerPrefs::GetInt(FIRST_TIME_USER_KEY, 0) == 0) {
        AppAnalyticsService::LogEvent(FIRST_INSTALL_EVENT);
        PlayerPrefs::SetInt(FIRST_TIME_USER_KEY, 1);
    }
}

void AD_Wrapper::ShowBanner(AdPosition position, AdSize size) {
    if (!Allowed(&RemoteConfigHandler::BannerAd)) return;
    // Only the latest early banner is kept: Top followed by Bottom repeats Bottom. One refused by
    // the check above is not remembered.
    if (!adsInitialized) bannerBeforeInit_ = {position, size};
    if (auto* controller = Controller()) controller->RequestAndShowBannerAd(position, size);
}

void AD_Wrapper::HideBanner() {
    // This removes the view altogether; the next ShowBanner builds a new one.
    if (auto* controller = Controller()) controller->DestroyBannerAd();
}

void AD_Wrapper::ShowInterstitial() {
    if (!Allowed(&RemoteConfigHandler::InterstitialAd)) return;
    auto* controller = Controller();
    if (!controller) return;
    // Counts requests that reached the controller, not ads seen: the controller may only start a
    // load.
    ++interstitialCallCount;
    Log::Info(fmt::format("Interstitial Call Count: {}", interstitialCallCount));
    controller->ShowInterstitial();
}

void AD_Wrapper::ShowAppOpen() {
    // When this check fails, the controller's fallback to a bottom banner does not happen either.
    if (!Allowed(&RemoteConfigHandler::AppOpenAd)) return;
    if (auto* controller = Controller()) controller->ShowAppOpen();
}

void AD_Wrapper::ShowRewarded(Action actionOnCompleted) {
    // The two checks of Allowed are made apart here so that each failure gets its own notice.
    if (!IsReachable()) {
        Notice(OFFLINE_NOTICE);
        return;
    }
    if (!SwitchOn(&RemoteConfigHandler::RewardedAd)) {
        Notice(NO_VIDEO_NOTICE);
        return;
    }
    auto* controller = Controller();
    if (!controller) return;
    // There is no return after the notice: the call below finds nothing to show, drops the
    // completion and loads an ad for next time.
    if (!controller->IsRewardedAdAvailable()) Notice(NO_VIDEO_NOTICE);
    controller->ShowRewarded(std::move(actionOnCompleted));
}

void AD_Wrapper::ShowRewardedAd() {
    // Does not consult the remote switch; the controller tests reachability itself.
    if (auto* controller = Controller()) controller->ShowRewardedAd();
}

void AD_Wrapper::ShowRewardedInterstitial(Action actionOnCompleted) {
    // A refused request drops the completion without calling it.
    if (!Allowed(&RemoteConfigHandler::RewardedInterstitialAd)) return;
    if (auto* controller = Controller()) controller->ShowRewardedInterstitial(std::move(actionOnCompleted));
}

void AD_Wrapper::ShowMREC(AdPosition position) {
    if (!Allowed(&RemoteConfigHandler::MRECAd)) return;
    if (auto* controller = Controller()) controller->RequestAndShowMRECAd(position);
}

void AD_Wrapper::HideMREC() {
    // Hiding keeps the view in its slot, while DestryMREC gives it up.
    if (auto* controller = Controller()) controller->HideMREC();
}

void AD_Wrapper::DestryMREC() {
    if (auto* controller = Controller()) controller->DestroyMRECAd();
}

void AD_Wrapper::ShowFakeLoading(bool InterShow) {
    // Inside this class FakeLoading names the member, so the component type needs the leading ::.
    Node* panel = FakeLoading.Get();
    ::FakeLoading* loading = panel ? panel->GetComponent<::FakeLoading>() : nullptr;
    if (!loading) {
        Log::Warning("AD_Wrapper: no fake loading panel to show");
        return;
    }
    panel->SetActive(true);
    // May follow the activation, because the panel reads the flag only when its bar is full.
    loading->ShowInterOnDisable = InterShow;
}

void AD_Wrapper::RegisterMethods() {
    // View templates call these methods by the quoted names, so changing a string here breaks the
    // templates that use it.
    ComponentMethods& methods = ComponentMethods::Instance();
    methods.RegisterMethod<AD_Wrapper>("ShowInterstitial", &AD_Wrapper::ShowInterstitial);
    methods.RegisterMethod<AD_Wrapper>("ShowAppOpen", &AD_Wrapper::ShowAppOpen);
    methods.RegisterMethod<AD_Wrapper>("ShowRewardedAd", &AD_Wrapper::ShowRewardedAd);
    methods.RegisterMethod<AD_Wrapper>("HideBanner", &AD_Wrapper::HideBanner);
    methods.RegisterMethod<AD_Wrapper>("HideMREC", &AD_Wrapper::HideMREC);
    methods.RegisterMethod<AD_Wrapper>("DestryMREC", &AD_Wrapper::DestryMREC);
    methods.RegisterMethod<AD_Wrapper>("ShowFakeLoading", [](AD_Wrapper& wrapper, const MethodArgument& argument) {
        // Only a non-zero int asks for the interstitial: 1 gives true, while 0, no argument or
        // another type gives false.
        const int* interShow = std::get_if<int>(&argument);
        wrapper.ShowFakeLoading(interShow && *interShow != 0);
    });
}
