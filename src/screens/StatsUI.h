// StatsUI: the statistics pop-up, opened from the main menu and the settings: levels played,
// won and lost, the win rate, the current and best winning streaks, the pairs removed, the
// play time, and the best winning time of each board size, timed and relaxed apart. "Reset
// statistics" asks in the confirm dialog before it clears them.
#pragma once

#include "ui/UIBase.h"

#include <memory>
#include <string>

class StatsUI : public UIBase {
public:
    static constexpr const char* VIEW = "StatsUI";
    static constexpr const char* NO_TIME = "--";
    // The board sizes of the best-time table, by the level table's size ids.
    static constexpr const char* SIZE_IDS[] = {"1", "2", "3", "4"};

    static std::shared_ptr<StatsUI> Create();
    void Redisplay() override;

    // "1:05" for 65 seconds.
    static std::string MinutesAndSeconds(int seconds);
    // "42m 05s" below an hour, "3h 07m" from one hour on.
    static std::string PlayTime(int seconds);

private:
    void OnClickReset();
};
