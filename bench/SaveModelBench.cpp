// Writing the player record: every landed star and every board change stores the whole
// record, so this runs on the game's hot path. BM_ForceStorageSave is the full write of a
// record holding a 12 x 8 board (serialise, store, flush to a file in a temporary data
// folder); the other two split it into its parts so that a slow figure can be traced.
#include "platform/engine/Log.h"
#include "platform/json/JsonMapper.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/SaveModel.h"
#include "util/ViewUtils.h"

#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int BOARD_ROWS = 12;
constexpr int BOARD_COLUMNS = 8;

// A returning player's record in the middle of a level on a 12 x 8 board, ring included.
Save RecordWithBoard() {
    Save record;
    record.name = ViewUtils::GenerateUUID();
    record.level = 37;
    record.gold = 4210;
    record.galleryIds = {1, 2, 3, 5, 8};
    record.currentGalleryIds = {1, 3, 8};
    record.currentLevel.level = 37;
    record.currentLevel.galleryId = 3;
    record.currentLevel.levelRemainTime = 95;
    for (int x = 0; x < BOARD_ROWS + 2; ++x) {
        for (int y = 0; y < BOARD_COLUMNS + 2; ++y) {
            bool ring = x == 0 || y == 0 || x == BOARD_ROWS + 1 || y == BOARD_COLUMNS + 1;
            record.currentLevel.itemTypeList.push_back(ring ? -1 : 1 + (x * 7 + y * 3) % 12);
        }
    }
    return record;
}

// Runs `body` once per iteration against a store in `filePath` (memory only when empty),
// with the record in memory. Each iteration changes the record, since the store skips
// writing a value that did not change.
template <typename Body>
void RunOnRecord(benchmark::State& state, const std::filesystem::path& filePath, Body body) {
    Log::SetConsoleMuted(true);
    auto store = filePath.empty() ? std::make_unique<PrefsStore>() : std::make_unique<PrefsStore>(filePath);
    PlayerPrefs::Use(store.get());
    SaveModel::player = RecordWithBoard();
    // As after DeSerialize: the record in memory is the one to store.
    SaveModel::loaded = true;
    int star = 0;
    for (auto _ : state) {
        SaveModel::player->currentLevel.star = ++star;
        body();
    }
    SaveModel::player.reset();
    SaveModel::loaded = false;
    PlayerPrefs::Use(nullptr);
    Log::SetConsoleMuted(false);
}

void BM_ForceStorageSave(benchmark::State& state) {
    TempFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot create a temporary data folder");
        return;
    }
    RunOnRecord(state, folder.path() / PrefsStore::FILE_NAME, [] { SaveModel::ForceStorageSave(); });
}
BENCHMARK(BM_ForceStorageSave)->Unit(benchmark::kMicrosecond);

// The same write into a store without a file: serialising and storing, no disk.
void BM_ForceStorageSaveWithoutDisk(benchmark::State& state) {
    RunOnRecord(state, {}, [] { SaveModel::ForceStorageSave(); });
}
BENCHMARK(BM_ForceStorageSaveWithoutDisk)->Unit(benchmark::kMicrosecond);

// Serialising the record alone.
void BM_SaveRecordToJson(benchmark::State& state) {
    RunOnRecord(state, {}, [] { benchmark::DoNotOptimize(JsonMapper::ToText(*SaveModel::player)); });
}
BENCHMARK(BM_SaveRecordToJson)->Unit(benchmark::kMicrosecond);

} // namespace
