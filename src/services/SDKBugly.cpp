/*
 * Starts crash reporting with the app id from the settings and then enables the exception handler;
 * without an installed service it logs a warning and does nothing more.
 */
#include "services/SDKBugly.h"

#include "platform/engine/Log.h"
#include "platform/sdk/CrashReportService.h"
#include "platform/sdk/SdkServices.h"
#include "services/ServiceSettings.h"

void SDKBugly::Start() {
    CrashReportService* reports = SdkServices::crashReports;
    if (!reports) {
        Log::Warning("SDKBugly: no crash-report service is installed; crashes go unreported");
        return;
    }
    reports->InitCrashReport(ServiceSettings::Current().crashReportAppId);
    reports->EnableExceptionHandler();
}
