/*
 * Copies each log message into a list guarded by a mutex, from construction to destruction.
 * Queries return copies or counts, so callers can keep results while logging continues.
 */
#include "platform/engine/CapturingLogSink.h"

CapturingLogSink::CapturingLogSink() { Log::AddSink(this); }

CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(this); }

void CapturingLogSink::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({nextSequence_++, level, std::string(message)});
}

std::vector<LogEntry> CapturingLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<LogEntry> CapturingLogSink::EntriesAfter(long long after) const {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> result;
    for (const auto& entry : entries_) {
        if (entry.sequence > after) result.push_back(entry);
    }
    return result;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    // Takes no lock itself, because Count locks the same non-recursive mutex.
    return Count(level, text) > 0;
}

int CapturingLogSink::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& entry : entries_) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    // The sequence counter is kept: after clearing entries 1 to 5 the next is 6, so a position
    // saved for EntriesAfter still works.
    entries_.clear();
}
