// CPU of the game's own window while nothing is touched: the executable opens its window on
// a virtual display (Xvfb), waits on the main menu, and the CPU it spends in the next
// seconds is read from /proc. Target: at most 1 % of one core. Skipped where Xvfb is missing.
#include "BenchProcess.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* XVFB = "/usr/bin/Xvfb";
constexpr auto SETTLE = std::chrono::seconds(6);  // the loading screen's wait, the menu opening
constexpr auto MEASURED = std::chrono::seconds(10);

// User and system seconds the process has used, from /proc/<pid>/stat; -1 when it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t afterName = text.rfind(')');
    if (afterName == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    long long user = 0;
    long long system = 0;
    // Fields 3 to 13 come before utime (14) and stime (15).
    for (int k = 3; k <= 13; ++k) fields >> field;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void BM_IdleWindowCpuOnTheMainMenu(benchmark::State& state) {
    if (::access(XVFB, X_OK) != 0) {
        state.SkipWithError("no virtual display (Xvfb) on this machine; the headless idle figures stand in");
        return;
    }
    TempFolder scratch;
    const std::string display = ":" + std::to_string(50 + ::getpid() % 200);
    BenchProcess screen({XVFB, display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                        (scratch.path() / "xvfb.log").string());
    const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int wait = 0; wait < 50 && !fs::exists(socket); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"GDPRConsent\": 1}\n";
    double percent = -1.0;
    for (auto _ : state) {
        BenchProcess game({QUORVANE_EXECUTABLE, "--offline", "--data-dir", data.string()},
                          {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"}, (scratch.path() / "game.log").string());
        std::this_thread::sleep_for(SETTLE);
        const double before = CpuSeconds(game.pid());
        const auto started = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(MEASURED);
        const double after = CpuSeconds(game.pid());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        game.Signal(SIGTERM);
        game.Wait();
        if (before < 0.0 || after < 0.0) {
            state.SkipWithError("the window did not stay open; see its log");
            return;
        }
        percent = (after - before) / seconds * 100.0;
        state.SetIterationTime(seconds);
    }
    screen.Signal(SIGTERM);
    state.counters["cpu_percent_of_a_core"] = percent;
    state.counters["target_percent"] = 1;
}

}  // namespace

BENCHMARK(BM_IdleWindowCpuOnTheMainMenu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
