// CrashReportService: the crash-report service as the game starts it: initialise it with the
// application id of the crash-report account, then enable its exception handler, from which
// on a fatal signal or an uncaught exception is reported. The stand-in is LocalCrashReporter.
#pragma once

#include <string>

class CrashReportService {
public:
    virtual ~CrashReportService() = default;
    virtual void InitCrashReport(const std::string& appId) = 0;
    virtual void EnableExceptionHandler() = 0;
};
