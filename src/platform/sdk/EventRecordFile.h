// EventRecordFile: where the analytics stand-ins record what a phone would send: one JSON
// line per record, appended to a file of the data folder and flushed before the call returns.
#pragma once

#include <string>

class EventRecordFile {
public:
    // The file `fileName` in the data folder (Application::persistentDataPath()).
    static std::string PathOf(const std::string& fileName);
    // Appends `line`; a file that cannot be written is logged as an error naming `service`.
    static void Append(const std::string& service, const std::string& fileName, const std::string& line);
    // The time now in UTC, "2026-12-24T15:47:39.123Z".
    static std::string UtcNow();
};
