// StandInRemoteConfigService: the remote configuration of this machine. Initialisation,
// sign-in and fetch complete after a short delay; the fetched configuration is a local JSON
// object (the text the settings name), whose booleans answer GetBool. Sign-in and fetch fail
// while the device is not reachable, as on a phone without network.
#pragma once

#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkTimer.h"

#include <nlohmann/json.hpp>

#include <map>

class Engine;

struct StandInRemoteConfigSettings {
    double delay = 0.5;        // seconds each asynchronous call takes
    std::string configText = "{}";  // the configuration a fetch delivers
    std::string source = "the remote configuration";  // named in warnings
};

class StandInRemoteConfigService final : public RemoteConfigService {
public:
    StandInRemoteConfigService(Engine& engine, StandInRemoteConfigSettings settings);

    ServicesInitializationState State() const override { return state_; }
    void InitializeAsync(Completion onDone) override;
    bool IsSignedIn() const override { return signedIn_; }
    void SignInAnonymouslyAsync(Completion onDone) override;
    int AddFetchCompleted(FetchCompleted handler) override;
    void RemoveFetchCompleted(int id) override;
    void FetchConfigsAsync(const UserAttributes& user, const AppAttributes& app, Completion onDone) override;
    bool HasKey(const std::string& key) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;

private:
    // Runs `step` after the delay, failing it with an error while the device is offline.
    void Later(bool needsNetwork, Completion onDone, std::function<void()> step);

    StandInRemoteConfigSettings settings_;
    SdkTimer timer_;
    ServicesInitializationState state_ = ServicesInitializationState::Uninitialized;
    bool signedIn_ = false;
    nlohmann::json config_ = nlohmann::json::object();
    std::map<int, FetchCompleted> handlers_;
    int nextHandler_ = 1;
};
