// Peak resident memory of a headless run of the real executable through 20 and 50 levels
// played by autoplay on a fresh data folder, read from the child's resource usage when it
// ends (ru_maxrss). The run draws its frames with the offscreen renderer (it ends with a
// screenshot), so the pictures' copies in the renderer count. Target: 100 MB, flat from 20
// levels to 50.
#include "BenchProcess.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

void BM_PeakMemoryOfAutoplayDrawn(benchmark::State& state) {
    const auto levels = static_cast<int>(state.range(0));
    TempFolder scratch;
    const std::string logFile = (scratch.path() / "game.log").string();
    long peakKilobytes = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        BenchProcess game({QUORVANE_EXECUTABLE, "--autoplay", std::to_string(levels), "--headless", "--fps", "10",
                           "--seed", "1", "--data-dir", (scratch.path() / "data").string(), "--screenshot",
                           (scratch.path() / "last.png").string()},
                          {}, logFile);
        game.CloseInput();
        const BenchProcess::Ending ending = game.Wait();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (!WIFEXITED(ending.status) || WEXITSTATUS(ending.status) != 0) {
            state.SkipWithError(("autoplay did not finish its levels; see " + logFile).c_str());
            return;
        }
        peakKilobytes = ending.usage.ru_maxrss;
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
    state.counters["target_MB"] = 100;
}

}  // namespace

BENCHMARK(BM_PeakMemoryOfAutoplayDrawn)->Arg(20)->Arg(50)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
