// GameUI, opening and dealing: the form and its view, the level row and board container,
// the cell geometry, dealing afresh or restoring the saved board, and the star counter.
#include "board/GameUI.h"

#include "board/BoardZoom.h"
#include "board/Item.h"
#include "board/PlayClock.h"
#include "board/SnapshotCheck.h"
#include "board/TextTimer.h"
#include "config/Config.h"
#include "config/JsonExtention.h"
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "progress/GalleryModel.h"
#include "progress/LevelPlayModel.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"
#include "screens/GameManager.h"
#include "services/AD_Wrapper.h"
#include "ui/base/CoroutineHelper.h"
#include "ui/base/MyMessageType.h"
#include "util/Saturating.h"
#include "util/ViewUtils.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int BOARD_CONTAINER_COUNT = 4;
constexpr const char* BOARD_CONTAINER_PREFIX = "ItemContent";

}  // namespace

// The level in progress is settled before the view is built, because Redisplay runs InitGame,
// which reads currentLevel.
std::shared_ptr<GameUI> GameUI::Create() {
    auto form = std::make_shared<GameUI>();
    form->initCurrentLevel();
    form->Redisplay();
    return form;
}

GameUI::GameUI() = default;

void GameUI::StopRoutine(RoutineHandle& handle) {
    if (!handle) return;
    if (CoroutineHelper* service = CoroutineHelper::Instance()) service->Stop(handle);
    handle = RoutineHandle();
}

// Whether to resume is decided before the snapshot is replaced, as the replacement makes the two
// level numbers equal. A snapshot of another level is overwritten with an empty one for the
// player's level. currentLevel then points into the player's record, not at a copy.
void GameUI::initCurrentLevel() {
    Save& player = SaveModel::GetPlayer();
    const bool resume = player.currentLevel.level == player.level;
    // In the store before the snapshot's write below, which carries it too.
    levelPlay = &LevelPlayModel::Begin(player.level, resume);
    relaxed = levelPlay->relaxed;
    if (!resume) {
        SaveModel::ChangeCurrentLevel([level = player.level](CurrentLevel& snapshot) {
            snapshot = CurrentLevel{};
            snapshot.level = level;
        });
    }
    currentLevel = &player.currentLevel;
}

// Also true for the fresh snapshot initCurrentLevel has just made; CreateItems tells a saved board
// by the size of its list instead.
bool GameUI::IsResume() const { return currentLevel && currentLevel->level == SaveModel::GetPlayer().level; }

// Needs row, col and config from InitConfig, and comes before InitScore, InitTime and CreateItems
// take up the snapshot. Board, stars and seconds are judged apart, so a bad star count does not
// cost the board. The repairs are made on a copy and written back in one change; a snapshot that
// fits is not written at all.
void GameUI::FitSnapshotToLevel() {
    if (!IsResume()) return;
    // The time passed on is the larger of the two: a level of 90 seconds passes 120.
    const SnapshotCheck::Level level{row, col, config.haveBomb, std::max(config.time, REVIVE_TIME), Item::TOTAL_TIME};
    CurrentLevel fitted = *currentLevel;
    std::vector<std::string> dropped;
    if (const std::string problem = SnapshotCheck::BoardProblem(fitted, level); !problem.empty()) {
        dropped.push_back("its board (" + problem + ")");
        // An empty list cannot match the grid's size, so CreateItems will deal afresh.
        fitted.itemTypeList.clear();
        fitted.bobmPos = -1;
        fitted.bobmTime = 0;
    }
    if (!SnapshotCheck::StarsInRange(fitted)) {
        dropped.push_back(fmt::format("its {} stars", fitted.star));
        fitted.star = 0;
    }
    if (!SnapshotCheck::TimeInRange(fitted, level)) {
        dropped.push_back(fmt::format("its {} seconds left", fitted.levelRemainTime));
        fitted.levelRemainTime = -1;
    }
    if (dropped.empty()) return;
    Log::Warning(fmt::format("GameUI: the stored level in progress does not fit level {}; dropped {}", nowLevel,
                             fmt::join(dropped, ", ")));
    ChangeCurrentLevel([&fitted](CurrentLevel& snapshot) { snapshot = fitted; });
}

void GameUI::ChangeCurrentLevel(const std::function<void(CurrentLevel&)>& change) {
    if (!currentLevel) return;
    // The address decides: a snapshot inside the player's record is changed through SaveModel,
    // another copy directly.
    if (currentLevel == &SaveModel::GetPlayer().currentLevel) {
        SaveModel::ChangeCurrentLevel(change);
    } else {
        change(*currentLevel);
    }
}

void GameUI::Checkpoint() { LocalSave::SyncPendingNow(); }

void GameUI::Redisplay() {
    // Attach comes first because InitGame writes to the labels it finds; without a root neither
    // runs.
    if (!CreateAndAttachRoot(VIEW_NAME) || !root) return;
    Attach();
    InitGame();
}

// Attach registers and OnDestroyRoot removes a handler built here, so both name the same form and
// method.
MessageCenter::DelMessageDelivery GameUI::MessageHandler() {
    return MessageCenter::DelMessageDelivery(WeakSelf<GameUI>(), &GameUI::OnMessage);
}

void GameUI::Attach() {
    ReceiveMsg(MyMessageType::GAME_UI, MessageHandler());

    scoreText = FindAChild<Text>("TopArea/Star/Text");
    levelText = FindAChild<Text>("TopArea/Level/Text");
    goldText = FindAChild<Text>("TopArea/Gold/Text");
    timeText = FindAChild<Text>("TopArea/Time/Text");
    resetText = FindAChild<Text>("ResetBtn/Text");
    changeImageText = FindAChild<Text>("ImageBtn/Text");
    hintText = FindAChild<Text>("HintBtn/Text");
    viewMask = FindAChild<Image>("ViewMask");
    if (Text* time = timeText.Get()) textTimer = time->node()->AddComponent<TextTimer>();
    playClock = root->AddComponent<PlayClock>();
    undoText = FindAChild<Text>("UndoBtn/Text");
    undoPrice = JsonExtention::GetInt(Config::Instance()->commonNode(), "undoPrice", false, DEFAULT_UNDO_PRICE);

    AddBtnListener("PauseBtn", WeakCall(&GameUI::OnClickPause));
    AddBtnListener("ResetBtn", WeakCall(&GameUI::OnClickReset));
    AddBtnListener("ImageBtn", WeakCall(&GameUI::OnClickImage));
    AddBtnListener("UndoBtn", WeakCall(&GameUI::OnClickUndo));
    AddBtnListener("HintBtn", [weak = WeakSelf<GameUI>()] {
        if (std::shared_ptr<GameUI> self = weak.lock()) self->OnClickHint(true);
    });

    const std::pair<Ref<Text>, int> prices[] = {
        {resetText, resetPrice}, {changeImageText, changeImagePrice}, {hintText, hintPrice}};
    for (const auto& [label, price] : prices) {
        if (!label) continue;
        label->text = std::to_string(price);
        ColourPrice(label.Get(), price);
    }
    // Leaving a level for the main menu owes an interstitial, shown as the next level opens.
    GameManager* manager = GameManager::Instance();
    if (manager->showInterstitial) {
        // Cleared before the attempt, so the debt is dropped even when there is no ad facade.
        manager->showInterstitial = false;
        if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) {
            ads->ShowInterstitial();
        } else {
            Log::Warning("GameUI.Attach: there is no ad facade, so the interstitial owed after the main menu is not shown");
        }
    }
}

void GameUI::ColourPrice(Text* label, int price) {
    if (label) label->color = SaveModel::CheckGold(price, false) ? PRICE_AFFORDABLE : PRICE_TOO_DEAR;
}

// The order matters: InitConfig gives the level number and board size that the snapshot is checked
// against, InitLevel picks the container that InitStartPos measures, and the resulting itemSize
// sets both the zoom bounds and the cells. Linkable pairs can be searched once CreateItems has
// filled the grid.
void GameUI::InitGame() {
    InitConfig();
    FitSnapshotToLevel();
    InitScore();
    InitLevel();
    RefreshGold(-1);
    InitStartPos();
    InitZoom();
    InitTime();
    CreateItems();
    ApplyMode();
    CheckHaveCanLink();
    RefreshUndo();
    AutoHint(true);
    Guide();
}

// The snapshot keeps its stars here, so InitScore can still read them after clearing the counter.
void GameUI::ClearScore() {
    _score = 0;
    if (Text* label = scoreText.Get()) label->text = std::to_string(_score);
}

void GameUI::AddScore(int score, bool /*showAni*/) {
    _score = SaturatingAdd(_score, score);
    if (Text* label = scoreText.Get()) label->text = std::to_string(_score);
    // The new total is stored, not the increase. On a resume with 12 saved stars the counter goes
    // from 0 to 12 and 12 is written back.
    ChangeCurrentLevel([star = _score](CurrentLevel& snapshot) { snapshot.star = star; });
}

void GameUI::InitScore() {
    ClearScore();
    if (IsResume()) AddScore(currentLevel->star, false);
}

// config.moveType keeps the level's own value, so 5 can still be read there while moveType holds
// the direction in use.
void GameUI::InitConfig() {
    nowLevel = SaveModel::GetPlayer().level;
    config = Config::Instance()->GetLevelConfigByLevel(nowLevel);
    const LevelSize size = Config::Instance()->GetLevelSizeConfigById(config.size);
    row = size.row;
    col = size.col;
    haveBomb = config.haveBomb;
    // Cycling directions advance before each slide, so the first slide is the first direction.
    moveType = config.moveType == 5 ? 0 : config.moveType;
}

void GameUI::InitLevel() {
    const std::string chosen = BOARD_CONTAINER_PREFIX + config.size;
    itemContent = root->Find(chosen);
    if (!itemContent) Log::Error(fmt::format("GameUI: the view has no board container {}", chosen));
    for (int k = 1; k <= BOARD_CONTAINER_COUNT; ++k) {
        if (Node* container = root->Find(BOARD_CONTAINER_PREFIX + std::to_string(k))) container->SetActive(false);
    }
    if (Node* container = itemContent.Get()) container->SetActive(true);
    if (Text* label = levelText.Get()) label->text = std::to_string(nowLevel);
    // The upper bound is exclusive, so this gives 1 to 6. CreateItem hands the number to the cells
    // too, so it is drawn before they are made.
    bgIndex = Random::Range(1, BG_COUNT + 1);
    if (Image* background = FindAChild<Image>("Bg")) {
        background->sprite = iResourceManager::LoadSprite(fmt::format("img_bg_00{}", bgIndex));
    }
}

// Cells are square and sized by the width alone. The start is the centre of cell (0, 0), half a
// cell outside the top left corner. For a 600 by 800 container centred on 0 with 6 columns,
// itemSize is 100, startX -350 and startY 450, so cell (1, 1) is centred at (-250, 350) and
// touches the corner.
void GameUI::InitStartPos() {
    const Node* container = itemContent.Get();
    if (!container || col < 1) return;
    const Rect area = container->transform()->rect();
    // The centre of the container's rectangle, in its own space: cells are placed inside it.
    const float px = area.x + area.width / 2.0f;
    const float py = area.y + area.height / 2.0f;
    itemSize = area.width / static_cast<float>(col);
    startX = px - area.width / 2.0f - itemSize / 2.0f;
    startY = py + area.height / 2.0f + itemSize / 2.0f;
}

void GameUI::InitZoom() {
    Node* container = itemContent.Get();
    Node* frame = FindAChild("BoardArea");
    if (!container || !frame) return;
    const Rect area = container->transform()->rect();
    // The ring stands a quarter of a cell outside the container; half a cell takes in the
    // links drawn along it.
    const float ring = itemSize / 2.0f;
    boardZoom = container->AddComponent<BoardZoom>();
    // With cells of 100, a 600 by 800 container gives bounds of 700 by 900.
    boardZoom->SetFrame(frame, {area.x - ring, area.y - ring, area.width + 2.0f * ring, area.height + 2.0f * ring});
}

// Rows count downwards, so y falls as i grows. With startX -350, itemSize 100 and 6 columns, ring
// column 0 moves from -350 to -325 and ring column 7 from 350 to 325, a quarter of a cell outside
// the container.
Vector3 GameUI::GetItemPos(int i, int j) const {
    const float s = itemSize;
    const float q = s / 4.0f;
    float x = startX + s * static_cast<float>(j);
    float y = startY - s * static_cast<float>(i);
    if (j == 0) x += q;
    if (j == col + 1) x -= q;
    if (i == 0) y -= q;
    if (i == row + 1) y += q;
    return {x, y, 0.0f};
}

void GameUI::CreateItems() {
    galleryId = PlayerPrefs::GetInt(THEME_KEY, 0);
    ChangeCurrentLevel([gallery = galleryId](CurrentLevel& snapshot) { snapshot.galleryId = gallery; });
    const int rows = row + 2;
    const int cols = col + 2;
    // This is a reference into the snapshot, so the list must not change before the loop below has
    // read it.
    const std::vector<int>& saved = currentLevel->itemTypeList;
    // A saved board has to hold the ring as well: 8 rows by 6 columns need 10 * 8 = 80 entries.
    // Another size, an empty list included, leads to a fresh deal.
    const bool restore = saved.size() == static_cast<size_t>(rows) * static_cast<size_t>(cols);

    int bombRow = -1;
    int bombCol = -1;
    if (!restore) {
        typeList.clear();
        RandomType();
        if (haveBomb && !relaxed) {
            // Never in the last playing row or column.
            bombCol = Random::Range(1, col);
            bombRow = Random::Range(1, row);
        }
    } else if (haveBomb && currentLevel->bobmPos >= 0) {
        // The position counts cells row by row with the ring included: with 8 columns in the grid,
        // 27 is row 3, column 3.
        bombRow = currentLevel->bobmPos / cols;
        bombCol = currentLevel->bobmPos % cols;
    }

    itemList.clear();
    bombItem = nullptr;
    size_t next = 0;
    for (int i = 0; i < rows; ++i) {
        std::vector<Item*>& cells = itemList.emplace_back();
        for (int j = 0; j < cols; ++j) {
            // On a fresh deal ring cells keep -1, and so do playing cells once the dealt list runs
            // out, as after a failed RandomType.
            int type = -1;
            if (restore) {
                type = saved[static_cast<size_t>(i * cols + j)];
            } else if (i >= 1 && i <= row && j >= 1 && j <= col && next < typeList.size()) {
                type = typeList[next++];
            }
            const bool bomb = i == bombRow && j == bombCol;
            Item* cell = CreateItem(i, j, type, bomb);
            // Leaves before a half-built grid can be written to the snapshot.
            if (!cell) return;
            cells.push_back(cell);
            if (bomb) bombItem = cell;
        }
    }
    SaveModel::ResetItemList(itemList);
    Checkpoint();
}

// Empty and ring cells get a view and an Item too, with type -1 and hasItem false, so the grid has
// no gaps. The link back to the form is weak, so a cell does not keep it alive.
Item* GameUI::CreateItem(int i, int j, int type, bool isBomb) {
    Node* view = ViewUtils::CreatePrefabAndSetParent(itemContent.Get(), ITEM_TEMPLATE);
    if (!view) {
        Log::Error(fmt::format("GameUI: cannot create the cell view {}", ITEM_TEMPLATE));
        return nullptr;
    }
    view->transform()->SetLocalPosition(GetItemPos(i, j));
    Item* item = view->AddComponent<Item>();
    item->IsBomb(isBomb, currentLevel ? currentLevel->bobmTime : 0);
    item->SetItemSize(itemSize);
    item->SetItemType(galleryId, type);
    item->gameUI = WeakSelf<GameUI>();
    item->pos = std::make_shared<Point>(i, j);
    item->hasItem = type != -1;
    item->SetImageBg(bgIndex);
    return item;
}

void GameUI::OnDestroyRoot() {
    // Each view's Attach added one listener.
    RemoveMsgListener(MyMessageType::GAME_UI, MessageHandler());
    // A view replaced by a newer one (the manager redisplayed the form) goes after the new one
    // is built: the timers and the grid are the new view's then.
    const bool replaced = root && !root->IsPendingDestroy();
    if (!replaced) {
        StopRoutine(coroutine);
        StopRoutine(goldAniCoro);
        // The cells die with the view.
        itemList.clear();
        canLinkList.clear();
        clickList.clear();
        tipItem.clear();
    }
    UIBase::OnDestroyRoot();
}

int GameUI::GalleryTypeCount(int galleryId) {
    const auto gallery = GalleryModel::GetGalleryById(galleryId);
    // An unknown gallery counts 0, which RandomType reports before leaving typeList empty.
    return gallery ? gallery->typeCount : 0;
}

// Types are added in twos so that pictures can be matched. Dividing by 2.0 keeps the half of an
// odd board: 5 by 5 gives 12.5, so k runs from 0 to 12 and 26 types are made, where whole-number
// division would stop at 24 for 25 cells.
void GameUI::RandomType() {
    const int typeCount = galleryTypeCount ? galleryTypeCount(galleryId) : 0;
    if (typeCount < 1) {
        Log::Error(fmt::format("RandomType: gallery {} has no pictures to deal from", galleryId));
        return;
    }
    // An odd board makes one pair more than it has cells; the spare tile is never dealt.
    for (int k = 0; k < row * col / 2.0; ++k) {
        const int type = Random::Range(1, typeCount + 1);
        typeList.push_back(type);
        typeList.push_back(type);
    }
    RandomSort1(typeList);
}

// Swapping neither adds nor loses entries, so the pairs stay whole. With four entries, the first
// swaps with the second or third, then the second with the third, and last the third with the
// fourth. A list of none or one is left as it is.
void GameUI::RandomSort1(std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    // On the last step the range i .. n - 2 is empty and Range gives n - 1.
    for (int i = 1; i < n; ++i) Swap(list, i - 1, Random::Range(i, n - 1));
}

void GameUI::Swap(std::vector<int>& list, int i, int j) { std::swap(list[i], list[j]); }
