/*
 * Fills the statistics pop-up from one loaded record and lets the player clear it. Redisplay reads
 * the record afresh each time, so calling it again after a reset is enough to show the cleared
 * values. Durations pass through two formatters: one for best times, one for the total play time.
 */
#include "screens/StatsUI.h"

#include "config/Config.h"
#include "config/Strings.h"
#include "progress/StatsModel.h"
#include "screens/ConfirmDialogUI.h"

#include <fmt/format.h>

#include <map>

namespace {

constexpr int SECONDS_PER_HOUR = 3600;

// A size with no entry has no winning time yet and shows "--", so it cannot be mistaken for a time
// of 0:00.
std::string BestOf(const std::map<std::string, int>& best, const std::string& size) {
    const auto found = best.find(size);
    return found == best.end() ? StatsUI::NO_TIME : StatsUI::MinutesAndSeconds(found->second);
}

}  // namespace

std::shared_ptr<StatsUI> StatsUI::Create() {
    auto form = std::make_shared<StatsUI>();
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->Redisplay();
    return form;
}

// Minutes are not carried into hours: 3725 seconds gives "62:05".
std::string StatsUI::MinutesAndSeconds(int seconds) { return fmt::format("{}:{:02}", seconds / 60, seconds % 60); }

std::string StatsUI::PlayTime(int seconds) {
    // 3599 seconds still falls here and gives 59 and "59"; 3600 goes to the hours form as 1 and
    // "00". The second part is padded before it is passed, so the translated text needs no number
    // format of its own.
    if (seconds < SECONDS_PER_HOUR) return Strings::Format("stats.minutes_seconds", seconds / 60, fmt::format("{:02}", seconds % 60));
    // The operators run left to right: for 7500 seconds, 7500 % 3600 = 300, then 300 / 60 = 5,
    // giving 2 and "05". Leftover seconds are dropped.
    return Strings::Format("stats.hours_minutes", seconds / SECONDS_PER_HOUR, fmt::format("{:02}", seconds % SECONDS_PER_HOUR / 60));
}

void StatsUI::Redisplay() {
    CreateAndAttachRoot(VIEW);
    if (!root) return;
    AddBtnListener("CloseBtn", WeakCall(&StatsUI::Close));
    AddBtnListener("ResetBtn", WeakCall(&StatsUI::OnClickReset));

    const PlayerStats stats = StatsModel::Load();
    SetText("Played/Value", std::to_string(stats.played));
    SetText("Won/Value", std::to_string(stats.won));
    SetText("Lost/Value", std::to_string(stats.lost));
    SetTextId("WinRate/Value", "stats.percent", {std::to_string(StatsModel::WinRate(stats))});
    SetText("Streak/Value", std::to_string(stats.currentStreak));
    SetText("BestStreak/Value", std::to_string(stats.bestStreak));
    SetText("Pairs/Value", std::to_string(stats.pairsRemoved));
    SetText("PlayTime/Value", PlayTime(stats.playSeconds));

    for (size_t k = 0; k < std::size(SIZE_IDS); ++k) {
        const LevelSize board = Config::Instance()->GetLevelSizeConfigById(SIZE_IDS[k]);
        // This name is the lookup key into both best-time maps, so it must come from SizeName; the
        // text shown to the player is built separately below.
        const std::string size = StatsModel::SizeName(board.row, board.col);
        // The view's rows count from 1: the first size id fills "Best/Size1/".
        const std::string rowPath = fmt::format("Best/Size{}/", k + 1);
        SetText(rowPath + "Name", fmt::format("{} \u00D7 {}", board.row, board.col));
        SetText(rowPath + "Timed", BestOf(stats.bestTimed, size));
        SetText(rowPath + "Relaxed", BestOf(stats.bestRelaxed, size));
    }
}

void StatsUI::OnClickReset() {
    ConfirmDialogUI::Create()
        ->SetTitle(Strings::Get("stats.reset_title"))
        ->SetContent(Strings::Get("stats.reset_question"))
        ->SetCallBack([weak = WeakSelf<StatsUI>()](bool confirmed) {
            if (!confirmed) return;
            StatsModel::Reset();
            // The reset happens even if this form has gone while the dialog was open; only the
            // redraw needs the form and its view.
            if (std::shared_ptr<StatsUI> self = weak.lock(); self && self->root) self->Redisplay();
        });
}
