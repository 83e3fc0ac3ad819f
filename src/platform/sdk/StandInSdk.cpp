/*
 * Publishes the five service objects this class owns through the pointers in SdkServices and
 * withdraws them on destruction.
 */
#include "platform/sdk/StandInSdk.h"

#include "platform/sdk/SdkServices.h"

StandInSdk::StandInSdk(Engine& engine, StandInAdSettings ads, StandInConsentSettings consent,
                       StandInRemoteConfigSettings remoteConfig, std::string storePageUrl)
    : ads_(engine, std::move(ads)), consent_(engine, std::move(consent)), remoteConfig_(engine, std::move(remoteConfig)),
      android_(std::move(storePageUrl)) {
    SdkServices::ads = &ads_;
    SdkServices::consent = &consent_;
    SdkServices::remoteConfig = &remoteConfig_;
    SdkServices::crashReports = &crashReports_;
    SdkServices::android = &android_;
}

StandInSdk::~StandInSdk() {
    // Each pointer is cleared only while it still refers to this object's member. If a second
    // StandInSdk was made meanwhile, its services stay installed when the first one dies.
    if (SdkServices::ads == &ads_) SdkServices::ads = nullptr;
    if (SdkServices::consent == &consent_) SdkServices::consent = nullptr;
    if (SdkServices::remoteConfig == &remoteConfig_) SdkServices::remoteConfig = nullptr;
    if (SdkServices::crashReports == &crashReports_) SdkServices::crashReports = nullptr;
    if (SdkServices::android == &android_) SdkServices::android = nullptr;
}
