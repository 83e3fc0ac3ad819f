// The crash reporter in a child process: a fatal signal or an uncaught exception leaves a
// report with the application id, what happened and a backtrace in crashes/ of the data
// folder, the process still dies as it would have, and the next start logs the waiting report.
#include "platform/engine/Application.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/sdk/LocalCrashReporter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace {

void Throw() { throw std::runtime_error("the board ran out of tiles"); }
// An exception leaving a noexcept function ends the process through std::terminate, past
// the test framework's own catch.
void ThrowFromNoexcept() noexcept { Throw(); }

struct CrashCase {
    const char* name;
    std::function<void()> crash;
    int signal;          // the signal the child dies of
    const char* what;    // in the report
};

class LocalCrashReporterTest : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override { Application::SetPersistentDataPath(folder.path().string()); }
    void TearDown() override { Application::SetPersistentDataPath(""); }

    // Runs `crash` in a child with the reporter enabled; how the child ended.
    int RunChild(const std::function<void()>& crash) {
        const pid_t child = fork();
        if (child == 0) {
            Log::SetConsoleMuted(true);
            LocalCrashReporter reporter;
            reporter.InitCrashReport("0a1b2c3d4e");
            reporter.EnableExceptionHandler();
            crash();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    TempFolder folder;
};

TEST_P(LocalCrashReporterTest, TheDyingProcessLeavesAReportAndTheNextStartLogsIt) {
    const int status = RunChild(GetParam().crash);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);

    const auto reports = LocalCrashReporter::WaitingReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].parent_path(), folder.path() / "crashes");
    std::ifstream file(reports[0]);
    std::stringstream text;
    text << file.rdbuf();
    const std::string report = text.str();
    EXPECT_NE(report.find("app id: 0a1b2c3d4e"), std::string::npos) << report;
    EXPECT_NE(report.find(GetParam().what), std::string::npos) << report;
    const size_t backtrace = report.find("backtrace:\n");
    ASSERT_NE(backtrace, std::string::npos) << report;
    EXPECT_GT(report.find("end of report"), backtrace + 20) << "frames between: " << report;

    CapturingLogSink log;
    LocalCrashReporter().InitCrashReport("0a1b2c3d4e");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "1 crash report(s) from an earlier run waiting"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, reports[0].filename().string()));
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, LocalCrashReporterTest,
    ::testing::Values(CrashCase{"Segfault", [] { std::raise(SIGSEGV); }, SIGSEGV, "signal: SIGSEGV (invalid memory access) [11]"},
                      CrashCase{"Abort", [] { std::abort(); }, SIGABRT, "signal: SIGABRT (aborted) [6]"},
                      CrashCase{"UncaughtException", ThrowFromNoexcept, SIGABRT,
                                "uncaught exception: the board ran out of tiles"}),
    [](const ::testing::TestParamInfo<CrashCase>& test) { return std::string(test.param.name); });

TEST(LocalCrashReporterStartTest, AStartWithoutReportsLogsNoneWaiting) {
    TempFolder folder;
    Application::SetPersistentDataPath(folder.path().string());
    CapturingLogSink log;
    LocalCrashReporter().InitCrashReport("0a1b2c3d4e");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "CrashReporter: initialised for app id '0a1b2c3d4e'"));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "waiting"));
    Application::SetPersistentDataPath("");
}

}  // namespace
