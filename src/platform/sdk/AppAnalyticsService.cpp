/*
 * Turns each named event into a JSON line holding a UTC time and the name, and answers the
 * dependency check without testing anything. LogEvent keeps no state and does not wait for a
 * check; EventRecordFile builds the path and writes.
 */
#include "platform/sdk/AppAnalyticsService.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonNode.h"
#include "platform/sdk/EventRecordFile.h"

void AppAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked) {
    auto complete = [onChecked = std::move(onChecked)] {
        if (onChecked) onChecked(DependencyStatus::Available);
    };
    // The callback runs inside this call only when no engine exists, so callers must cope with
    // both orders.
    if (Engine* engine = Engine::Current()) {
        engine->dispatcher().Enqueue(std::move(complete));
    } else {
        complete();
    }
}

void AppAnalyticsService::LogEvent(const std::string& name) {
    JsonNodePtr record = JsonNode::NewObject();
    record->Set("time", JsonNode::NewString(EventRecordFile::UtcNow()));
    record->Set("name", JsonNode::NewString(name));
    const std::string line = record->ToJson();
    EventRecordFile::Append("AppAnalyticsService", EVENT_FILE_NAME, line);
    Log::Info("AppAnalyticsService event: " + line);
}

std::string AppAnalyticsService::EventFilePath() { return EventRecordFile::PathOf(EVENT_FILE_NAME); }
