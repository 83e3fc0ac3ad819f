// GameUI: the game form of one level. It opens the player's current level: reads its row and
// board size, shows the board container of that size, deals a fresh board or restores the
// saved level in progress, places every cell on the screen and starts the star counter. It
// owns the board grid, keeps the list of every pair that can be linked now, and reshuffles
// the pictures over the occupied cells when no pair can be.
//
// Random numbers all come from the one shared generator: an integer from lo to hi, both
// included, is Random::Range(lo, hi + 1), and a request whose exclusive bound equals its
// lower bound gives the lower bound.
//
// One class, its implementation in files by concern (where each concern's code goes):
//   opening and dealing   GameUI.cpp         the level's opening and view, the deal
//   play                  GameUIPlay.cpp     linkable pairs, the reshuffle, selecting, linking
//   sliding               GameUISliding.cpp  cells moving after a removal
//   tools                 GameUITools.cpp    hint, shuffle and the other tools
//   time and bomb         GameUITime.cpp     the level's clock, the bomb's count-down
//   relaxed mode          GameUIRelaxed.cpp  the level's mode, its play clock and its results
//   undo                  GameUIUndo.cpp     taking back the last removal
// A concern's file is created with its first code. The tile and path views (Item, LineItem,
// Star) are classes of their own beside this one.
//
// The revive, pause, lose and bomb-tutorial forms lie above the board: the screens install
// how each opens (InstallScreenOpeners). The revive and pause forms close themselves and
// then answer BackToGame with one of GameModel's result codes.
#pragma once

#include "board/ItemGrid.h"
#include "board/Point.h"
#include "config/LevelConfig.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/routine/RoutineHandle.h"
#include "progress/CurrentLevel.h"
#include "progress/LevelPlay.h"
#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BoardZoom;
class Image;
class KeyValuesUpdate;
class LineItem;
class PlayClock;
class Text;
class TextTimer;

class GameUI : public UIBase {
public:
    static constexpr const char* VIEW_NAME = "GameUI";
    static constexpr const char* ITEM_TEMPLATE = "GameItem";
    static constexpr const char* STAR_TEMPLATE = "StarItem";
    static constexpr const char* CLEAR_SOUND = "Sound/clear";
    static constexpr const char* MISS_SOUND = "Sound/miss";
    static constexpr const char* RESHUFFLE_NOTICE = "board.reshuffle";  // a string table id
    // How long the pictures of a reshuffle take to glide to their new cells; taps wait.
    static constexpr float SHUFFLE_MOVE_TIME = 0.4f;
    static constexpr const char* THEME_KEY = "Theme";
    static constexpr float ITEM_MOVE_TIME = 0.2f;
    static constexpr float GOLD_ANI_TIME = 3.0f;
    static constexpr float GOLD_ANI_MAX_NUM = 60.0f;
    static constexpr int BG_COUNT = 6;
    // A reshuffle that finds no linkable pair within this many tries gives up (see ResetCard).
    static constexpr int RESET_CARD_MAX_ATTEMPTS = 100;
    static constexpr Color PRICE_AFFORDABLE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color PRICE_TOO_DEAR{1.0f, 0.0f, 0.0f, 1.0f};

    // --- Opening and dealing (GameUI.cpp) -------------------------------------------------
    // Opens the game form for the player's current level, with the gallery stored under
    // "Theme"; a level in progress of that level is resumed.
    static std::shared_ptr<GameUI> Create();
    GameUI();
    // Builds the view "GameUI", then Attach and InitGame.
    void Redisplay() override;
    // Binds the counters, the buttons, the message listener and the price labels.
    void Attach();
    // The whole level set-up, in order.
    void InitGame();
    void InitScore();
    void ClearScore();
    // Adds to the star counter, shows it and saves it with the level in progress.
    void AddScore(int score, bool showAni);
    // The level row, its board size and slide direction.
    void InitConfig();
    // Shows the board container of the level's size, the level number and a background.
    void InitLevel();
    // Cell size and the place of grid cell (0, 0) from the board container.
    void InitStartPos();
    // The board's zoom and pan inside "BoardArea", at 1x.
    void InitZoom();
    // Deals afresh or restores the saved board, then saves the snapshot.
    void CreateItems();
    Item* CreateItem(int i, int j, int type, bool isBomb);
    // Where cell (i, j) stands in the board container; the ring is pulled a quarter of a
    // cell towards the board.
    Vector3 GetItemPos(int i, int j) const;
    // Colours a price label white when the player can pay it, red otherwise.
    static void ColourPrice(Text* label, int price);
    void OnDestroyRoot() override;
    // Appends the pairs of a fresh deal to typeList (two tiles per picture type, a pair more
    // than needed on an odd board) and shuffles it; the cells take it in row-major order.
    void RandomType();
    // Shuffles a list of types in place: each step swaps entry i - 1 with an entry from i to
    // n - 2, and the last step always exchanges the last two.
    static void RandomSort1(std::vector<int>& list);
    static void Swap(std::vector<int>& list, int i, int j);

    // --- Play (GameUIPlay.cpp) ------------------------------------------------------------
    // Rebuilds canLinkList; reshuffles when the board has no linkable pair.
    void CheckHaveCanLink();
    // Permutes the pictures over the occupied cells until some pair can be linked, each
    // picture gliding from its old cell to its new one over SHUFFLE_MOVE_TIME while the board
    // takes no taps. Tiles, the bomb mark and the selection stay where they are. When no two tiles share a
    // picture no arrangement can help, so it warns and leaves the board; it also warns and
    // leaves the board as the last try made it after RESET_CARD_MAX_ATTEMPTS tries.
    void ResetCard();
    // Hides every cell's selection mark; the selection itself stays.
    void AllItemCancleClick();
    // A tap on a tile: selects it, or removes it with the selected tile when both show the
    // same picture and can be linked; any other second tile becomes the only selection,
    // after both shake with the miss sound and a double pulse.
    void ClickItem(Item* item);
    // Takes away the hint on display: its drawn path and the twinkle of its two tiles.
    void ClearTip();
    // Removes the selected pair linked by `pathList`: one star per path point, the tiles
    // hidden, the slide of the level, the sound, then the win or the saved snapshot and the
    // check for a linkable pair.
    void HideTwoItem(const PointList& pathList);
    // One star per path point, each showing its piece of the link before it flies to "StarNode".
    void CreateAllStar(const PointList& pathList);
    // The board is cleared: the level in progress is dropped, the countdown held, the
    // seconds used worked out and the player's level raised.
    void GameFinish();
    // GAME_UI messages: a bomb run out is the game over, credited gold is counted up, and a
    // landed star is counted and saved, the last one of a won level opening the win form.
    void OnMessage(const KeyValuesUpdate& kv);
    // How the win form opens, with the stars and the seconds used. The form sits above this
    // layer, so it registers itself here when the screens start.
    static inline std::function<void(int score, int useTime)> openWinForm;

    // --- Sliding (GameUISliding.cpp) ------------------------------------------------------
    static constexpr float ITEM_MOVE_DELAY = 0.5f;
    // The slide of the level after a removal, if it has one; cycling levels take the next
    // direction first (down, left, up, right).
    void DoMoveAni();
    // Packs every column towards row 1 (toMin) or row `row`; cells that never held a tile
    // stay put and are passed over.
    void MoveVet(bool toMin);
    // Packs every row towards column 1 (toMin) or column `col`, passing over the same cells.
    void MoveHor(bool toMin);

    // --- Tools (GameUITools.cpp) ----------------------------------------------------------
    // Every tool tap logs "clicktool" with the tool's name first, also when the tool then does
    // nothing. On a cleared board (the last stars still flying) the tools do nothing more and
    // cost nothing: there is nothing left to hint, shuffle or re-skin.
    static constexpr float AUTO_HINT_DELAY = 3.0f;
    static constexpr int GALLERY_DRAW_MAX = 1000;
    static constexpr float VIEW_MASK_FADE_TIME = 0.5f;
    // The first level's free hint: shown when `hint`, and again AUTO_HINT_DELAY seconds
    // later, the timer restarting on every call. Later levels have none.
    void AutoHint(bool hint);
    // Shows one linkable pair twinkling, with its path; from the button (`needGold`) it costs
    // hintPrice. Nothing while a hint shows, and nothing (free) on a board without a pair.
    void OnClickHint(bool needGold);
    // Draws the path the link rules find from `a` to `b` as the hint.
    void CreatLine(const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b);
    // Draws `pathList` as the hint: one "TipItem" piece per point, behind the tiles.
    void CreateTipLine(const PointList& pathList);
    // The paid shuffle; a hint on display stays until the next tap.
    void OnClickReset();
    // The paid change of gallery for this opening. Free and without effect when the player
    // owns one gallery or none, or when no selected gallery differs from the one shown.
    void OnClickImage();

    // --- Time and bomb (GameUITime.cpp) ---------------------------------------------------
    static constexpr int REVIVE_TIME = 120;
    // The string table's ids of the bomb's tip and of why a level was lost, as the revive and
    // lose forms tell it.
    static constexpr const char* BOMB_GUIDE_TIP = "board.bomb_tip";
    static constexpr const char* TIME_UP_TEXT = "board.time_up";
    static constexpr const char* BOMB_WENT_OFF_TEXT = "board.bomb_went_off";
    // Sets the level countdown to the level's time (a resumed level's saved seconds), held
    // until the first removal; it saves the seconds left as it goes and ends in GameOver.
    void InitTime();
    // Runs or holds the level countdown, keeping the time left.
    void StartTiming(bool isTiming);
    // The app or page going to the background, where it may be ended without a word: the
    // level in progress keeps the countdown's and the bomb's seconds as they stand now.
    void SaveSecondsShown();
    // The countdown ran out: the level is lost (LoseLevel) for want of time.
    void GameOver();
    // The level is lost: the level in progress is forgotten, a pause form still open closes
    // (the bomb runs on under it) and a revive is offered, telling `reason`. A level already
    // lost (its revive offer or its lose form showing) is not lost again when the bomb runs
    // out after the countdown.
    void LoseLevel(const std::string& reason);
    // Opens the pause form; nothing once the board is cleared, while the last stars fly to
    // the win form: the level is won then and nothing may hold or end it any more.
    void OnClickPause();
    // A result code of the pause or revive form; an unknown code is ignored.
    void BackToGame(const std::string& param);
    // To the main menu; the level in progress stays, to be resumed.
    void BackToMainUI();
    // Recolours the prices and shows the player's gold; a positive `addGold`, already
    // credited, is counted up on the label over GOLD_ANI_TIME seconds.
    void RefreshGold(int addGold);
    void StartGoldAni(float addGold, float interval, float goldInterval);
    // The bomb spotlight, once per player, on the first deal with a bomb (never relaxed).
    void Guide();

    // --- Relaxed mode and the level's results (GameUIRelaxed.cpp) -------------------------
    // Relaxed, the countdown neither shows ("--:--") nor runs, a bomb neither counts nor
    // shows its danger, fresh deals have no bomb and the win pays no time gold. The level
    // keeps its mode in LevelPlay; the play clock counts the game time of the level from
    // its first removal in either mode, held with the countdown.
    static constexpr const char* RELAXED_CLOCK_TEXT = "--:--";
    // Plays the rest of this level relaxed or timed, at once; a countdown held by the
    // relaxed mode goes on with the seconds it had left. The player's switch is left alone.
    void SetLevelRelaxed(bool on);
    // Runs or holds the countdown and the play clock as IsTiming and the mode say.
    void ApplyClocks();
    // The win counted in the statistics: the seconds the win form shows (relaxed, the play
    // clock's) and whether they are a new best.
    void RecordWin();
    // The loss counted in the statistics.
    void RecordLoss();

    // --- Undo (GameUIUndo.cpp) ------------------------------------------------------------
    // One undo per removal, back to at most the level's opening: the two tiles come back,
    // the slides are reversed, the stars taken back; the clock is not rewound. A shuffle, a
    // change of pictures, the win and the loss end what can be undone. The level's first
    // undo is free, later ones cost undoPrice ("undoPrice" of the "Common" document).
    static constexpr int DEFAULT_UNDO_PRICE = 40;
    static constexpr const char* UNDO_FREE_TEXT = "board.undo_free";  // a string table id
    static constexpr float UNDO_DISABLED_ALPHA = 0.45f;
    // Logs "clicktool" with "name" "undo" first, as the other tools do.
    void OnClickUndo();
    bool CanUndo() const;
    // Shows the undo control enabled or not, with its price (or "FREE") coloured.
    void RefreshUndo();
    // Forgets every removal that could still be undone.
    void ClearUndo();

    // --- Forms the game form opens (installed by InstallScreenOpeners) --------------------
    using ResultCallback = std::function<void(const std::string& param)>;
    // The revive and lose forms tell the reason of the loss.
    static inline std::function<void(ResultCallback onResult, const std::string& reason)> openRebornUI;
    // The pause form, kept so that a loss under it can close it.
    static inline std::function<std::shared_ptr<UIBase>(ResultCallback onResult)> openPauseUI;
    static inline std::function<void(const std::string& reason)> openLoseUI;
    // A short notice over everything (the reshuffle's).
    static inline std::function<void(const std::string& text)> showNotice;
    static inline std::function<void(Node* oriObj, std::function<void()> callback, const std::string& tip)> openGuideUI;

    // --- Fields ---------------------------------------------------------------------------
    Ref<Node> itemContent;               // the board container the cells are created under
    int row = 0;                         // playing area size in tiles, without the ring
    int col = 0;
    float itemSize = 0.0f;               // edge of one cell, in the container's units
    float startX = 0.0f;                 // place of grid cell (0, 0) before the ring is pulled in
    float startY = 0.0f;
    std::vector<int> typeList;           // working list of types while dealing and shuffling
    ItemGrid itemList;                   // row + 2 rows of col + 2 cells, ring included
    std::vector<ItemPair> canLinkList;   // every linkable pair at the last CheckHaveCanLink
    std::vector<Item*> clickList;        // the selected tiles, 0 to 2
    std::vector<Item*> tipItem;          // the two tiles shown as a hint
    Ref<Text> scoreText;
    Ref<Text> levelText;
    Ref<Text> goldText;
    Ref<Text> timeText;
    Ref<Text> resetText;
    Ref<Text> changeImageText;
    Ref<Text> hintText;
    Ref<TextTimer> textTimer;            // the level countdown, on timeText
    Ref<Item> bombItem;                  // the bomb tile of this deal, or none
    bool haveBomb = false;
    bool IsTiming = false;               // the level countdown runs
    int resetPrice = 120;
    int changeImagePrice = 30;
    int hintPrice = 60;
    int nowLevel = 0;
    LevelConfig config;
    int moveType = 0;                    // the slide direction in use
    std::vector<Ref<LineItem>> tipItemList;  // the drawn pieces of the hint path
    int bgIndex = 1;                     // background picture number, 1 to 6
    int galleryId = 0;                   // the gallery whose pictures the tiles show
    // The level in progress: the player record's own, so every save carries what it holds.
    CurrentLevel* currentLevel = nullptr;
    Ref<Image> viewMask;
    Ref<BoardZoom> boardZoom;
    RoutineHandle coroutine;             // the automatic hint timer
    int _score = 0;                      // stars collected in this level
    int addStarCount = 0;                // stars that reached the counter
    int needAddStarCount = 0;            // stars sent off
    bool win = false;
    int useTime = 0;
    RoutineHandle goldAniCoro;
    RoutineHandle shuffleSettle;         // gives the board its taps back after a reshuffle
    bool gameOver = false;               // lost: the revive offer or the lose form is open
    std::string lossReason = TIME_UP_TEXT;  // why the level was lost, for the lose form
    std::weak_ptr<UIBase> pauseForm;     // the pause form while it is open
    bool relaxed = false;                // the level is played relaxed
    LevelPlay* levelPlay = nullptr;      // the level's mode, free undo and counts (LevelPlayModel)
    Ref<PlayClock> playClock;
    Ref<Text> undoText;
    int undoPrice = DEFAULT_UNDO_PRICE;

    // How many pictures a gallery has: the gallery model's count, 0 for an unknown gallery.
    // Tests deal from galleries of their own by replacing it.
    std::function<int(int galleryId)> galleryTypeCount = GalleryTypeCount;
    static int GalleryTypeCount(int galleryId);

private:
    static void StopRoutine(RoutineHandle& handle);
    // Takes the player's level in progress when it belongs to the player's level, else
    // gives the player a fresh one for it.
    void initCurrentLevel();
    // The saved level in progress belongs to the level being opened.
    bool IsResume() const;
    // A resumed snapshot that does not fit the level loses its board (dealt afresh), and
    // its stars and seconds when they are out of range, with a warning.
    void FitSnapshotToLevel();
    // Every change the form makes to its level in progress: through the save model's door
    // while the form plays the stored snapshot; after a win only the form's own copy changes.
    void ChangeCurrentLevel(const std::function<void(CurrentLevel&)>& change);
    // A checkpoint of the level: what was written so far is synced to the disk.
    static void Checkpoint();
    // Rebuilds canLinkList without reshuffling; true when it found a pair.
    bool FindCanLinkPairs();
    // The tile-holding cells in row-major order.
    std::vector<Item*> OccupiedCells() const;
    // Shuffles the pictures of the occupied cells once; `from[i]` (the cell of `occupied` whose
    // picture cell i shows) follows the moves.
    void ShufflePictures(const std::vector<Item*>& occupied, std::vector<int>& from);
    // Each picture glides from the cell it came from; the board takes no taps meanwhile.
    void AnimateShuffle(const std::vector<Item*>& occupied, const std::vector<int>& from);
    MessageCenter::DelMessageDelivery MessageHandler();
    // BackToGame on this form while it lives: what the pause and revive forms answer.
    ResultCallback ResultHandler();
    // Some selected gallery other than the one shown.
    bool CanDrawAnotherGallery() const;
    // Packs one column or row of the grid, given as its grid entries in order, towards its
    // first entry (toMin) or its last: every tile takes the free cell nearest that end that
    // it has not passed, keeping the tiles' order, and its view follows after a delay.
    // `position` is where index k of the line stands in the board container.
    static void PackLine(const std::vector<Item**>& line, bool toMin, const std::function<Vector3(int index)>& position);
    // The mode's look: the clock's label, the bomb's danger, the events' "mode".
    void ApplyMode();
    // Keeps what the removal about to happen changes, for its undo.
    void RememberRemoval(const PointList& pathList);
    // A removal that can be taken back: the grid as it stood before it, its two tiles,
    // the slide direction in use, its stars and the star views that are flying.
    struct UndoStep {
        ItemGrid grid;
        ItemPair removed{};
        int moveType = 0;
        int stars = 0;
        std::vector<Ref<Node>> starViews;
    };
    std::vector<UndoStep> undoSteps_;
    // The level just won keeps its own record: the player's has been replaced by a fresh
    // one, which the stars landing after the win must leave alone.
    CurrentLevel wonLevel_;
};
