// GameUI, tools: the hint (bought, or free on the first level), the shuffle and the change of
// gallery, each paid with gold and each logged as "clicktool".
#include "board/GameUI.h"

#include "board/GameModel.h"
#include "board/Item.h"
#include "board/LineItem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Image.h"
#include "progress/GalleryModel.h"
#include "progress/SaveModel.h"
#include "services/FBstatistics.h"
#include "ui/base/CoroutineHelper.h"
#include "util/ViewUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* TIP_TEMPLATE = "TipItem";
// Behind the tile views: only the first cell, a ring cell that never shows, stays before it.
constexpr int TIP_SIBLING_INDEX = 1;

void LogTool(const char* name) { FBstatistics::LogEvent("clicktool", {{"name", name}}); }

}  // namespace

void GameUI::AutoHint(bool hint) {
    if (SaveModel::GetPlayer().level > 1) return;
    if (hint) OnClickHint(false);
    StopRoutine(coroutine);
    CoroutineHelper* service = CoroutineHelper::Instance();
    coroutine = service->WaitForSeconds(AUTO_HINT_DELAY, [weak = WeakSelf<GameUI>()] {
        if (std::shared_ptr<GameUI> self = weak.lock()) self->AutoHint(true);
    });
}

void GameUI::OnClickHint(bool needGold) {
    LogTool("prompt");
    if (!tipItemList.empty()) return;
    // A cleared board keeps the pairs of before its last removal; a board that no shuffle
    // could mend has none. Neither has a pair to show, so neither is charged.
    if (canLinkList.empty() || GameModel::IsFinish(itemList)) return;
    if (needGold) {
        if (!SaveModel::CheckGold(hintPrice, true)) return;
        SaveModel::UseGold(hintPrice);
    }
    ClearTip();
    RefreshGold(-1);
    // The selection stays: a tile selected before the hint is still the first of the next pair.
    AllItemCancleClick();
    const ItemPair& pair = canLinkList[Random::Range(0, static_cast<int>(canLinkList.size()))];
    Item* a = pair[0];
    Item* b = pair[1];
    a->HintItem();
    b->HintItem();
    CreatLine(a->pos, b->pos);
    tipItem.push_back(a);
    tipItem.push_back(b);
}

void GameUI::CreatLine(const std::shared_ptr<Point>& a, const std::shared_ptr<Point>& b) {
    // `a` comes first in row-major order, so this is the path removing the pair shows when
    // `a` is tapped first.
    CreateTipLine(GameModel::CheckLink(a, b, itemList));
}

void GameUI::CreateTipLine(const PointList& pathList) {
    tipItemList.clear();
    const int height = static_cast<int>(std::ceil(itemSize + 1.0f));
    for (size_t k = 0; k < pathList.size(); ++k) {
        Item* cell = itemList[pathList[k]->x][pathList[k]->y];
        Node* piece = ViewUtils::CreatePrefabAndSetParent(itemContent.Get(), TIP_TEMPLATE);
        if (!piece) {
            Log::Error(fmt::format("GameUI: cannot create the hint piece {}", TIP_TEMPLATE));
            return;
        }
        // Where the cell's tile is drawn once any slide has ended, as the stars are placed: a
        // tile that slid a moment ago may not have arrived yet.
        piece->transform()->SetLocalPosition(GetItemPos(pathList[k]->x, pathList[k]->y));
        piece->SetSiblingIndex(TIP_SIBLING_INDEX);
        LineItem* line = piece->AddComponent<LineItem>();
        line->initLine(static_cast<int>(k), pathList, height, cell);
        tipItemList.emplace_back(line);
    }
}

void GameUI::OnClickReset() {
    LogTool("refresh");
    if (GameModel::IsFinish(itemList)) return;
    if (!SaveModel::CheckGold(resetPrice, true)) return;
    // The gold and the shuffled board it bought are one write.
    PlayerPrefs::WriteTogether together;
    SaveModel::UseGold(resetPrice);
    RefreshGold(-1);
    ResetCard();
    SaveModel::ResetItemList(itemList);
}

bool GameUI::CanDrawAnotherGallery() const {
    return std::any_of(GalleryModel::currentGalleryData.begin(), GalleryModel::currentGalleryData.end(),
                       [this](const GalleryData& gallery) { return gallery.id != galleryId; });
}

void GameUI::OnClickImage() {
    LogTool("changepicture");
    if (GalleryModel::alreadyGalleryData.size() <= 1) return;
    if (GameModel::IsFinish(itemList)) return;
    // Every draw would give back the gallery shown (or, with nothing selected, none at all,
    // which would hide every tile): the player would pay for nothing.
    if (!CanDrawAnotherGallery()) {
        Log::Info(fmt::format("GameUI.OnClickImage: no selected gallery other than {}; nothing to change to", galleryId));
        return;
    }
    if (!SaveModel::CheckGold(changeImagePrice, true)) return;
    // The gold and the board in its new pictures are one write.
    PlayerPrefs::WriteTogether together;
    SaveModel::UseGold(changeImagePrice);
    RefreshGold(-1);

    const int oldGallery = galleryId;
    for (int draw = 1; draw <= GALLERY_DRAW_MAX; ++draw) {
        galleryId = GalleryModel::GetRandomGallery();
        if (galleryId != oldGallery) break;
    }
    ChangeCurrentLevel([gallery = galleryId](CurrentLevel& snapshot) { snapshot.galleryId = gallery; });
    ClearUndo();
    SaveModel::ResetItemList(itemList);

    for (const auto& cells : itemList) {
        for (Item* cell : cells) cell->SetAlpha(0.0f);
    }
    auto reskin = [weak = WeakSelf<GameUI>()] {
        std::shared_ptr<GameUI> self = weak.lock();
        if (!self) return;
        for (const auto& cells : self->itemList) {
            for (Item* cell : cells) cell->ChangeGallery(self->galleryId, cell->itemType);
        }
    };
    Image* mask = viewMask.Get();
    if (!mask) {
        reskin();
        return;
    }
    mask->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    DOFade(mask, 0.0f, VIEW_MASK_FADE_TIME)->OnComplete(reskin);
}
