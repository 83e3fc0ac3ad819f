/*
 * Imitates a remote configuration service by delaying each request and then applying a local step.
 * Initialisation, sign-in and fetch go through Later, which decides between an error and the step.
 * A fetch replaces config_ and then tells the registered handlers, and HasKey and GetBool read
 * from that stored object.
 */
#include "platform/sdk/StandInRemoteConfigService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

StandInRemoteConfigService::StandInRemoteConfigService(Engine& engine, StandInRemoteConfigSettings settings)
    : settings_(std::move(settings)), timer_(engine) {}

void StandInRemoteConfigService::Later(bool needsNetwork, Completion onDone, std::function<void()> step) {
    timer_.After(settings_.delay, [needsNetwork, onDone = std::move(onDone), step = std::move(step)] {
        // Reachability is judged after the delay, not at the call. When it fails, the step is
        // skipped and the state stays as it was.
        if (needsNetwork && Application::internetReachability() == NetworkReachability::NotReachable) {
            if (onDone) onDone(std::string("Request failed: the device is not reachable."));
            return;
        }
        // The step runs before onDone, so the callback already sees the new state.
        step();
        if (onDone) onDone(std::nullopt);
    });
}

void StandInRemoteConfigService::InitializeAsync(Completion onDone) {
    state_ = ServicesInitializationState::Initializing;
    Later(false, std::move(onDone), [this] {
        state_ = ServicesInitializationState::Initialized;
        Log::Info("RemoteConfig: core services initialised");
    });
}

void StandInRemoteConfigService::SignInAnonymouslyAsync(Completion onDone) {
    Later(true, std::move(onDone), [this] {
        signedIn_ = true;
        Log::Info("RemoteConfig: signed in anonymously");
    });
}

int StandInRemoteConfigService::AddFetchCompleted(FetchCompleted handler) {
    handlers_[nextHandler_] = std::move(handler);
    // Ids count up from 1 and are not reused, so an old id cannot remove a newer handler.
    return nextHandler_++;
}

void StandInRemoteConfigService::RemoveFetchCompleted(int id) { handlers_.erase(id); }

void StandInRemoteConfigService::FetchConfigsAsync(const UserAttributes&, const AppAttributes&, Completion onDone) {
    Later(true, std::move(onDone), [this] {
        // The final false turns exceptions off: malformed text yields a discarded value, which the
        // object test rejects just as it does an array.
        nlohmann::json parsed = nlohmann::json::parse(settings_.configText, nullptr, false);
        if (!parsed.is_object()) {
            Log::Warning(fmt::format("RemoteConfig: {} is not a JSON object; the fetch delivers no keys", settings_.source));
            parsed = nlohmann::json::object();
        }
        // The old configuration is replaced, not merged, so keys missing from the new text are
        // gone. This comes before the handlers so that they read the new values.
        config_ = std::move(parsed);
        Log::Info(fmt::format("RemoteConfig: fetched {} key(s)", config_.size()));
        // Handlers may take themselves off while the event runs.
        const auto handlers = handlers_;
        // Walking the copy means a handler removed during the event is still called this time, and
        // one added waits for the next fetch.
        for (const auto& [id, handler] : handlers) {
            if (handler) handler(ConfigResponse{});
        }
    });
}

bool StandInRemoteConfigService::HasKey(const std::string& key) const { return config_.contains(key); }

bool StandInRemoteConfigService::GetBool(const std::string& key, bool defaultValue) const {
    auto found = config_.find(key);
    // Values are not converted: a number 1 or a string "true" gives the default, as does a missing
    // key.
    if (found == config_.end() || !found->is_boolean()) return defaultValue;
    return found->get<bool>();
}
