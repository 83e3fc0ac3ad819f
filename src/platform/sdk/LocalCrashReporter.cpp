/*
 * Turns a fatal signal or an uncaught exception into a text file. EnableExceptionHandler does the
 * work that needs allocation up front: it makes the folder, copies folder and app id into static
 * buffers and installs the handlers. At a crash, OnFatalSignal or OnTerminate passes a description
 * to WriteReport, which builds its text in fixed stack buffers, and the process then dies.
 * InitCrashReport has to run first, because the app id is copied when the handlers are enabled.
 */
#include "platform/sdk/LocalCrashReporter.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/prefs/AtomicFileStorage.h"

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <system_error>

// A browser's wasm has no signals (a fault stops the page's module) and cannot walk its
// own stack: there only uncaught exceptions are reported, without a backtrace.
#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#define QUORVANE_NATIVE_CRASHES 1
#endif

#include <fcntl.h>
#include <unistd.h>

namespace {

// Everything the handlers need, prepared before any crash: a handler may not allocate.
constexpr size_t PATH_CAPACITY = 4096;
constexpr size_t TEXT_CAPACITY = 256;

char reportFolder[PATH_CAPACITY];
char appIdText[TEXT_CAPACITY];
// Shared by the signal and the exception path and never reset, so a process writes at most one
// report.
volatile sig_atomic_t reporting = 0;

// Adds text at `length` and moves it forward, so calls can be chained. Text that does not fit is
// cut, with one byte kept for the terminator: a 256-byte buffer holds 255 characters.
void Append(char* buffer, size_t capacity, size_t& length, const char* text) {
    while (*text && length + 1 < capacity) buffer[length++] = *text++;
    buffer[length] = '\0';
}

void AppendNumber(char* buffer, size_t capacity, size_t& length, long long value) {
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Subtracting in unsigned arithmetic gives the magnitude even of the smallest long long, whose
    // plain negation would overflow.
    unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    // Digits come out lowest first and are copied back in reverse: 407 is stored as 7, 0, 4. The
    // body runs at least once, so zero prints as "0".
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest && count < 23);
    if (negative) Append(buffer, capacity, length, "-");
    while (count > 0 && length + 1 < capacity) buffer[length++] = digits[--count];
    buffer[length] = '\0';
}

// One write may take only part of the text, so the loop goes on from where it stopped; an error or
// a zero count drops the rest.
void WriteAll(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = write(fd, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

// Writes one report; `what` is the signal's or the exception's description. Safe in a
// signal handler.
void WriteReport(const char* kind, const char* what, int signal) {
    char path[PATH_CAPACITY];
    size_t length = 0;
    Append(path, sizeof path, length, reportFolder);
    // The name is made of seconds since the epoch and the process id, as in
    // crash-1700000000-42.txt, which keeps processes crashing in the same second apart.
    Append(path, sizeof path, length, "/crash-");
    AppendNumber(path, sizeof path, length, static_cast<long long>(time(nullptr)));
    Append(path, sizeof path, length, "-");
    AppendNumber(path, sizeof path, length, static_cast<long long>(getpid()));
    Append(path, sizeof path, length, ".txt");
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // Holds the app id and the exception text, each at most 255 characters, together with the
    // fixed labels.
    char header[TEXT_CAPACITY * 3];
    size_t used = 0;
    Append(header, sizeof header, used, "Quorvane crash report\napp id: ");
    Append(header, sizeof header, used, appIdText);
    Append(header, sizeof header, used, "\n");
    Append(header, sizeof header, used, kind);
    Append(header, sizeof header, used, ": ");
    Append(header, sizeof header, used, what);
    // Exceptions pass 0, which leaves out the bracketed number.
    if (signal) {
        Append(header, sizeof header, used, " [");
        AppendNumber(header, sizeof header, used, signal);
        Append(header, sizeof header, used, "]");
    }
    Append(header, sizeof header, used, "\nbacktrace:\n");
    // The cause goes to the file before the stack is walked, so a fault during the walk still
    // leaves it there.
    WriteAll(fd, header);
#ifdef QUORVANE_NATIVE_CRASHES
    constexpr int MAX_FRAMES = 64;
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    // Writes straight to the descriptor, whereas backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames, count, fd);
#else
    WriteAll(fd, "(not available on this platform)\n");
#endif
    WriteAll(fd, "end of report\n");
    close(fd);
}

void OnTerminate() {
    // This text stays when the thrown object is not a std::exception, for example an int.
    char what[TEXT_CAPACITY] = "unknown exception";
    if (std::exception_ptr current = std::current_exception()) {
        // Rethrowing is how the type and message of the current exception are reached; both
        // catches keep it inside this function.
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            size_t length = 0;
            what[0] = '\0';
            Append(what, sizeof what, length, error.what());
        } catch (...) {
        }
    } else {
        std::strcpy(what, "terminate called without an active exception");
    }
    if (!reporting) {
        reporting = 1;
        WriteReport("uncaught exception", what, 0);
        AtomicFileStorage::SyncAfterFault();
    }
    // With the default action back in place, abort ends the process without entering
    // OnFatalSignal.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

#ifdef QUORVANE_NATIVE_CRASHES
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// A stack overflow leaves no room on the normal stack for a handler. This one must hold
// WriteReport's frame, including a 4096-byte path, a 768-byte header and 64 frame pointers.
char alternateStack[64 * 1024];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGABRT: return "SIGABRT (aborted)";
        default: return "fatal signal";
    }
}

void OnFatalSignal(int signal) {
    // A second fault while reporting (or the abort of the exception path) only ends the process.
    if (!reporting) {
        reporting = 1;
        WriteReport("signal", SignalName(signal), signal);
        // The process is lost, but what it wrote since the last sync need not be.
        AtomicFileStorage::SyncAfterFault();
    }
    // The handler was installed to run once: the signal raised again takes its default course.
    raise(signal);
}

void InstallSignalHandlers() {
    // The first backtrace loads what it needs; a handler must not be the first.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK moves the handler to the alternate stack. SA_RESETHAND restores the default
    // action on entry; the signal raised inside the handler stays blocked until it returns, then
    // ends the process.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int signal : FATAL_SIGNALS) sigaction(signal, &action, nullptr);
}
#endif

// Cuts text longer than the buffer and always terminates it, as Append relies on finding the end.
void CopyInto(char* buffer, size_t capacity, const std::string& text) {
    const size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace

std::filesystem::path LocalCrashReporter::ReportFolder() {
    return std::filesystem::path(Application::persistentDataPath()) / FOLDER;
}

std::vector<std::filesystem::path> LocalCrashReporter::WaitingReports() {
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    // If the folder does not exist, the error overload yields an empty range, so the result is an
    // empty list.
    for (const auto& entry : std::filesystem::directory_iterator(ReportFolder(), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") reports.push_back(entry.path());
    }
    // Names start with the time in seconds, so with equally long numbers path order is time order
    // and back() is the latest.
    std::sort(reports.begin(), reports.end());
    return reports;
}

void LocalCrashReporter::InitCrashReport(const std::string& appId) {
    appId_ = appId;
    Log::Info(fmt::format("CrashReporter: initialised for app id '{}'", appId));
    const std::vector<std::filesystem::path> waiting = WaitingReports();
    if (!waiting.empty()) {
        Log::Warning(fmt::format("CrashReporter: {} crash report(s) from an earlier run waiting in {}; the latest is {}",
                                 waiting.size(), ReportFolder().string(), waiting.back().filename().string()));
    }
}

void LocalCrashReporter::EnableExceptionHandler() {
    const std::filesystem::path folder = ReportFolder();
    std::error_code error;
    // Made now because WriteReport only opens a file and creates no folders. On failure no handler
    // is installed.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error(fmt::format("CrashReporter: cannot make {}: {}; crashes go unreported", folder.string(), error.message()));
        return;
    }
    // The buffers are filled before the handlers go in, so a crash right after installation
    // already finds its folder and app id. A later InitCrashReport does not change them until this
    // runs again.
    CopyInto(reportFolder, sizeof reportFolder, folder.string());
    CopyInto(appIdText, sizeof appIdText, appId_);
#ifdef QUORVANE_NATIVE_CRASHES
    InstallSignalHandlers();
#endif
    std::set_terminate(OnTerminate);
    Log::Info("CrashReporter: exception handler enabled; reports go to " + folder.string());
}
