// GameUI, play: taps select tiles and remove linked pairs with their stars, a cleared board
// is the win, the pairs that can be linked now are kept, with a reshuffle when there is none,
// and the form's messages: a bomb run out, gold credited and stars landed.
#include "board/GameUI.h"

#include "audio/AudioManager.h"
#include "audio/Vibration.h"
#include "board/GameModel.h"
#include "board/Item.h"
#include "board/LinkablePairs.h"
#include "board/LineItem.h"
#include "board/PlayClock.h"
#include "board/Star.h"
#include "board/TextTimer.h"
#include "config/Strings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"
#include "progress/LevelPlayModel.h"
#include "progress/SaveModel.h"
#include "screens/GameManager.h"
#include "ui/base/CoroutineHelper.h"
#include "ui/base/KeyValuesUpdate.h"
#include "ui/base/MyMessage.h"
#include "util/Saturating.h"
#include "util/ViewUtils.h"

#include <fmt/format.h>

#include <any>
#include <cmath>
#include <set>

namespace {

bool SomeTwoSharePicture(const std::vector<Item*>& cells) {
    std::set<int> seen;
    for (const Item* cell : cells) {
        if (!seen.insert(cell->itemType).second) return true;
    }
    return false;
}

}  // namespace

void GameUI::CheckHaveCanLink() {
    if (FindCanLinkPairs()) return;
    Log::Info("需要洗牌");
    if (showNotice && SomeTwoSharePicture(OccupiedCells())) showNotice(Strings::Get(RESHUFFLE_NOTICE));
    ResetCard();
}

void GameUI::ResetCard() {
    // The pictures move: no removal before can be taken back as it was.
    ClearUndo();
    const std::vector<Item*> occupied = OccupiedCells();
    // Some two cells of any board with two tiles or more can be linked, so a shuffle can help
    // exactly when two tiles share a picture.
    if (!SomeTwoSharePicture(occupied)) {
        canLinkList.clear();
        Log::Warning(fmt::format("ResetCard: no two of the {} tiles left share a picture, so no shuffle can give "
                                 "a linkable pair; the board stays as it is",
                                 occupied.size()));
        return;
    }
    std::vector<int> from(occupied.size());
    for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<int>(i);
    for (int attempt = 1;; ++attempt) {
        ShufflePictures(occupied, from);
        AllItemCancleClick();
        if (FindCanLinkPairs()) break;
        if (attempt == RESET_CARD_MAX_ATTEMPTS) {
            Log::Warning(fmt::format("ResetCard: no linkable pair after {} shuffles; the board stays as it is",
                                     RESET_CARD_MAX_ATTEMPTS));
            break;
        }
        Log::Info("需要洗牌");
    }
    AnimateShuffle(occupied, from);
}

void GameUI::AnimateShuffle(const std::vector<Item*>& occupied, const std::vector<int>& from) {
    for (size_t i = 0; i < occupied.size(); ++i) {
        const Item* source = occupied[static_cast<size_t>(from[i])];
        if (source == occupied[i]) continue;
        const Vector3 sourceAt = source->node()->transform()->localPosition();
        occupied[i]->GlidePictureFrom(sourceAt - occupied[i]->node()->transform()->localPosition(), SHUFFLE_MOVE_TIME);
    }
    Node* board = itemContent.Get();
    if (!board) return;
    CanvasGroup* group = board->GetComponent<CanvasGroup>();
    if (!group) group = board->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    StopRoutine(shuffleSettle);
    shuffleSettle = CoroutineHelper::Instance()->WaitForSeconds(SHUFFLE_MOVE_TIME, [weak = WeakSelf<GameUI>()] {
        std::shared_ptr<GameUI> self = weak.lock();
        if (!self || !self->itemContent) return;
        if (CanvasGroup* settled = self->itemContent->GetComponent<CanvasGroup>()) settled->blocksRaycasts = true;
    });
}

void GameUI::AllItemCancleClick() {
    for (const auto& cells : itemList) {
        for (Item* cell : cells) cell->CancleClick();
    }
}

bool GameUI::FindCanLinkPairs() {
    LinkablePairs().Find(itemList, canLinkList);
    return !canLinkList.empty();
}

std::vector<Item*> GameUI::OccupiedCells() const {
    std::vector<Item*> occupied;
    for (const auto& cells : itemList) {
        for (Item* cell : cells) {
            if (cell->hasItem) occupied.push_back(cell);
        }
    }
    return occupied;
}

void GameUI::ShufflePictures(const std::vector<Item*>& occupied, std::vector<int>& from) {
    // The cells' places are shuffled as the types would be: the same draws, the same order.
    std::vector<int> order(occupied.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    RandomSort1(order);
    typeList.clear();
    for (const int k : order) typeList.push_back(occupied[static_cast<size_t>(k)]->itemType);
    const std::vector<int> before = from;
    for (size_t i = 0; i < occupied.size(); ++i) {
        occupied[i]->SetItemType(galleryId, typeList[i]);
        from[i] = before[static_cast<size_t>(order[i])];
    }
    // Every entry has been handed out.
    typeList.clear();
}

void GameUI::ClickItem(Item* item) {
    ClearTip();
    AutoHint(false);
    if (clickList.size() != 1) {
        clickList = {item};
        return;
    }
    Item* first = clickList[0];
    // The selected tile tapped again stays selected.
    if (first == item) return;
    clickList.push_back(item);
    AllItemCancleClick();
    if (first->itemType == item->itemType) {
        const PointList path = GameModel::CheckLink(first->pos, item->pos, itemList);
        if (!path.empty()) {
            StartTiming(true);
            HideTwoItem(path);
            return;
        }
    }
    // Not a pair: both say so, and the tile tapped last becomes the only selection.
    first->Shake();
    item->Shake();
    AudioManager::Instance()->PlaySingle(MISS_SOUND);
    Vibration::Pulse(Vibration::MISS);
    clickList.clear();
    item->OnClickItem();
}

void GameUI::ClearTip() {
    for (const Ref<LineItem>& piece : tipItemList) {
        if (LineItem* line = piece.Get()) line->DestroyThis();
    }
    tipItemList.clear();
    for (Item* tile : tipItem) tile->StopTwinkle();
    tipItem.clear();
}

void GameUI::HideTwoItem(const PointList& pathList) {
    RememberRemoval(pathList);
    needAddStarCount += static_cast<int>(pathList.size());
    CreateAllStar(pathList);
    for (Item* tile : clickList) {
        tile->hasItem = false;
        tile->fly();
    }
    DoMoveAni();
    clickList.clear();
    AudioManager::Instance()->PlaySingle(CLEAR_SOUND);
    Vibration::Pulse(Vibration::REMOVAL);
    if (levelPlay) {
        levelPlay->pairsRemoved += 1;
        if (const PlayClock* clock = playClock.Get()) levelPlay->playSeconds = clock->seconds;
        // Written with the snapshot below.
        LevelPlayModel::Store();
    }
    if (GameModel::IsFinish(itemList)) {
        SaveModel::ResetItemList();
        GameFinish();
    } else {
        SaveModel::ResetItemList(itemList);
        CheckHaveCanLink();
    }
    RefreshUndo();
}

void GameUI::CreateAllStar(const PointList& pathList) {
    const Node* counter = FindAChild("StarNode");
    const Vector3 flyPos = counter ? counter->transform()->position() : Vector3{};
    const int height = static_cast<int>(std::ceil(itemSize + 1.0f));
    for (size_t k = 0; k < pathList.size(); ++k) {
        const Point& point = *pathList[k];
        Node* view = ViewUtils::CreatePrefabAndSetParent(itemContent.Get(), STAR_TEMPLATE);
        if (!view) {
            Log::Error(fmt::format("GameUI: cannot create the star view {}", STAR_TEMPLATE));
            continue;
        }
        view->transform()->SetLocalPosition(GetItemPos(point.x, point.y));
        view->AddComponent<Star>()->initLine(static_cast<int>(k), pathList, height, flyPos, itemList[point.x][point.y]);
        // An undo takes back the stars of its removal that are still flying.
        if (!undoSteps_.empty()) undoSteps_.back().starViews.emplace_back(view);
    }
}

void GameUI::OnMessage(const KeyValuesUpdate& kv) {
    if (kv.Key() == MyMessage::TIME_OUT) {
        LoseLevel(BOMB_WENT_OFF_TEXT);
        return;
    }
    if (kv.Key() == MyMessage::RELAXED_CHANGED) {
        if (const bool* on = std::any_cast<bool>(&kv.Values())) SetLevelRelaxed(*on);
        return;
    }
    if (kv.Key() == MyMessage::REFRESH_RES) {
        // The gold just credited; without it (or with another payload) only the label.
        const int* added = std::any_cast<int>(&kv.Values());
        RefreshGold(added ? *added : -1);
        return;
    }
    if (kv.Key() != MyMessage::REFRESH_STAR) return;
    addStarCount += 1;
    AddScore(1, false);
    if (addStarCount < needAddStarCount || !win) return;
    if (openWinForm) {
        openWinForm(_score, useTime);
    } else {
        Log::Warning("GameUI: the level is won but no win form is registered to open");
    }
}

void GameUI::GameFinish() {
    win = true;
    undoSteps_.clear();
    StopRoutine(coroutine);
    // The cleared snapshot, the level's raise and the win's gold are one write, so that no
    // ending of the process between them loses the gold or replays the level.
    PlayerPrefs::WriteTogether together;
    if (currentLevel) wonLevel_ = *currentLevel;
    SaveModel::ClearCurrentLevel();
    currentLevel = &wonLevel_;
    StartTiming(false);
    const float left = textTimer ? textTimer->getTime() : 0.0f;
    // A revive restarts the countdown at more than some levels' whole time: never fewer than
    // no seconds used.
    const int used = config.time - static_cast<int>(left / 10000.0f);
    useTime = used > 0 ? used : 0;
    // Counted for the win form's lucky reward.
    GameManager::Instance()->gameNum += 1;
    // Before the level is raised, in the same write.
    RecordWin();
    // The stars still in flight count already.
    const int stars = SaturatingAdd(_score, needAddStarCount - addStarCount);
    SaveModel::LevelUp();
    // Relaxed, the time earns nothing.
    SaveModel::AddGold(SaturatingAdd(GameModel::StarGold(stars), relaxed ? 0 : GameModel::TimeGold(useTime)), false);
    // Shown at once: the counter stays in sight under the win form.
    RefreshGold(-1);
    Checkpoint();
}
