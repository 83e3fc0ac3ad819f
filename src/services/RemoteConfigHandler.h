// RemoteConfigHandler: one switch per advertisement format, starting with the scene values
// (settings) and overwritten by the remote configuration once a fetch completes. The ad
// facade reads the switches every time a format is to be shown.
//
// Its start sequence initialises the core services, signs in anonymously, subscribes to the
// fetch-completed event and fetches, each step on the main thread when the one before has
// completed; a failing step ends the sequence as an unhandled error (logged at exception
// level), with no retry, and the scene values rule for the rest of the run.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/RemoteConfigService.h"

#include <functional>

class RemoteConfigHandler : public Component {
public:
    static inline Ref<RemoteConfigHandler> Instance;

    bool BannerAd = false;
    bool InterstitialAd = false;
    bool RewardedAd = false;
    bool RewardedInterstitialAd = false;
    bool AppOpenAd = false;
    bool MRECAd = false;
    bool isTestMode = false;
    bool isInitialized = false;

    UserAttributes userAttributes;
    AppAttributes appAttributes;

    bool CanShowBannerAd() const { return BannerAd; }
    bool CanShowInterstitialAd() const { return InterstitialAd; }
    bool CanShowRewardedAd() const { return RewardedAd; }
    bool CanShowRewardedInterstitialAd() const { return RewardedInterstitialAd; }
    bool CanShowMRECAd() const { return MRECAd; }
    bool CanShowAppOpenAd() const { return AppOpenAd; }

    // Starts a fetch with the empty attribute records; `onFetched` (may be empty) runs when it
    // has completed without error.
    void FetchConfigsAsync(std::function<void()> onFetched);
    void ApplyRemoteConfig(const ConfigResponse& response);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The steps of the start sequence, each run when the one before has completed.
    void SignIn();
    void SubscribeAndFetch();
    // The completion of `step`, which goes on with `next` or ends the sequence with the error.
    RemoteConfigService::Completion Then(const char* step, void (RemoteConfigHandler::*next)());

    int fetchSubscription_ = 0;
};
