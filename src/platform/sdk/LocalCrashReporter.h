// LocalCrashReporter: the crash reporter of this machine. Once its handler is enabled, a fatal
// signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or an uncaught exception writes a report
// into the folder "crashes" of the data folder before the process dies: the application id,
// the signal or the exception's text, and a backtrace. The signal path only makes
// async-signal-safe calls (open, write, close, time, getpid, backtrace_symbols_fd), on an
// alternate stack, into buffers prepared when the handler was enabled; it then lets the
// signal end the process as it would have without the reporter. In a browser, which has
// neither signals nor a way to walk the stack, only uncaught exceptions are reported, without
// a backtrace.
//
// Initialisation logs the reports a crash of an earlier run left waiting; a phone's service
// would send them now, this one leaves them for the developer to read.
#pragma once

#include "platform/sdk/CrashReportService.h"

#include <filesystem>
#include <string>
#include <vector>

class LocalCrashReporter final : public CrashReportService {
public:
    static constexpr const char* FOLDER = "crashes";

    void InitCrashReport(const std::string& appId) override;
    void EnableExceptionHandler() override;

    // The folder reports go to, below the data folder.
    static std::filesystem::path ReportFolder();
    // The reports waiting there, oldest first.
    static std::vector<std::filesystem::path> WaitingReports();

private:
    std::string appId_;
};
