// AppAnalyticsService: the app-analytics service as the game sees it on a phone: a check
// (and repair) of its dependencies that completes asynchronously, and named events. The
// game sends it one event only, at the first install.
//
// The stand-in records each event as one JSON line in "app_analytics.jsonl" in the data
// folder and logs it at info level; the dependency check completes in the next frame (at
// once without an engine) with the status "Available".
#pragma once

#include <functional>
#include <string>

enum class DependencyStatus { Available, UnavailableOther };

class AppAnalyticsService {
public:
    static constexpr const char* EVENT_FILE_NAME = "app_analytics.jsonl";

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onChecked);
    static void LogEvent(const std::string& name);
    static std::string EventFilePath();
};
