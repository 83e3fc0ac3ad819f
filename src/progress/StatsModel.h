// StatsModel: the player's statistics (PlayerStats) under the preference key "PlayerStats",
// changed once per level result. A result is put in the store unflushed, so that the write
// of the player record that goes with it (the level raised on a win) carries both at once;
// a reset is flushed at once.
#pragma once

#include "progress/PlayerStats.h"

#include <optional>
#include <string>

class StatsModel {
public:
    static constexpr const char* STATS_KEY = "PlayerStats";

    // What the win form shows about the win just counted.
    struct Win {
        bool relaxed = false;
        int seconds = 0;
        bool newBest = false;
    };
    // The last win counted, until the game state is reset.
    static inline std::optional<Win> lastWin;

    // The stored statistics; zeros when none are stored or the stored text is unreadable.
    static PlayerStats Load();
    // "6x4" for a board of 6 rows and 4 columns.
    static std::string SizeName(int row, int col);
    // Counts a win of `seconds` on a board of `size` and remembers it in lastWin; true when
    // the time beats the best of that size and mode (the first win of a size does).
    static bool RecordWin(const std::string& size, bool relaxed, int seconds, int pairs, int playSeconds);
    static void RecordLoss(int pairs, int playSeconds);
    // Back to zeros.
    static void Reset();
    // Whole per cent of played levels won; 0 before any.
    static int WinRate(const PlayerStats& stats);

private:
    static void Store(const PlayerStats& stats, bool flush);
};
