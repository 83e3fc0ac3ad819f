/*
 * Builds the path, the line and the time stamp for event records. Append opens and closes the file
 * on each call, so no descriptor is kept between records, and failures end in the log instead of
 * reaching the caller.
 */
#include "platform/sdk/EventRecordFile.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

std::string EventRecordFile::PathOf(const std::string& fileName) {
    return (std::filesystem::path(Application::persistentDataPath()) / fileName).string();
}

void EventRecordFile::Append(const std::string& service, const std::string& fileName, const std::string& line) {
    const std::filesystem::path path = PathOf(fileName);
    std::error_code error;
    // The error is not examined here: if the folder is missing, the open below fails and is
    // logged.
    std::filesystem::create_directories(path.parent_path(), error);
    // One write of the whole line, so the reason of a failure is the system's own.
    const std::string record = line + '\n';
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    // The reason is taken before close, which may overwrite errno.
    const std::string why = written ? std::string() : std::error_code(errno, std::generic_category()).message();
    if (fd >= 0) ::close(fd);
    if (!written) Log::Error(fmt::format("{}: cannot write {}: {}", service, path.string(), why));
}

std::string EventRecordFile::UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps only the part below a second: 5123 ms since the epoch gives 123.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026-12.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}
