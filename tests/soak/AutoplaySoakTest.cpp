// The soak: the game plays itself for QUORVANE_SOAK_LEVELS level results at ten frames a
// second of game time, and what it holds (forms, nodes, components, routines, tweens,
// resident memory) stays flat after the first levels, with nothing in its log that a
// player's ordinary play would not write.
#include "support/AutoplayRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

constexpr long long LEVELS = QUORVANE_SOAK_LEVELS;
constexpr long long LEVELS_PER_LINE = 100;

// Every save of the player record is synced to its disk, and a thousand levels make tens of
// thousands of saves: the soak keeps its player in memory (/dev/shm) where the machine has
// it, so that it measures the game and not the disk.
std::filesystem::path FastestScratchParent() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const bool inMemory = std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0;
    return inMemory ? memory : std::filesystem::temp_directory_path();
}

// How far a later hundred may rise above the first two before it counts as growth.
struct Counter {
    const char* name;
    long long extra;    // units
    double fraction;    // of the first two hundreds' highest
};
constexpr Counter COUNTERS[] = {
    {"forms", 0, 0.0},       {"nodes", 0, 0.10},  {"components", 0, 0.10},
    {"routines", 5, 0.0},    {"tweens", 10, 0.0}, {"rss_kb", 0, 0.10},
};

TEST(AutoplaySoakTest, ManyLevelsKeepFormsNodesRoutinesTweensAndMemoryFlatWithAQuietLog) {
    static_assert(LEVELS >= 3 * LEVELS_PER_LINE, "the first two hundreds are the measure of the later ones");
    TempFolder data(FastestScratchParent());
    TempFolder output;
    AutoplayRun run(data.path(), output.path());
    ASSERT_EQ(run.Play(LEVELS, "--seed 20270102 --fps 10"), 0) << run.Output().substr(0, 4000) << run.Log().substr(0, 4000);
    ASSERT_EQ(run.Lines("level").size(), static_cast<size_t>(LEVELS));
    const auto summary = run.Lines("summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].at("result"), "ok");

    const auto hundreds = run.Lines("stats");
    ASSERT_EQ(hundreds.size(), static_cast<size_t>(LEVELS / LEVELS_PER_LINE));
    for (const auto& line : hundreds) {
        std::cout << "levels " << line.at("levels");
        for (const Counter& counter : COUNTERS) std::cout << ' ' << counter.name << '=' << line.at(counter.name);
        std::cout << '\n';
    }
    for (const Counter& counter : COUNTERS) {
        auto value = [&](size_t hundred) { return std::stoll(hundreds[hundred].at(counter.name)); };
        const long long first = std::max(value(0), value(1));
        const long long bound = first + counter.extra + static_cast<long long>(counter.fraction * static_cast<double>(first));
        for (size_t k = 2; k < hundreds.size(); ++k) {
            EXPECT_LE(value(k), bound) << counter.name << " grew by levels " << hundreds[k].at("levels") << " from "
                                       << first << " in the first two hundred";
        }
    }

    std::istringstream log(run.Log());
    for (std::string line; std::getline(log, line);) {
        if (!line.starts_with("[warning]") && !line.starts_with("[error]") && !line.starts_with("[exception]")) continue;
        ADD_FAILURE() << "a player's ordinary play writes no such line: " << line;
    }
}

}  // namespace
