// StandInSdk: every stand-in of this folder for one run, installed in SdkServices for as long
// as it lives. The app makes one at start-up from its settings; a test makes its own, with
// the settings it needs. It joins the frame loop of `engine` and must die before it.
#pragma once

#include "platform/sdk/LocalCrashReporter.h"
#include "platform/sdk/StandInAdService.h"
#include "platform/sdk/StandInAndroidRuntime.h"
#include "platform/sdk/StandInConsentService.h"
#include "platform/sdk/StandInRemoteConfigService.h"

class Engine;

class StandInSdk {
public:
    StandInSdk(Engine& engine, StandInAdSettings ads, StandInConsentSettings consent, StandInRemoteConfigSettings remoteConfig,
               std::string storePageUrl);
    ~StandInSdk();
    StandInSdk(const StandInSdk&) = delete;
    StandInSdk& operator=(const StandInSdk&) = delete;

    StandInAdService& ads() { return ads_; }
    StandInConsentService& consent() { return consent_; }
    StandInRemoteConfigService& remoteConfig() { return remoteConfig_; }
    LocalCrashReporter& crashReports() { return crashReports_; }
    StandInAndroidRuntime& android() { return android_; }

private:
    StandInAdService ads_;
    StandInConsentService consent_;
    StandInRemoteConfigService remoteConfig_;
    LocalCrashReporter crashReports_;
    StandInAndroidRuntime android_;
};
