// GameUI, opening and dealing: the pictures of a fresh board.
#include "board/GameUI.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "progress/GalleryModel.h"

#include <fmt/format.h>
#include <utility>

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
