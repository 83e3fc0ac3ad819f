// Autoplay: the game playing itself, as a player would, for a given number of level results
// (the demo mode, and the long runs that show the game keeps working).
//
// After every frame it looks at what the screen shows and decides the next input: it answers
// the pop-ups (ad overlays, consent, the bomb spotlight, the tutorial, win, revive, lose, the
// gold pop-ups, the lucky reward, pause), goes from the main menu into the level, and on the
// board taps the two tiles of a pair the game's link rules would remove. Every tap goes
// through the event system (AutoplayFinger). Choices a player makes (a tile that does not
// pair, revive or not, double the win's gold, pause, go home and come back, buy a tool, let
// the time run out, undo a removal, play the rest of the level relaxed or timed) come from a
// generator seeded once, so a headless run with the same seed plays the same game.
//
// It writes one line per level result, a resource line every RESOURCE_LINE_EVERY results (the
// highest counts seen at those results) and a summary at the end (the README has the format).
// A watchdog ends the run as stuck when the screen stops changing for STALL_SECONDS of game
// time while autoplay waits for it, or when one attempt at a level lasts LEVEL_SECONDS.
#pragma once

#include "app/AutoplayFinger.h"
#include "app/EngineCounters.h"

#include <iosfwd>
#include <memory>
#include <random>
#include <string>

class Engine;
class GameUI;
class Node;

class Autoplay {
public:
    static constexpr double STALL_SECONDS = 60.0;
    static constexpr double LEVEL_SECONDS = 1800.0;
    static constexpr long long RESOURCE_LINE_EVERY = 100;
    // After a tap on anything but a tile: pop-ups animate in and out.
    static constexpr double POP_UP_PAUSE = 0.3;
    // A player looks for the next tile a moment: a pause drawn from this range after each tile.
    static constexpr double TILE_PAUSE_MIN = 0.1;
    static constexpr double TILE_PAUSE_MAX = 0.4;
    // One pair in this many, the second tap goes to a tile that does not pair.
    static constexpr int MISS_ONE_IN = 12;

    enum class Outcome { Playing, Done, Stuck };

    Autoplay(Engine& engine, long long levels, unsigned seed, std::ostream& out);

    // Looks at the frame just run and sets up the input of the next one.
    void AfterFrame(float frameTime);
    bool finished() const { return outcome_ != Outcome::Playing; }
    // Writes the summary once and gives the process's exit code: 0 when every level result
    // was played, 3 when the game stopped answering, 4 when the run was stopped before.
    int Finish();

private:
    // What a player does once in a level besides clearing it, drawn when the level opens.
    // Undo taps the undo control after a removal; PlayRelaxed switches the level's mode
    // (the level's alone: the player's switch stays as it is).
    enum class Detour { None, PauseAndContinue, GoHomeAndResume, BuyTool, LetTimeRunOut, Undo, PlayRelaxed };
    struct Attempt {
        bool open = false;        // between the level's deal and its result
        int level = 0;
        double startedAt = 0.0;
        int removals = 0;
        Detour detour = Detour::None;
        int detourAtRemoval = 1;  // the detour comes after this many removals
        bool detourTaken = false;
        int tool = 0;             // 0 hint, 1 shuffle, 2 change of picture
        bool acceptRevive = false;
        bool doubleWinGold = false;
        bool watchShortageAd = false;  // the gold shortage pop-up's advertisement, or close it
    };
    // The first tile of a pair has been tapped: the second is due.
    struct PendingPair {
        bool due = false;
        bool miss = false;  // the second tile is one that does not pair with the first
        int row[2] = {0, 0};
        int col[2] = {0, 0};
    };

    void FollowTheLevel();
    void RecordResults();
    void WriteResult(const char* result, int stars);
    void Watch();
    bool AnswerPopUps();
    void PlayTheBoard(GameUI& game);
    void TakeDetour(GameUI& game);
    // Taps the node at `path` when a finger can touch it; otherwise notes what it waits for.
    bool TapPath(const std::string& path);
    bool Tap(Node& node, double pause);
    void Wait(std::string what);
    void EndStuck(const std::string& reason);
    std::shared_ptr<GameUI> ShownGameForm() const;
    std::string ScreenSignature() const;
    int Chance(int outOf) { return std::uniform_int_distribution<int>(0, outOf - 1)(random_); }
    double TilePause() { return std::uniform_real_distribution<double>(TILE_PAUSE_MIN, TILE_PAUSE_MAX)(random_); }

    Engine& engine_;
    long long levels_;
    std::ostream& out_;
    std::mt19937 random_;
    AutoplayFinger finger_;
    double time_ = 0.0;
    double pauseUntil_ = 0.0;
    Attempt attempt_;
    std::weak_ptr<GameUI> attemptForm_;  // the game form the attempt was last seen on
    bool resultWritten_ = false;         // for the result form of the attempt just ended
    PendingPair pending_;
    std::string waitingFor_;
    std::string signature_;
    double changedAt_ = 0.0;
    long long results_ = 0;
    long long wins_ = 0;
    long long losses_ = 0;
    double playedSeconds_ = 0.0;
    EngineCounters windowPeak_;  // the highest counts at the results since the last resource line
    Outcome outcome_ = Outcome::Playing;
    bool summaryWritten_ = false;
};
