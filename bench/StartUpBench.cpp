// Start-up of the real executable: the wall time from starting the process to the main menu
// taking a tap on Play, as a returning player (consent given, a record stored) starts it.
// The loading screen's configured wait (its template's "loadDelay") is taken out by running
// with a copy of that template whose delay is 0, put first among the resource folders; the
// figure is everything else: process start, resources, configuration, record, scene
// change, and the frames drawn until Play is hit. The run is offline so that no app-open
// advertisement stands over the menu. Target: 130 ms.
#include "BenchProcess.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string PLAY_BUTTON = "UICanvas/Normal/MainUI/PlayBtn";
const fs::path LOADING_TEMPLATE = "Prefabs/Scenes/Loading.prefab.json";

// The Loadingsplash component of the loading scene's template.
nlohmann::json* LoadingComponent(nlohmann::json& node) {
    if (node.contains("components")) {
        for (nlohmann::json& component : node["components"]) {
            if (component.value("type", "") == "Loadingsplash") return &component;
        }
    }
    if (node.contains("children")) {
        for (nlohmann::json& child : node["children"]) {
            if (nlohmann::json* found = LoadingComponent(child)) return found;
        }
    }
    return nullptr;
}

// Writes the loading template with no wait below `folder`; the configured wait in seconds,
// or -1 when the template has none to take out.
int WriteTemplateWithoutDelay(const fs::path& folder) {
    std::ifstream packaged(fs::path(QUORVANE_RESOURCES) / LOADING_TEMPLATE);
    nlohmann::json view = nlohmann::json::parse(packaged, nullptr, false);
    nlohmann::json* loading = view.is_discarded() ? nullptr : LoadingComponent(view);
    if (!loading || !loading->contains("loadDelay")) return -1;
    const int configured = (*loading)["loadDelay"].get<int>();
    (*loading)["loadDelay"] = 0;
    fs::create_directories((folder / LOADING_TEMPLATE).parent_path());
    std::ofstream(folder / LOADING_TEMPLATE) << view.dump(2);
    return configured;
}

// Starts the game and drives it a frame at a time until a press on Play reaches Play: the
// seconds from the start to then, or none when the session ended first. The game's quit
// afterwards is not counted.
std::optional<double> StartUntilPlayTakesATap(const fs::path& data, const fs::path& overrides, const fs::path& logFile) {
    const auto started = std::chrono::steady_clock::now();
    BenchProcess game({QUORVANE_EXECUTABLE, "--headless", "--automation", "--offline", "--data-dir", data.string()},
                      {"QUORVANE_RESOURCE_DIRS=" + overrides.string() + ":" + QUORVANE_RESOURCES + ":" +
                       QUORVANE_BUILD_RESOURCES},
                      logFile.string());
    if (!game.Started()) return std::nullopt;
    for (;;) {
        const nlohmann::json pressed = game.Ask({{"cmd", "press"}, {"path", PLAY_BUTTON}});
        if (pressed.is_discarded()) return std::nullopt;
        if (pressed.value("ok", false)) {
            const std::string hit = pressed["hit"].is_string() ? pressed["hit"].get<std::string>() : "";
            if (hit == PLAY_BUTTON || hit.rfind(PLAY_BUTTON + "/", 0) == 0) {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            }
            game.Ask({{"cmd", "release"}, {"path", PLAY_BUTTON}});
        }
        if (game.Ask({{"cmd", "tick"}}).is_discarded()) return std::nullopt;
    }
}

void BM_StartUpToMainMenu(benchmark::State& state) {
    TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path overrides = scratch.path() / "resources";
    const fs::path logFile = scratch.path() / "game.log";
    const int configuredDelay = WriteTemplateWithoutDelay(overrides);
    if (configuredDelay < 0) {
        state.SkipWithError("the loading template has no loadDelay to take out");
        return;
    }
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"GDPRConsent\": 1}\n";
    // The first start creates the record; every measured one finds it.
    if (!StartUntilPlayTakesATap(data, overrides, logFile)) {
        state.SkipWithError(("the game did not reach the main menu; see " + logFile.string()).c_str());
        return;
    }
    for (auto _ : state) {
        const std::optional<double> seconds = StartUntilPlayTakesATap(data, overrides, logFile);
        if (!seconds) {
            state.SkipWithError("the game did not reach the main menu");
            return;
        }
        state.SetIterationTime(*seconds);
    }
    state.counters["loading_delay_taken_out_s"] = configuredDelay;
    state.counters["target_ms"] = 130;
}

}  // namespace

BENCHMARK(BM_StartUpToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
