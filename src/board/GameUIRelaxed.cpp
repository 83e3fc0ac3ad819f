// GameUI, relaxed mode: the level's mode and what it changes (the clock's label and
// countdown, the bomb's danger, the events' "mode"), the play clock, and the level's
// result counted in the statistics.
#include "board/GameUI.h"

#include "board/Item.h"
#include "board/PlayClock.h"
#include "board/TextTimer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/widgets/Text.h"
#include "progress/LevelPlayModel.h"
#include "progress/StatsModel.h"
#include "services/FBstatistics.h"

#include <cmath>

namespace {

int WholeSeconds(const PlayClock* clock) {
    return clock ? static_cast<int>(std::floor(clock->seconds)) : 0;
}

}  // namespace

void GameUI::SetLevelRelaxed(bool on) {
    if (on == relaxed || win || gameOver) return;
    relaxed = on;
    PlayerPrefs::WriteTogether together;
    if (levelPlay) {
        levelPlay->relaxed = on;
        LevelPlayModel::Store();
    }
    // The countdown is held from here: the seconds it stands at are the ones to resume.
    if (const TextTimer* timer = textTimer.Get(); timer && on) {
        ChangeCurrentLevel([left = static_cast<int>(std::floor(timer->getTime() / 10000.0f))](CurrentLevel& snapshot) {
            snapshot.levelRemainTime = left;
        });
    }
    ApplyMode();
    PlayerPrefs::Save();
}

void GameUI::ApplyClocks() {
    if (PlayClock* clock = playClock.Get()) clock->running = IsTiming;
    TextTimer* timer = textTimer.Get();
    if (!timer) return;
    if (IsTiming && !relaxed) {
        timer->startTiming();
    } else {
        timer->stopTiming();
    }
}

void GameUI::ApplyMode() {
    FBstatistics::levelParameters = relaxed ? FBstatistics::Parameters{{"mode", "relaxed"}} : FBstatistics::Parameters{};
    ApplyClocks();
    if (TextTimer* timer = textTimer.Get()) {
        if (relaxed) {
            if (Text* label = timeText.Get()) label->text = RELAXED_CLOCK_TEXT;
        } else {
            timer->showTime();
        }
    }
    if (Item* bomb = bombItem.Get()) bomb->HoldBomb(relaxed);
}

void GameUI::RecordWin() {
    const int played = WholeSeconds(playClock.Get());
    if (relaxed) useTime = played;
    const int pairs = levelPlay ? levelPlay->pairsRemoved : 0;
    StatsModel::RecordWin(StatsModel::SizeName(row, col), relaxed, useTime, pairs, played);
}

void GameUI::RecordLoss() {
    StatsModel::RecordLoss(levelPlay ? levelPlay->pairsRemoved : 0, WholeSeconds(playClock.Get()));
    PlayerPrefs::Save();
}
