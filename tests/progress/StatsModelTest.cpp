// The statistics counted per result (streaks, best times by size and mode, a tie that is no
// new best), stored under their own key byte for byte across a restart, a reset, unreadable
// text; and the level's own record: kept for a resumed level, fresh otherwise.
#include "ProgressFixture.h"

#include "progress/LevelPlayModel.h"
#include "progress/StatsModel.h"

#include <gtest/gtest.h>

namespace {

class StatsModelTest : public ProgressFixture {};

TEST_F(StatsModelTest, ResultsCountStreaksAndKeepTheShortestWinOfEachSizeAndModeApart) {
    struct Step {
        bool win;
        const char* size;
        bool relaxed;
        int seconds;
        bool newBest;
    };
    const Step steps[] = {
        {true, "6x4", false, 50, true},   // the first win of a size is a best
        {true, "6x4", false, 50, false},  // a tie is not
        {true, "6x4", true, 70, true},    // relaxed times stand apart
        {false, "", false, 0, false},
        {true, "6x4", false, 41, true},
        {true, "8x6", false, 90, true},
    };
    for (const Step& step : steps) {
        if (step.win) {
            EXPECT_EQ(StatsModel::RecordWin(step.size, step.relaxed, step.seconds, 10, step.seconds + 5), step.newBest)
                << step.size << " " << step.seconds;
        } else {
            StatsModel::RecordLoss(3, 30);
        }
    }
    PlayerPrefs::Save();
    const std::string stored = PlayerPrefs::GetString(StatsModel::STATS_KEY);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString(StatsModel::STATS_KEY), stored) << "byte for byte";
    const PlayerStats stats = StatsModel::Load();
    EXPECT_EQ(stats.played, 6);
    EXPECT_EQ(stats.won, 5);
    EXPECT_EQ(stats.lost, 1);
    EXPECT_EQ(stats.currentStreak, 2);
    EXPECT_EQ(stats.bestStreak, 3);
    EXPECT_EQ(stats.pairsRemoved, 53);
    EXPECT_EQ(stats.playSeconds, 55 + 55 + 75 + 30 + 46 + 95);
    EXPECT_EQ(stats.bestTimed, (std::map<std::string, int>{{"6x4", 41}, {"8x6", 90}}));
    EXPECT_EQ(stats.bestRelaxed, (std::map<std::string, int>{{"6x4", 70}}));
    EXPECT_EQ(StatsModel::WinRate(stats), 83);
    EXPECT_EQ(SaveModel::GetPlayer().level, 1) << "the player record is untouched";

    StatsModel::Reset();
    Restart();
    EXPECT_EQ(StatsModel::Load(), PlayerStats{});
}

TEST_F(StatsModelTest, UnreadableStatisticsCountFromZeroWithAWarning) {
    PlayerPrefs::SetString(StatsModel::STATS_KEY, R"({"played": "many"})");
    EXPECT_EQ(StatsModel::Load(), PlayerStats{});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a statistics record"));
}

TEST_F(StatsModelTest, ALevelKeepsItsRecordOnlyWhenResumedAndAFreshOneTakesTheSwitch) {
    LevelPlayModel::SetRelaxedSwitch(true);
    LevelPlay& first = LevelPlayModel::Begin(4, false);
    EXPECT_TRUE(first.relaxed);
    first.freeUndoUsed = true;
    LevelPlayModel::Store();
    LevelPlayModel::SetRelaxedSwitch(false);
    PlayerPrefs::Save();
    Restart();
    LevelPlayModel::Reset();

    struct Case {
        int level;
        bool resume;
        bool relaxed;
        bool freeUndoUsed;
    };
    // In order: each Begin stores its record, which the next one finds.
    for (const Case c : {Case{4, true, true, true}, Case{5, true, false, false}, Case{4, false, false, false}}) {
        LevelPlayModel::Reset();
        const LevelPlay& play = LevelPlayModel::Begin(c.level, c.resume);
        EXPECT_EQ(play.level, c.level);
        EXPECT_EQ(play.relaxed, c.relaxed) << c.level << " " << c.resume;
        EXPECT_EQ(play.freeUndoUsed, c.freeUndoUsed) << c.level << " " << c.resume;
    }
}

}  // namespace
