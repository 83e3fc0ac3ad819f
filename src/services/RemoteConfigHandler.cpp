/*
 * Fills the advertisement switches from the settings and then replaces them with remote values.
 * Start, SignIn and SubscribeAndFetch form a chain in which Then wraps the following step as the
 * completion of the present one, and steps already done are skipped. Values arrive through the
 * fetch-completed subscription and not through the fetch call's own callback, so a later
 * FetchConfigsAsync by another caller updates the switches too.
 */
#include "services/RemoteConfigHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/sdk/SdkServices.h"
#include "services/ServiceSettings.h"

#include <optional>
#include <string>

namespace {

// A failed step ends the sequence as an unhandled error would: logged, no retry.
void Fail(const std::string& what) { Log::Exception("RemoteConfigHandler: " + what); }

}  // namespace

void RemoteConfigHandler::Awake() {
    const ServiceSettings& settings = ServiceSettings::Current();
    BannerAd = settings.BannerAd;
    InterstitialAd = settings.InterstitialAd;
    RewardedAd = settings.RewardedAd;
    RewardedInterstitialAd = settings.RewardedInterstitialAd;
    AppOpenAd = settings.AppOpenAd;
    MRECAd = settings.MRECAd;
    isTestMode = settings.isTestMode;
    // Registered on waking, so that the facade finds the switches from the first frame on.
    if (!Instance) {
        Instance = this;
    } else if (Instance != this) {
        // Removes the whole node, not just this component, so anything else on a duplicate's node
        // goes with it.
        Destroy(node());
    }
}

void RemoteConfigHandler::Start() {
    // A duplicate that lost in Awake stops here, so only the registered handler signs in and
    // subscribes.
    if (Instance != this) return;
    RemoteConfigService* service = SdkServices::remoteConfig;
    if (!service) {
        Fail("no remote-configuration service is installed");
        return;
    }
    if (service->State() == ServicesInitializationState::Uninitialized) {
        service->InitializeAsync(Then("core services initialisation", &RemoteConfigHandler::SignIn));
    } else {
        SignIn();
    }
}

void RemoteConfigHandler::SignIn() {
    if (!SdkServices::remoteConfig->IsSignedIn()) {
        SdkServices::remoteConfig->SignInAnonymouslyAsync(Then("anonymous sign-in", &RemoteConfigHandler::SubscribeAndFetch));
    } else {
        SubscribeAndFetch();
    }
}

void RemoteConfigHandler::SubscribeAndFetch() {
    Ref<RemoteConfigHandler> self = this;
    // Subscribed before fetching, so that a quick completion isn't missed. The id is kept for
    // OnDestroy.
    fetchSubscription_ = SdkServices::remoteConfig->AddFetchCompleted([self](const ConfigResponse& response) {
        if (self) self->ApplyRemoteConfig(response);
    });
    FetchConfigsAsync(nullptr);
}

void RemoteConfigHandler::FetchConfigsAsync(std::function<void()> onFetched) {
    RemoteConfigService* service = SdkServices::remoteConfig;
    if (!service) {
        Fail("no remote-configuration service is installed");
        return;
    }
    service->FetchConfigsAsync(userAttributes, appAttributes, [onFetched](const std::optional<std::string>& error) {
        if (error) {
            Fail("fetch failed: " + *error);
        } else if (onFetched) {
            onFetched();
        }
    });
}

// If the handler or the service is gone the chain ends silently, even when there is an error.
// `step` is kept as a bare pointer, so it must be a string literal.
RemoteConfigService::Completion RemoteConfigHandler::Then(const char* step, void (RemoteConfigHandler::*next)()) {
    Ref<RemoteConfigHandler> self = this;
    return [self, step, next](const std::optional<std::string>& error) {
        if (!self || !SdkServices::remoteConfig) return;
        if (error) {
            Fail(std::string(step) + " failed: " + *error);
            return;
        }
        (self.Get()->*next)();
    };
}

void RemoteConfigHandler::ApplyRemoteConfig(const ConfigResponse&) {
    if (!isTestMode && SdkServices::remoteConfig) {
        const RemoteConfigService& config = *SdkServices::remoteConfig;
        // A missing key keeps the current switch: with InterstitialAd true and no such key it
        // stays true, and only a key holding false turns it off.
        auto read = [&config](const char* key, bool current) { return config.HasKey(key) ? config.GetBool(key, false) : current; };
        BannerAd = read("BannerAd", BannerAd);
        InterstitialAd = read("InterstitialAd", InterstitialAd);
        RewardedAd = read("RewardedAd", RewardedAd);
        RewardedInterstitialAd = read("RewardedInterstitialAd", RewardedInterstitialAd);
        AppOpenAd = read("AppOpenAd", AppOpenAd);
        MRECAd = read("MrecAd", MRECAd);
    }
    // Set in test mode too, so it says that a fetch has completed, not that remote values were
    // taken.
    isInitialized = true;
}

void RemoteConfigHandler::OnDestroy() {
    // An id of 0 means never subscribed, as for a duplicate, and there is nothing to remove.
    if (fetchSubscription_ && SdkServices::remoteConfig) SdkServices::remoteConfig->RemoveFetchCompleted(fetchSubscription_);
    fetchSubscription_ = 0;
    if (Instance == this) Instance = nullptr;
}
