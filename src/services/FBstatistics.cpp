/*
 * Activates the app-events service and forwards events to it, joined with the open level's
 * parameters.
 */
#include "services/FBstatistics.h"

#include "platform/sdk/AppEventsService.h"

#include <optional>

void FBstatistics::Init() {
    if (AppEventsService::IsInitialized()) {
        AppEventsService::ActivateApp();
    } else {
        AppEventsService::Init([] { AppEventsService::ActivateApp(); });
    }
}

void FBstatistics::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) Init();
}

void FBstatistics::LogEvent(const std::string& key, const Parameters& parameters) {
    if (levelParameters.empty()) {
        AppEventsService::LogAppEvent(key, std::nullopt, parameters);
        return;
    }
    Parameters withLevel = parameters;
    // insert skips keys already present, so an event's own "mode" is kept against the level's
    // "relaxed".
    withLevel.insert(levelParameters.begin(), levelParameters.end());
    AppEventsService::LogAppEvent(key, std::nullopt, withLevel);
}
