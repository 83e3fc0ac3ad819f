// ServiceSettings: the settings of the outside services, from the packaged document
// "Settings/Services" (documented in resources/Settings/README.md): the scene values of the
// remote ad switches and of the ad facade and consent flow, the ad network's application and
// unit ids per platform, the crash-report application id, the store-page address, whether
// the device starts reachable, and how the stand-ins of src/platform/sdk behave.
//
// A missing document or an ill-typed value keeps the default below, with a warning naming it.
// Ids and addresses are empty by default: a build for a store fills them in.
#pragma once

#include "platform/sdk/StandInAdSettings.h"
#include "platform/sdk/StandInConsentService.h"
#include "platform/sdk/StandInRemoteConfigService.h"

#include <string>

// The application id and the unit id of every format on one platform.
struct AdUnitIds {
    std::string appId;
    std::string interstitial;
    std::string rewardedInterstitial;
    std::string rewardedVideo;
    std::string banner;
    std::string mrec;
    std::string appOpen;
};

struct ServiceSettings {
    static constexpr const char* RESOURCE = "Settings/Services";

    // Scene values of the remote ad switches and the test mode that keeps them.
    bool BannerAd = true;
    bool InterstitialAd = true;
    bool RewardedAd = true;
    bool RewardedInterstitialAd = true;
    bool AppOpenAd = true;
    bool MRECAd = true;
    bool isTestMode = false;
    // Scene values of the ad facade and the consent flow.
    bool showAppOpen = true;
    bool use_AdsFlowControl = true;
    bool firstLoadOptionATT = false;

    AdUnitIds android;
    AdUnitIds ios;
    std::string crashReportAppId;
    std::string storePageUrl;

    bool reachable = true;  // the device's network at start (--offline overrides it)
    StandInAdSettings ads;
    StandInConsentSettings consent;
    StandInRemoteConfigSettings remoteConfig;

    // The settings in use: the packaged document's, read on first use, unless Use gave others.
    static const ServiceSettings& Current();
    static void Use(const ServiceSettings& settings);
    // Forgets the settings in use, so the next Current reads the document again.
    static void Reset();

    static ServiceSettings Load();
    // The settings in `text`; `where` names the document in warnings. The view templates of
    // the stand-ins and the remote configuration document are loaded from the packaged store.
    static ServiceSettings Parse(const std::string& text, const std::string& where);
};
