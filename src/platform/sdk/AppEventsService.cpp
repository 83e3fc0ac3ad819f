/*
 * Builds JSON records for activations and named events and sends each, as one line, to the event
 * file and to the log. A single process-wide flag gates both calls: Init's completion sets it,
 * Shutdown clears it, and until it is set the calls write no record.
 */
#include "platform/sdk/AppEventsService.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonNode.h"
#include "platform/sdk/EventRecordFile.h"

#include <fmt/format.h>

namespace {
bool initialized = false;

JsonNodePtr NewRecord(const char* type) {
    JsonNodePtr record = JsonNode::NewObject();
    record->Set("time", JsonNode::NewString(EventRecordFile::UtcNow()));
    record->Set("type", JsonNode::NewString(type));
    return record;
}

// Returns true when the call must be dropped, so callers return at once on true; `call` is only
// used in the warning.
bool RefuseBeforeInit(std::string_view call) {
    if (initialized) return false;
    Log::Warning(fmt::format("AppEventsService.{}: the service is not initialised, call Init first", call));
    return true;
}
}

bool AppEventsService::IsInitialized() { return initialized; }

void AppEventsService::Init(std::function<void()> onInitComplete) {
    auto complete = [onInitComplete = std::move(onInitComplete)] {
        if (!initialized) Log::Info("AppEventsService: initialised");
        // Set before the callback runs, so the callback can already activate the app or log
        // events. A repeated Init skips the log line but still runs its own callback.
        initialized = true;
        if (onInitComplete) onInitComplete();
    };
    if (Engine* engine = Engine::Current()) {
        engine->dispatcher().Enqueue(std::move(complete));
    } else {
        complete();
    }
}

void AppEventsService::ActivateApp() {
    if (RefuseBeforeInit("ActivateApp")) return;
    const std::string line = NewRecord("activation")->ToJson();
    Record(line);
    Log::Info("AppEventsService activation: " + line);
}

void AppEventsService::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                                   const Parameters& parameters) {
    if (RefuseBeforeInit("LogAppEvent")) return;
    JsonNodePtr record = NewRecord("event");
    record->Set("name", JsonNode::NewString(logEvent));
    // The key is left out when no value was given, while a given 0 is still written. "parameters"
    // is written in either case, as an empty object when there are none.
    if (valueToSum) record->Set("valueToSum", JsonNode::NewDouble(*valueToSum));
    JsonNodePtr parameterNode = JsonNode::NewObject();
    for (const auto& [name, value] : parameters) parameterNode->Set(name, JsonNode::NewString(value));
    record->Set("parameters", parameterNode);
    const std::string line = record->ToJson();
    Record(line);
    Log::Info("AppEventsService event: " + line);
}

std::string AppEventsService::EventFilePath() { return EventRecordFile::PathOf(EVENT_FILE_NAME); }

void AppEventsService::Shutdown() { initialized = false; }

void AppEventsService::Record(const std::string& line) { EventRecordFile::Append("AppEventsService", EVENT_FILE_NAME, line); }
