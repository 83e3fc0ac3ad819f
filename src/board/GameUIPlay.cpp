// GameUI, play: the pairs that can be linked now, the reshuffle when there is none, and the
// selection marks. Selecting and linking tiles is not built yet: ClickItem and OnMessage
// only say so, until the issue that builds them replaces their bodies.
#include "board/GameUI.h"

#include "board/GameModel.h"
#include "board/Item.h"
#include "platform/engine/Log.h"
#include "ui/KeyValuesUpdate.h"

#include <fmt/format.h>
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
    ResetCard();
}

void GameUI::ResetCard() {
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
    for (int attempt = 1;; ++attempt) {
        ShufflePictures(occupied);
        AllItemCancleClick();
        if (FindCanLinkPairs()) return;
        if (attempt == RESET_CARD_MAX_ATTEMPTS) break;
        Log::Info("需要洗牌");
    }
    Log::Warning(fmt::format("ResetCard: no linkable pair after {} shuffles; the board stays as it is",
                             RESET_CARD_MAX_ATTEMPTS));
}

void GameUI::AllItemCancleClick() {
    for (const auto& cells : itemList) {
        for (Item* cell : cells) cell->CancleClick();
    }
}

bool GameUI::FindCanLinkPairs() {
    canLinkList.clear();
    // Only tile-holding cells can pair, so walking them alone keeps the row-major order.
    const std::vector<Item*> occupied = OccupiedCells();
    for (size_t i = 0; i < occupied.size(); ++i) {
        for (size_t j = i + 1; j < occupied.size(); ++j) {
            Item* first = occupied[i];
            Item* second = occupied[j];
            if (first->itemType != second->itemType) continue;
            if (!GameModel::CheckLink(first->pos, second->pos, itemList).empty()) {
                canLinkList.push_back({first, second});
            }
        }
    }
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

void GameUI::ShufflePictures(const std::vector<Item*>& occupied) {
    typeList.clear();
    for (const Item* cell : occupied) typeList.push_back(cell->itemType);
    RandomSort1(typeList);
    for (size_t i = 0; i < occupied.size(); ++i) occupied[i]->SetItemType(galleryId, typeList[i]);
    // Every entry has been handed out.
    typeList.clear();
}

void GameUI::ClickItem(Item* item) {
    NotBuiltYet("ClickItem", fmt::format("selecting and matching (tile {} {})", item->pos ? item->pos->x : -1,
                                         item->pos ? item->pos->y : -1));
}

void GameUI::OnMessage(const KeyValuesUpdate& kv) { NotBuiltYet("OnMessage", fmt::format("handling message {}", kv.Key())); }
