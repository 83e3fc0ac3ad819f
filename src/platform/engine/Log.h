// Log: the one diagnostics channel of the engine and the game.
//
// Four levels, as a game engine's console has them. Messages go to every registered
// sink; with no sink registered they go to the console. Tests register a
// CapturingLogSink to assert the texts the game defines.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error, Exception };

// Short lower-case name of a level, as written by the console sink: "info", "warning"...
const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes to standard error, one line per message, prefixed with the level.
class ConsoleLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks are not owned; a sink removes itself before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // While true the console is silent even with no other sink (quiet test runs).
    static void SetConsoleMuted(bool muted);

private:
    static std::mutex& Mutex();
    static std::vector<LogSink*>& Sinks();
};
