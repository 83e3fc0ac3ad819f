#include "services/RemoteConfigHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/sdk/SdkServices.h"
#include "services/ServiceSettings.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// One asynchronous call of the service, awaited by a routine.
struct Pending {
    bool done = false;
    std::optional<std::string> error;
};

RemoteConfigService::Completion Complete(const std::shared_ptr<Pending>& pending) {
    return [pending](const std::optional<std::string>& error) {
        pending->done = true;
        pending->error = error;
    };
}

// Waits for the call and ends the sequence with its error, as an unhandled failure would.
Routine Await(std::shared_ptr<Pending> pending, const char* step) {
    // Polled frame by frame, not through Wait::Until: with GCC 12 a condition that captures a
    // shared_ptr, awaited as a temporary, releases its capture once too often (a use after
    // free under AddressSanitizer).
    while (!pending->done) co_await Wait::NextFrame();
    if (pending->error) throw std::runtime_error(std::string("RemoteConfigHandler: ") + step + " failed: " + *pending->error);
}

RemoteConfigService* Service() {
    if (!SdkServices::remoteConfig) throw std::runtime_error("RemoteConfigHandler: no remote-configuration service");
    return SdkServices::remoteConfig;
}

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
        Destroy(node());
    }
}

void RemoteConfigHandler::Start() {
    if (Instance != this) return;
    StartCoroutine(StartSequence());
}

Routine RemoteConfigHandler::StartSequence() {
    if (Service()->State() == ServicesInitializationState::Uninitialized) {
        auto initialised = std::make_shared<Pending>();
        Service()->InitializeAsync(Complete(initialised));
        co_await Await(initialised, "core services initialisation");
    }
    if (!Service()->IsSignedIn()) {
        auto signedIn = std::make_shared<Pending>();
        Service()->SignInAnonymouslyAsync(Complete(signedIn));
        co_await Await(signedIn, "anonymous sign-in");
    }
    Ref<RemoteConfigHandler> self = this;
    fetchSubscription_ = Service()->AddFetchCompleted([self](const ConfigResponse& response) {
        if (self) self->ApplyRemoteConfig(response);
    });
    co_await FetchConfigsAsync();
}

Routine RemoteConfigHandler::FetchConfigsAsync() {
    auto fetched = std::make_shared<Pending>();
    Service()->FetchConfigsAsync(userAttributes, appAttributes, Complete(fetched));
    co_await Await(fetched, "fetch");
}

void RemoteConfigHandler::ApplyRemoteConfig(const ConfigResponse&) {
    if (!isTestMode && SdkServices::remoteConfig) {
        const RemoteConfigService& config = *SdkServices::remoteConfig;
        auto read = [&config](const char* key, bool current) { return config.HasKey(key) ? config.GetBool(key, false) : current; };
        BannerAd = read("BannerAd", BannerAd);
        InterstitialAd = read("InterstitialAd", InterstitialAd);
        RewardedAd = read("RewardedAd", RewardedAd);
        RewardedInterstitialAd = read("RewardedInterstitialAd", RewardedInterstitialAd);
        AppOpenAd = read("AppOpenAd", AppOpenAd);
        MRECAd = read("MrecAd", MRECAd);
    }
    isInitialized = true;
}

void RemoteConfigHandler::OnDestroy() {
    if (fetchSubscription_ && SdkServices::remoteConfig) SdkServices::remoteConfig->RemoveFetchCompleted(fetchSubscription_);
    fetchSubscription_ = 0;
    if (Instance == this) Instance = nullptr;
}
