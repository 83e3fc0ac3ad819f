/*
 * Passes each write and sync on to the wrapped storage and reports its progress as single bytes on
 * a descriptor; the wrapper is put in place only when the environment asks for it.
 */
#include "platform/prefs/MarkedStorage.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

MarkedStorage::MarkedStorage(std::unique_ptr<PrefsStorage> inner, int markFd)
    : inner_(std::move(inner)), markFd_(markFd) {}

std::unique_ptr<PrefsStorage> MarkedStorage::WrapWhenAsked(std::unique_ptr<PrefsStorage> inner) {
    const char* text = std::getenv(FD_VARIABLE);
    if (!text || !*text) return inner;
    int fd = -1;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, fd);
    // The whole text must be one number: "7" is accepted, while "7x" stops before the end and
    // leaves the storage unwrapped.
    if (error != std::errc() || stop != end || fd < 0) return inner;
    // Marks among the answers of an automation session, or in the log, would break them.
    if (fd <= STDERR_FILENO) {
        Log::Warning(fmt::format("{}={} names standard input, output or error; no write marks are written", FD_VARIABLE, fd));
        return inner;
    }
    return std::make_unique<MarkedStorage>(std::move(inner), fd);
}

std::optional<std::string> MarkedStorage::Write(const std::filesystem::path& filePath, std::string_view content) {
    Mark(WRITE_BEGUN);
    std::optional<std::string> error = inner_->Write(filePath, content);
    // Sent after a failed write too, so it tells that the attempt ended, not that it succeeded.
    Mark(WRITE_FINISHED);
    return error;
}

void MarkedStorage::Sync(const std::filesystem::path& filePath) {
    inner_->Sync(filePath);
    Mark(SYNCED);
}

void MarkedStorage::Mark(char mark) const {
    while (::write(markFd_, &mark, 1) < 0 && errno == EINTR) {
    }
}
