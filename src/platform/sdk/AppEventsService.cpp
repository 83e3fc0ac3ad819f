#include "platform/sdk/AppEventsService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonNode.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {
bool initialized = false;

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

JsonNodePtr NewRecord(const char* type) {
    JsonNodePtr record = JsonNode::NewObject();
    record->Set("time", JsonNode::NewString(UtcNow()));
    record->Set("type", JsonNode::NewString(type));
    return record;
}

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
    if (valueToSum) record->Set("valueToSum", JsonNode::NewDouble(*valueToSum));
    JsonNodePtr parameterNode = JsonNode::NewObject();
    for (const auto& [name, value] : parameters) parameterNode->Set(name, JsonNode::NewString(value));
    record->Set("parameters", parameterNode);
    const std::string line = record->ToJson();
    Record(line);
    Log::Info("AppEventsService event: " + line);
}

std::string AppEventsService::EventFilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / EVENT_FILE_NAME).string();
}

void AppEventsService::Shutdown() { initialized = false; }

void AppEventsService::Record(const std::string& line) {
    const std::filesystem::path path = EventFilePath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line << '\n';
    file.flush();
    if (!file) {
        Log::Error(fmt::format("AppEventsService: cannot write {}", path.string()));
    }
}
