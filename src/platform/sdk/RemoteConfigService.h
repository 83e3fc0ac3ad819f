// RemoteConfigService: the remote-configuration service together with the core-services
// initialisation and the anonymous sign-in it needs, as one door. Every asynchronous call
// completes with an error text, or none on success; a fetch that succeeds also raises the
// fetch-completed event, after which the app configuration answers key look-ups.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

enum class ServicesInitializationState { Uninitialized, Initializing, Initialized };

enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Remote;
    int status = 0;
};

// The attributes records a fetch sends: empty ones here.
struct UserAttributes {};
struct AppAttributes {};

class RemoteConfigService {
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;
    using FetchCompleted = std::function<void(const ConfigResponse& response)>;

    virtual ~RemoteConfigService() = default;

    virtual ServicesInitializationState State() const = 0;
    virtual void InitializeAsync(Completion onDone) = 0;

    virtual bool IsSignedIn() const = 0;
    virtual void SignInAnonymouslyAsync(Completion onDone) = 0;

    // The id takes the handler off again.
    virtual int AddFetchCompleted(FetchCompleted handler) = 0;
    virtual void RemoveFetchCompleted(int id) = 0;
    virtual void FetchConfigsAsync(const UserAttributes& user, const AppAttributes& app, Completion onDone) = 0;

    // The fetched app configuration.
    virtual bool HasKey(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
};
