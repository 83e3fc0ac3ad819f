/*
 * Counts level results by loading the stored statistics, changing them and storing them again, so
 * no totals are held in memory between calls. Only the last win stays in memory. Results are left
 * unflushed, so they depend on a later write to reach the disk.
 */
#include "progress/StatsModel.h"

#include "platform/engine/Log.h"
#include "platform/json/JsonMapper.h"
#include "platform/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>

PlayerStats StatsModel::Load() {
    const std::string text = PlayerPrefs::GetString(STATS_KEY);
    if (text.empty()) return {};
    JsonResult<PlayerStats> mapped = JsonMapper::FromText<PlayerStats>(text);
    if (mapped.Ok()) return mapped.value;
    Log::Warning(fmt::format("StatsModel: the text under \"{}\" is not a statistics record ({}); counting from zero",
                             STATS_KEY, mapped.error));
    return {};
}

std::string StatsModel::SizeName(int row, int col) { return fmt::format("{}x{}", row, col); }

bool StatsModel::RecordWin(const std::string& size, bool relaxed, int seconds, int pairs, int playSeconds) {
    PlayerStats stats = Load();
    stats.played += 1;
    stats.won += 1;
    stats.currentStreak += 1;
    stats.bestStreak = std::max(stats.bestStreak, stats.currentStreak);
    stats.pairsRemoved += pairs;
    stats.playSeconds += playSeconds;
    // Relaxed and timed wins keep separate best times for the same board size.
    std::map<std::string, int>& best = relaxed ? stats.bestRelaxed : stats.bestTimed;
    const auto known = best.find(size);
    // Only a strictly lower time counts: with a best of 80, another 80 changes nothing and 79
    // replaces it.
    const bool newBest = known == best.end() || seconds < known->second;
    if (newBest) best[size] = seconds;
    Store(stats, false);
    lastWin = Win{relaxed, seconds, newBest};
    return newBest;
}

void StatsModel::RecordLoss(int pairs, int playSeconds) {
    PlayerStats stats = Load();
    stats.played += 1;
    stats.lost += 1;
    // A loss ends the running streak, while bestStreak keeps its value.
    stats.currentStreak = 0;
    stats.pairsRemoved += pairs;
    stats.playSeconds += playSeconds;
    Store(stats, false);
}

void StatsModel::Reset() { Store(PlayerStats{}, true); }

int StatsModel::WinRate(const PlayerStats& stats) {
    // Integer division rounds down, so 2 wins in 3 levels give 66. The test avoids dividing by
    // zero.
    return stats.played > 0 ? stats.won * 100 / stats.played : 0;
}

void StatsModel::Store(const PlayerStats& stats, bool flush) {
    PlayerPrefs::SetString(STATS_KEY, JsonMapper::ToText(stats));
    if (flush) PlayerPrefs::Save();
}
