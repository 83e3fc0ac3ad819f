/*
 * Sends each message to the registered sinks in the order they were added, or to standard error
 * when there are none. One mutex guards the sink list and is held while sinks write, so messages
 * from several threads do not interleave. A sink must therefore not log or change the list from
 * its own Write.
 */
#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<bool> consoleMuted{false};
ConsoleLogSink consoleSink;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    }
    return "info";
}

void ConsoleLogSink::Write(LogLevel level, std::string_view message) {
    // The length is passed explicitly because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}

std::mutex& Log::Mutex() {
    // Created on first use, so logging from another file's static initialiser finds it ready.
    static std::mutex mutex;
    return mutex;
}

std::vector<LogSink*>& Log::Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message) { Write(LogLevel::Exception, message); }

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(Mutex());
    if (Sinks().empty()) {
        if (!consoleMuted) consoleSink.Write(level, message);
        return;
    }
    for (LogSink* sink : Sinks()) sink->Write(level, message);
}

void Log::AddSink(LogSink* sink) {
    std::lock_guard lock(Mutex());
    Sinks().push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    std::lock_guard lock(Mutex());
    auto& sinks = Sinks();
    std::erase(sinks, sink);
}

void Log::SetConsoleMuted(bool muted) { consoleMuted = muted; }
