/*
 * Plays the game frame by frame by reading the node tree and pressing at most one node per
 * decision. AfterFrame drives it: it releases the last press, opens or resumes an attempt, records
 * a result form, runs the watchdog, then answers pop-ups and menus before it touches the board.
 * Decisions made when a level opens are kept in the attempt, and both the pop-up answers and the
 * board play read them later. A pair takes two decisions, with the second tile remembered in
 * between. Refused or impossible inputs leave a note of what is awaited, which the watchdog quotes
 * when it ends the run.
 */
#include "app/Autoplay.h"

#include "app/AutoplayBoard.h"
#include "app/EngineCounters.h"
#include "app/NodeReport.h"
#include "board/GameUI.h"
#include "board/Item.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Text.h"
#include "progress/SaveModel.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// Both prefixes end in a slash, so a form or control name is appended directly.
const std::string POP_UPS = "UICanvas/PopUp/";
const std::string GAME_FORM = "UICanvas/Normal/GameUI/";
constexpr int THEME_BUTTONS = 8;
// Indexed by the attempt's tool number, so the order here must match the numbering of that field.
constexpr const char* TOOL_BUTTONS[] = {"HintBtn", "ResetBtn", "ImageBtn"};

}  // namespace

// The engine and the stream are kept by reference and must outlive this object. Every choice draws
// from the one generator, so adding, removing or reordering a draw changes all later choices of
// the same seed.
Autoplay::Autoplay(Engine& engine, long long levels, unsigned seed, std::ostream& out)
    : engine_(engine), levels_(levels), out_(out), random_(seed) {}

// Call it once after each frame, with that frame's length: the sum is the only clock here, so
// pauses and limits count game time. After the final result or a stall it only adds time, and it
// presses nothing more.
void Autoplay::AfterFrame(float frameTime) {
    time_ += frameTime;
    if (finished()) return;
    // A finger rests one frame on what it pressed.
    if (finger_.Release()) return;
    // The attempt must be opened before results are looked for, since a result form is ignored
    // while no attempt is open.
    FollowTheLevel();
    RecordResults();
    if (finished()) return;
    // The watchdog runs before the note is cleared, so a stall message can still name what the
    // last decision was waiting for. It also runs during pauses.
    Watch();
    if (finished() || time_ < pauseUntil_) return;
    waitingFor_.clear();
    if (AnswerPopUps()) return;
    if (std::shared_ptr<GameUI> game = ShownGameForm(); game && !UIManager::HasShowingPopupView()) {
        PlayTheBoard(*game);
    } else {
        Wait("a screen autoplay knows how to answer");
    }
}

// Null when the current normal view is of another type, has no root or is hidden, so callers need
// only one test.
std::shared_ptr<GameUI> Autoplay::ShownGameForm() const {
    auto game = std::dynamic_pointer_cast<GameUI>(UIManager::GetCurrentNormalView());
    return game && game->root && game->root->activeInHierarchy() ? game : nullptr;
}

// --- Levels and their results -------------------------------------------------------------

void Autoplay::FollowTheLevel() {
    // A new opening is recognised by a different form object, not by the level number. Only a weak
    // pointer is kept, so the form is not held alive; once it is gone the comparison fails and the
    // next form counts as new.
    const std::shared_ptr<GameUI> game = ShownGameForm();
    if (!game || game == attemptForm_.lock()) return;
    attemptForm_ = game;
    // The remembered cells belong to the previous form's board and would point at unrelated tiles
    // on this one.
    pending_.due = false;
    // The same level opened again before its result is the attempt resumed (back from the
    // main menu); any other opening is a new attempt with its own plan.
    if (attempt_.open && attempt_.level == game->nowLevel) return;
    attempt_ = Attempt{};
    attempt_.open = true;
    attempt_.level = game->nowLevel;
    attempt_.startedAt = time_;
    resultWritten_ = false;
    // One level in three takes a detour; the kind and when it comes are drawn here.
    static constexpr Detour DETOURS[] = {Detour::PauseAndContinue, Detour::GoHomeAndResume, Detour::BuyTool,
                                         Detour::BuyTool, Detour::LetTimeRunOut, Detour::Undo, Detour::PlayRelaxed};
    // The second draw happens only when the first one hits. BuyTool is listed twice, so it gets
    // two chances in seven.
    if (Chance(3) == 0) attempt_.detour = DETOURS[Chance(static_cast<int>(std::size(DETOURS)))];
    attempt_.detourAtRemoval = 1 + Chance(4);
    attempt_.tool = Chance(static_cast<int>(std::size(TOOL_BUTTONS)));
    attempt_.acceptRevive = Chance(2) == 0;
    attempt_.doubleWinGold = Chance(4) == 0;
    attempt_.watchShortageAd = Chance(3) == 0;
}

namespace {

// Reads the leading number of a text, so "12/30" gives 12. A missing node, a missing text, no
// digits or a value too large for an int all give -1, which then appears in the result line as the
// star count.
int NumberAt(Engine& engine, const std::string& path) {
    const Node* node = NodeReport::Find(engine, path);
    const Text* text = node ? node->GetComponent<Text>() : nullptr;
    if (!text) return -1;
    try {
        return std::stoi(text->text);
    } catch (const std::exception&) {
        return -1;
    }
}

bool Shown(Engine& engine, const std::string& path) {
    const Node* node = NodeReport::Find(engine, path);
    return node && node->activeInHierarchy();
}

// The player's gold as the record in memory holds it; a run stopped before the record was
// loaded has none, and asking the save model for one would make (and store) a new player.
std::string GoldNow() { return SaveModel::player ? std::to_string(SaveModel::player->gold) : std::string("none"); }

}  // namespace

// The result form stays up for many frames; the two flags let it count once per attempt.
void Autoplay::RecordResults() {
    if (!attempt_.open || resultWritten_) return;
    if (Shown(engine_, POP_UPS + "WinUI")) {
        WriteResult("win", NumberAt(engine_, POP_UPS + "WinUI/Panel/StarBg/StarValue"));
    } else if (Shown(engine_, POP_UPS + "LoseUI")) {
        WriteResult("lose", NumberAt(engine_, GAME_FORM + "TopArea/Star/Text"));
    }
}

void Autoplay::WriteResult(const char* result, int stars) {
    const double seconds = time_ - attempt_.startedAt;
    attempt_.open = false;
    resultWritten_ = true;
    ++results_;
    (std::string_view(result) == "win" ? wins_ : losses_) += 1;
    playedSeconds_ += seconds;
    out_ << fmt::format("autoplay level={} result={} stars={} seconds={:.1f} gold={}\n", attempt_.level, result, stars,
                        seconds, GoldNow());
    // The counters are sampled only at results and merged into the window's highest values. At
    // result 100 they are printed and reset, so the line at 200 covers results 101 to 200.
    windowPeak_.KeepHighest(EngineCounters::Read(engine_));
    if (results_ % RESOURCE_LINE_EVERY == 0) {
        out_ << "autoplay stats levels=" << results_ << ' ' << windowPeak_.ToText() << '\n';
        windowPeak_ = EngineCounters{};
    }
    out_ << std::flush;
    if (results_ >= levels_) outcome_ = Outcome::Done;
}

// --- The watchdog -------------------------------------------------------------------------

std::string Autoplay::ScreenSignature() const {
    // Everything that counts as progress goes into one string, and two equal strings mean nothing
    // moved. Something left out, such as a tile merely sliding, does not hold off the stall limit.
    std::string signature;
    for (const Node* root : engine_.AllRoots()) signature += root->name + (root->activeInHierarchy() ? "+" : "-");
    for (const auto& form : UIManager::GetCurrentShowingUIForms()) signature += "|" + form->uiName;
    for (const char* path : {"AdOverlay/Close", "AdServices/FakeLoading"}) signature += Shown(engine_, path) ? "1" : "0";
    if (const std::shared_ptr<GameUI> game = ShownGameForm()) {
        // A running countdown changes its text every second: time running out is no stall.
        const Node* clock = NodeReport::Find(engine_, GAME_FORM + "TopArea/Time/Text");
        const Text* text = clock ? clock->GetComponent<Text>() : nullptr;
        signature += fmt::format("|{} tiles {} selected {} gold {}", AutoplayBoard(*game).Tiles().size(),
                                 game->clickList.size(), text ? text->text : "", GoldNow());
    }
    return signature;
}

void Autoplay::Watch() {
    if (std::string now = ScreenSignature(); now != signature_) {
        signature_ = std::move(now);
        changedAt_ = time_;
    }
    // With the last change at 10 s, the run ends as stuck on the first frame past 70 s. The level
    // limit catches the other case, a screen that keeps changing without ever reaching a result.
    if (time_ - changedAt_ > STALL_SECONDS) {
        EndStuck(fmt::format("nothing changed on the screen for {:.0f} s while waiting for {}", STALL_SECONDS,
                             waitingFor_.empty() ? "the game" : waitingFor_));
    } else if (attempt_.open && time_ - attempt_.startedAt > LEVEL_SECONDS) {
        EndStuck(fmt::format("level {} has not ended after {:.0f} s", attempt_.level, LEVEL_SECONDS));
    }
}

void Autoplay::EndStuck(const std::string& reason) {
    out_ << "autoplay stuck: " << reason << '\n' << std::flush;
    outcome_ = Outcome::Stuck;
}

// The first note since the last clearing wins, so later fallbacks in the same decision do not hide
// the original obstacle.
void Autoplay::Wait(std::string what) {
    if (waitingFor_.empty()) waitingFor_ = std::move(what);
}

// May be called again: the summary is not repeated and the exit code stays the same. A run still
// playing is reported as stopped.
int Autoplay::Finish() {
    if (!summaryWritten_) {
        summaryWritten_ = true;
        const char* result = outcome_ == Outcome::Done ? "ok" : outcome_ == Outcome::Stuck ? "stuck" : "stopped";
        out_ << fmt::format("autoplay summary levels={} wins={} losses={} seconds={:.1f} gold={} result={}\n", results_,
                            wins_, losses_, playedSeconds_, GoldNow(), result)
             << std::flush;
    }
    switch (outcome_) {
        case Outcome::Done: return 0;
        case Outcome::Stuck: return 3;
        case Outcome::Playing: break;
    }
    return 4;
}

// --- Taps ---------------------------------------------------------------------------------

bool Autoplay::Tap(Node& node, double pause) {
    // The pause starts only when the press landed. A refused press is therefore tried again at the
    // next decision, with no delay.
    if (!finger_.Press(node)) {
        Wait("a tap on " + node.Path() + " to reach it");
        return false;
    }
    pauseUntil_ = time_ + pause;
    return true;
}

bool Autoplay::TapPath(const std::string& path) {
    Node* node = NodeReport::Find(engine_, path);
    if (!node || !node->activeInHierarchy()) {
        Wait(fmt::format("a tap on {}, which is not shown", path));
        return false;
    }
    return Tap(*node, POP_UP_PAUSE);
}

// --- Pop-ups and menus --------------------------------------------------------------------

bool Autoplay::AnswerPopUps() {
    // The full-screen advertisement lies over everything; it closes once its countdown lets it.
    if (Shown(engine_, "AdOverlay")) {
        // Returning true means the frame is spoken for, even when the tap failed, so nothing
        // underneath is tapped.
        if (!TapPath("AdOverlay/Close")) Wait("the advertisement to let itself be closed");
        return true;
    }
    if (Shown(engine_, "ConsentDialog")) {
        TapPath("ConsentDialog/Panel/Agree");
        return true;
    }
    if (Shown(engine_, "AdServices/FakeLoading") || Shown(engine_, "Loading")) {
        Wait("the loading screen to finish");
        return true;
    }
    if (Shown(engine_, "UICanvas/Novice/GuideUI")) {
        TapPath("UICanvas/Novice/GuideUI/Button");
        return true;
    }
    // The pop-ups, each with the button a player takes; the one on top is the one a finger
    // reaches, so each shown one is tried until a tap lands.
    struct Answer {
        // Relative to the pop-up; an empty string means the form itself is tapped.
        std::string form;
        std::function<std::string()> button;  // drawn only when the form shows
    };
    const std::vector<Answer> answers = {
        {"GetGoldUI", [] { return std::string(); }},
        {"GoldNotEnoughUI", [this] { return attempt_.watchShortageAd ? "Panel/AdBtn" : "Panel/CloseBtn"; }},
        {"SurpriseRewardUI", [this] { return fmt::format("Panel/Gift{}", 1 + Chance(3)); }},
        {"ConfirmDialogUI", [] { return "Panel/BtnClose"; }},
        {"RebornUI", [this] { return attempt_.acceptRevive ? "Panel/AdRebornBtn" : "Panel/CloseBtn"; }},
        {"WinUI",
         [this] { return attempt_.doubleWinGold && Shown(engine_, POP_UPS + "WinUI/Panel/AdBtn") ? "Panel/AdBtn" : "Panel/ReStartBtn"; }},
        {"LoseUI", [] { return "Panel/ReStartBtn"; }},
        {"PauseUI", [this] { return attempt_.detour == Detour::GoHomeAndResume ? "Panel/HomeBtn" : "Panel/ContinueBtn"; }},
    };
    bool anyShown = false;
    for (const Answer& answer : answers) {
        const std::string form = POP_UPS + answer.form;
        if (!Shown(engine_, form)) continue;
        anyShown = true;
        const std::string button = answer.button();
        // Plans change only below this point, after a landed tap, so a covered pop-up keeps its
        // answer for a later frame.
        if (!TapPath(button.empty() ? form : form + "/" + button)) continue;
        // An advertisement is asked for once: when none is ready the pop-up stays, and the
        // next answer takes its other button, as a player would.
        if (button == "Panel/AdRebornBtn") {
            attempt_.acceptRevive = false;
            // Time bought back: the rest of the level is played.
            if (attempt_.detour == Detour::LetTimeRunOut) attempt_.detour = Detour::None;
        }
        if (answer.form == "WinUI" && button == "Panel/AdBtn") attempt_.doubleWinGold = false;
        if (button == "Panel/AdBtn") attempt_.watchShortageAd = false;
        return true;
    }
    // A pop-up is up but no tap landed, perhaps because it is still animating: wait rather than
    // tap the menus or the board behind it.
    if (anyShown) return true;
    if (Shown(engine_, "UICanvas/Normal/NoviceGuide")) {
        TapPath("UICanvas/Normal/NoviceGuide/OKBtn");
        return true;
    }
    if (Shown(engine_, "Hall/ThemeChooser")) {
        std::vector<std::string> themes;
        for (int k = 1; k <= THEME_BUTTONS; ++k) {
            const std::string path = fmt::format("Hall/ThemeChooser/Panel/Grid/Theme{}", k);
            if (Shown(engine_, path)) themes.push_back(path);
        }
        if (themes.empty()) {
            Wait("a theme to choose");
        } else {
            // The draw is among the shown themes only, with equal chances.
            TapPath(themes[std::uniform_int_distribution<size_t>(0, themes.size() - 1)(random_)]);
        }
        return true;
    }
    if (Shown(engine_, "UICanvas/Normal/MainUI")) {
        TapPath("UICanvas/Normal/MainUI/PlayBtn");
        return true;
    }
    return false;
}

// --- The board ----------------------------------------------------------------------------

void Autoplay::PlayTheBoard(GameUI& game) {
    const AutoplayBoard board(game);
    const std::vector<Item*> tiles = board.Tiles();
    if (tiles.empty()) {
        Wait("the win form after the board was cleared");
        return;
    }
    if (!board.Settled()) {
        Wait("the tiles to come to rest");
        return;
    }
    // Pairs are remembered as row and column, not as pointers, and looked up afresh here;
    // positions outside the present board give null.
    auto cell = [&game](int row, int col) -> Item* {
        if (row < 0 || row >= static_cast<int>(game.itemList.size())) return nullptr;
        const std::vector<Item*>& line = game.itemList[static_cast<size_t>(row)];
        return col >= 0 && col < static_cast<int>(line.size()) ? line[static_cast<size_t>(col)] : nullptr;
    };
    if (pending_.due) {
        // Cleared before the checks, so a second tap that is no longer possible drops the pair and
        // a new one is chosen below instead of retrying forever.
        pending_.due = false;
        const ItemPair pair = {cell(pending_.row[0], pending_.col[0]), cell(pending_.row[1], pending_.col[1])};
        const bool firstSelected = std::find(game.clickList.begin(), game.clickList.end(), pair[0]) != game.clickList.end();
        const bool stands = pair[1] && pair[1]->hasItem;
        // The first tile must still be selected. A planned miss needs only a standing tile, as the
        // link test would reject it by design; a real pair must still link. Only real pairs count
        // as removals.
        if (firstSelected && (pending_.miss ? stands : board.StillLinkable(pair)) && Tap(*pair[1]->node(), TilePause())) {
            if (!pending_.miss) ++attempt_.removals;
            return;
        }
    }
    // Placed after the second tap, so a detour falls between pairs. With a detour at 3 removals it
    // starts once the third pair is tapped, and it blocks new pairs until it is marked taken or
    // dropped.
    if (attempt_.detour != Detour::None && !attempt_.detourTaken && attempt_.removals >= attempt_.detourAtRemoval) {
        TakeDetour(game);
        return;
    }
    ItemPair pair{};
    if (!board.ChoosePair(random_, pair)) {
        Wait(fmt::format("a pair to tap among the {} tiles left", tiles.size()));
        return;
    }
    // Now and then a player's second tap goes to a tile that does not pair.
    pending_.miss = tiles.size() > 2 && Chance(MISS_ONE_IN) == 0;
    if (pending_.miss) {
        Item* other = tiles[std::uniform_int_distribution<size_t>(0, tiles.size() - 1)(random_)];
        // The random tile may be the first one itself or one that does link; then the original
        // pair is played as a normal removal.
        if (other != pair[0] && !board.StillLinkable({pair[0], other})) pair[1] = other;
        else pending_.miss = false;
    }
    // The cells are stored only if the first press landed. The position's x is the row and y the
    // column, matching the lookup above.
    if (Tap(*pair[0]->node(), TilePause())) {
        pending_.due = true;
        for (int k = 0; k < 2; ++k) {
            pending_.row[k] = pair[static_cast<size_t>(k)]->pos->x;
            pending_.col[k] = pair[static_cast<size_t>(k)]->pos->y;
        }
    }
}

void Autoplay::TakeDetour(GameUI& game) {
    switch (attempt_.detour) {
        case Detour::PauseAndContinue:
        case Detour::GoHomeAndResume:
            // Both detours open the same pause form; the answer given there later decides between
            // going home and continuing. A tap that fails leaves the detour untaken, so it is
            // tried again.
            attempt_.detourTaken = TapPath(GAME_FORM + "PauseBtn");
            break;
        case Detour::BuyTool:
            attempt_.detourTaken = TapPath(GAME_FORM + TOOL_BUTTONS[attempt_.tool]);
            break;
        case Detour::LetTimeRunOut:
            // A level played relaxed never runs out.
            if (game.relaxed) attempt_.detourTaken = true;
            // On a timed level the detour stays untaken, so no tile is tapped until time is up;
            // accepting the revive then drops the detour and play resumes.
            Wait("the level's time to run out");
            break;
        case Detour::Undo:
            attempt_.detourTaken = TapPath(GAME_FORM + "UndoBtn");
            break;
        case Detour::PlayRelaxed:
            // Flips the mode either way: a timed level becomes relaxed and a relaxed one timed. No
            // tap is involved, so it cannot be refused and is marked taken at once.
            game.SetLevelRelaxed(!game.relaxed);
            attempt_.detourTaken = true;
            break;
        case Detour::None:
            break;
    }
}
