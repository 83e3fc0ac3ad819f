// CapturingLogSink: keeps every message it sees, for tests and the automation log query.
// Registers itself with Log for its whole lifetime.
#pragma once

#include "platform/engine/Log.h"

#include <mutex>
#include <string>
#include <vector>

struct LogEntry {
    long long sequence = 0;
    LogLevel level = LogLevel::Info;
    std::string message;
};

class CapturingLogSink final : public LogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    std::vector<LogEntry> Entries() const;
    // Entries with a sequence number greater than `after`.
    std::vector<LogEntry> EntriesAfter(long long after) const;
    // True when some entry of this level contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    // Number of entries of this level containing `text`.
    int Count(LogLevel level, std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    long long nextSequence_ = 1;
};
