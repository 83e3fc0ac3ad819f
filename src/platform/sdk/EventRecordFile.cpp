/*
 * Gives the analytics services their file path, their timestamp and an append that opens and
 * closes the file on each call, so no handle or state is kept between records.
 */
#include "platform/sdk/EventRecordFile.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

std::string EventRecordFile::PathOf(const std::string& fileName) {
    return (std::filesystem::path(Application::persistentDataPath()) / fileName).string();
}

void EventRecordFile::Append(const std::string& service, const std::string& fileName, const std::string& line) {
    const std::filesystem::path path = PathOf(fileName);
    std::error_code error;
    // The error is not looked at here: if the folder is missing, opening the file fails and the
    // check after the flush reports it.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line << '\n';
    file.flush();
    // The stream keeps its failure state, so this one test covers opening, writing and flushing.
    if (!file) Log::Error(fmt::format("{}: cannot write {}", service, path.string()));
}

std::string EventRecordFile::UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same `now` as the seconds, so the two parts cannot come from different
    // moments.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 11 print as 2024-12.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}
