// Frames drawn per second while nothing is touched, in a headless run of the real
// executable stepping 60 frames a second: on the main menu, where nothing changes (target 0),
// and on level 19 with its clock running after one pair was taken (the clock's label changes
// once a second: target 1). A frame in which nothing visible changed is stepped but not drawn.
#include "BenchProcess.h"
#include "app/ShownBoard.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double SETTLE_SECONDS = 3.0;
constexpr double MEASURED_SECONDS = 10.0;

struct IdleGame {
    TempFolder scratch;
    std::optional<BenchProcess> game;

    explicit IdleGame(const std::vector<std::string>& options) {
        const fs::path data = scratch.path() / "data";
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << "{\"GDPRConsent\": 1}\n";
        std::vector<std::string> arguments{QUORVANE_EXECUTABLE, "--headless", "--automation", "--offline",
                                           "--fps", "60", "--data-dir", data.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        game.emplace(arguments, std::vector<std::string>{}, (scratch.path() / "game.log").string());
    }

    // Frames drawn since the start after `seconds` more; -1 when the game stopped answering.
    long long DrawnAfter(double seconds) {
        const nlohmann::json answer = game->Ask({{"cmd", "tick"}, {"seconds", seconds}});
        return answer.is_discarded() ? -1 : answer.value("drawn", -1LL);
    }

    bool Shows(const std::string& path) {
        return game->Ask({{"cmd", "find"}, {"path", path}}).value("activeInHierarchy", false);
    }
};

void Measure(benchmark::State& state, IdleGame& idle, double target) {
    double perSecond = -1.0;
    for (auto _ : state) {
        const long long before = idle.DrawnAfter(SETTLE_SECONDS);
        const long long after = idle.DrawnAfter(MEASURED_SECONDS);
        if (before < 0 || after < 0) {
            state.SkipWithError("the game stopped answering");
            return;
        }
        perSecond = static_cast<double>(after - before) / MEASURED_SECONDS;
    }
    state.counters["drawn_per_idle_s"] = perSecond;
    state.counters["stepped_per_s"] = 60;
    state.counters["target_drawn_per_s"] = target;
}

void BM_IdleFramesDrawnOnTheMainMenu(benchmark::State& state) {
    IdleGame idle({});
    for (int second = 0; second < 30 && !idle.Shows("UICanvas/Normal/MainUI/PlayBtn"); ++second) idle.DrawnAfter(1.0);
    if (!idle.Shows("UICanvas/Normal/MainUI/PlayBtn")) {
        state.SkipWithError("the main menu did not open");
        return;
    }
    Measure(state, idle, 0);
}

void BM_IdleFramesDrawnOnLevel19WithItsClockRunning(benchmark::State& state) {
    IdleGame idle({"--play-level", "19"});
    idle.DrawnAfter(1.0);
    const auto pair = ShownBoard(idle.game->Ask({{"cmd", "tree"}, {"detail", true}})).LinkablePair();
    if (!pair) {
        state.SkipWithError("level 19 shows no linkable pair");
        return;
    }
    // The first removal starts the clock.
    for (const ShownTile& tile : {pair->first, pair->second}) idle.game->Ask({{"cmd", "tap"}, {"x", tile.x}, {"y", tile.y}});
    Measure(state, idle, 1);
}

}  // namespace

BENCHMARK(BM_IdleFramesDrawnOnTheMainMenu)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleFramesDrawnOnLevel19WithItsClockRunning)->Unit(benchmark::kSecond)->Iterations(1);
