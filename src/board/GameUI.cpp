#include "board/GameUI.h"

#include "board/GameModel.h"
#include "board/Item.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "progress/GalleryModel.h"

#include <fmt/format.h>
#include <set>
#include <utility>

namespace {

bool SomeTwoSharePicture(const std::vector<Item*>& cells) {
    std::set<int> seen;
    for (const Item* cell : cells) {
        if (!seen.insert(cell->itemType).second) return true;
    }
    return false;
}

}  // namespace

int GameUI::GalleryTypeCount(int galleryId) {
    const auto gallery = GalleryModel::GetGalleryById(galleryId);
    return gallery ? gallery->typeCount : 0;
}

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

void GameUI::RandomSort1(std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    // On the last step the range i .. n - 2 is empty and Range gives n - 1.
    for (int i = 1; i < n; ++i) Swap(list, i - 1, Random::Range(i, n - 1));
}

void GameUI::Swap(std::vector<int>& list, int i, int j) { std::swap(list[i], list[j]); }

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
