// Whole-record writes and disk syncs of the preference store while autoplay plays one level
// of 12 x 10 tiles (level 19) in the real executable, counted from the marks its store puts
// on a descriptor around every write and after every sync (MarkedStorage). Writes follow
// every change of the record; syncs come at the checkpoints and at most every few seconds
// between them. Target: at most 10 syncs for a won level.
#include "BenchProcess.h"
#include "support/TempFolder.h"

#include "platform/prefs/MarkedStorage.h"
#include "platform/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int LEVEL = 19;

// A returning player on the level, past both tutorials, as the store's file holds it.
void WriteReturningPlayer(const std::filesystem::path& dataFolder) {
    const nlohmann::json record = {{"name", "bench"}, {"level", LEVEL}, {"guide", true}, {"bobmGuide", true}};
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / PrefsStore::FILE_NAME) << nlohmann::json{{"USER_SAVE", record.dump()}}.dump();
}

// The level the stored record has reached.
int StoredLevel(const std::filesystem::path& dataFolder) {
    const PrefsStore store(dataFolder / PrefsStore::FILE_NAME);
    const nlohmann::json record = nlohmann::json::parse(store.GetString("USER_SAVE"), nullptr, false);
    return record.is_object() ? record.value("level", 0) : 0;
}

void BM_WritesAndSyncsOfOneLevel(benchmark::State& state) {
    TempFolder scratch;
    const std::filesystem::path data = scratch.path() / "data";
    const std::filesystem::path marksFile = scratch.path() / "marks";
    const std::string logFile = (scratch.path() / "game.log").string();
    long writes = 0;
    long syncs = 0;
    bool won = false;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        WriteReturningPlayer(data);
        // Left open across the spawn: the game writes its marks straight into the file.
        const int marks = ::open(marksFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto started = std::chrono::steady_clock::now();
        BenchProcess game({QUORVANE_EXECUTABLE, "--autoplay", "1", "--headless", "--fps", "10", "--seed", "1",
                           "--data-dir", data.string()},
                          {std::string(MarkedStorage::FD_VARIABLE) + "=" + std::to_string(marks)}, logFile);
        game.CloseInput();
        const BenchProcess::Ending ending = game.Wait();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        ::close(marks);
        if (!WIFEXITED(ending.status) || WEXITSTATUS(ending.status) != 0) {
            state.SkipWithError(("autoplay did not finish its level; see " + logFile).c_str());
            return;
        }
        std::ifstream read(marksFile);
        const std::string seen((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
        writes = std::count(seen.begin(), seen.end(), MarkedStorage::WRITE_FINISHED);
        syncs = std::count(seen.begin(), seen.end(), MarkedStorage::SYNCED);
        won = StoredLevel(data) == LEVEL + 1;
    }
    state.counters["writes"] = static_cast<double>(writes);
    state.counters["syncs"] = static_cast<double>(syncs);
    state.counters["won"] = won ? 1 : 0;
    state.counters["target_syncs"] = 10;
}

}  // namespace

BENCHMARK(BM_WritesAndSyncsOfOneLevel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
