// AD_Wrapper: the one door of every screen to advertisements. Each operation first decides
// whether the format may be shown at all (the device reachable and the format's remote
// switch on) and then hands the request to the ad network controller; a request that does
// not pass is dropped silently, so a rewarded completion is then never called and nothing is
// paid. It also shows the fake loading panel before a level and sends the first-install
// event at the first close of the start-up app-open advertisement.
//
// It lives on the service node that the loading scene creates (ServiceObjects) and is kept
// across scenes; a second facade, while one is registered, destroys its own node.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/AdService.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

class GoogleAdMobController_Single;

class AD_Wrapper : public Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* FIRST_TIME_USER_KEY = "FirstTimeUser";
    static constexpr const char* FIRST_INSTALL_EVENT = "App_First_Install";
    // What a reward button tells the player when no advertisement can be shown.
    static constexpr const char* OFFLINE_NOTICE = "ads.offline";  // string table ids
    static constexpr const char* NO_VIDEO_NOTICE = "ads.no_video";
    // How a notice reaches the player; the screens install it.
    static inline std::function<void(const std::string& text)> showNotice;

    static inline Ref<AD_Wrapper> instance;

    bool adsInitialized = false;
    bool showAppOpen = false;  // a setting: request an app-open ad once the service is up
    int interstitialCallCount = 0;
    Ref<Node> FakeLoading;     // the fake loading panel: the child "FakeLoading" of this node

    void InitializeADS();
    void OnAdsInitialized();
    void LoadFirebase();

    void ShowBanner(AdPosition position, AdSize size);
    void HideBanner();
    void ShowInterstitial();
    void ShowAppOpen();
    // A rewarded advertisement that pays through `actionOnCompleted`; when none can be shown,
    // the player is told why with a notice (and one is asked for, to be ready next time).
    void ShowRewarded(Action actionOnCompleted);
    void ShowRewardedAd();
    void ShowRewardedInterstitial(Action actionOnCompleted);
    void ShowMREC(AdPosition position);
    void HideMREC();
    void DestryMREC();
    void ShowFakeLoading(bool InterShow);

    // Whether the device reports any network reachability.
    static bool IsReachable();
    // The board is out of the player's sight: the level's loading panel or a full-screen
    // advertisement covers it.
    static bool IsBoardCovered();
    // The start-up app-open advertisement is still to be had: asked for, online, and not yet
    // loaded or failed (its request waits for the service, which waits for the consent).
    bool IsAppOpenPending() const;
    // Makes the facade's operations callable by name from view templates.
    static void RegisterMethods();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The registered controller; null, with a warning, when none is alive.
    static GoogleAdMobController_Single* Controller();
    static void Notice(const char* text);
    // A banner asked for before the service was initialised fails as the service serves
    // nothing yet; it is asked for again once the service is up.
    std::optional<std::pair<AdPosition, AdSize>> bannerBeforeInit_;
};
