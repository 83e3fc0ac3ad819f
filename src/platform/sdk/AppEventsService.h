// AppEventsService: the app-events analytics service as the game sees it on a phone:
// initialise with a completion, ask whether it is initialised, report an app activation,
// and log named events with an optional value and text parameters.
//
// On this machine there is no network service; the stand-in records what would be sent.
// Every activation and event becomes one JSON line appended to "analytics.jsonl" in the
// data folder (Application::persistentDataPath()), flushed before the call returns, and
// is written to the log at info level. Like the phone service, initialisation completes
// asynchronously, on the main thread in the next frame, and calls made before it has
// completed are refused with a warning.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

class AppEventsService {
public:
    using Parameters = std::map<std::string, std::string>;

    static constexpr const char* EVENT_FILE_NAME = "analytics.jsonl";

    static bool IsInitialized();
    // Starts the service; `onInitComplete` (may be empty) runs once it is ready: in the next
    // frame when an engine runs, at once otherwise.
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum = std::nullopt,
                            const Parameters& parameters = {});

    // The file the records go to.
    static std::string EventFilePath();
    // Forgets the initialisation, as a new process would start.
    static void Shutdown();

private:
    // Appends one record line; a file that cannot be written is logged as an error.
    static void Record(const std::string& line);
};
