// GameUI, undo: each removal keeps the grid as it stood before it, so the last one can be
// taken back: its tiles return with their pictures (a removed bomb with the seconds it had),
// every slide it caused is reversed, its stars are taken back, landed or still flying, and
// the snapshot is stored as the undo left it. The clock is not rewound.
#include "board/GameUI.h"

#include "board/Item.h"
#include "platform/engine/Node.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/NodeTweens.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "progress/LevelPlayModel.h"
#include "progress/SaveModel.h"
#include "services/FBstatistics.h"
#include "util/LocalizedText.h"

#include <string>
#include <utility>

namespace {

constexpr const char* UNDO_BUTTON = "UndoBtn";
constexpr const char* UNDO_COIN = "UndoBtn/Coin";

}  // namespace

void GameUI::RememberRemoval(const PointList& pathList) {
    UndoStep step;
    step.grid = itemList;
    step.removed = {clickList[0], clickList[1]};
    step.moveType = moveType;
    step.stars = static_cast<int>(pathList.size());
    undoSteps_.push_back(std::move(step));
}

bool GameUI::CanUndo() const { return !undoSteps_.empty() && !win && !gameOver; }

void GameUI::ClearUndo() {
    undoSteps_.clear();
    RefreshUndo();
}

void GameUI::OnClickUndo() {
    // Like the other tools, logged before any check.
    FBstatistics::LogEvent("clicktool", {{"name", "undo"}});
    if (!CanUndo()) return;
    const bool free = !levelPlay || !levelPlay->freeUndoUsed;
    if (!free && !SaveModel::CheckGold(undoPrice, true)) return;
    UndoStep step = std::move(undoSteps_.back());
    undoSteps_.pop_back();

    ClearTip();
    clickList.clear();
    AllItemCancleClick();

    // A star that has landed was counted; one still flying is stopped before it is.
    int landed = 0;
    for (const Ref<Node>& view : step.starViews) {
        Node* star = view.Get();
        if (star && !star->IsPendingDestroy()) {
            ::Destroy(star);
        } else {
            ++landed;
        }
    }
    needAddStarCount -= step.stars;
    addStarCount -= landed;
    _score -= landed;
    if (Text* label = scoreText.Get()) label->text = std::to_string(_score);

    itemList = std::move(step.grid);
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
        for (int j = 0; j < static_cast<int>(itemList[i].size()); ++j) {
            Item* cell = itemList[i][j];
            cell->pos->x = i;
            cell->pos->y = j;
            // A slide still on its way would carry the view off again.
            DOKill(cell->node());
            cell->node()->transform()->SetLocalPosition(GetItemPos(i, j));
        }
    }
    for (Item* tile : step.removed) tile->Return();
    moveType = step.moveType;

    {
        // The gold, the level's record, the stars and the board go to the store as one write.
        PlayerPrefs::WriteTogether together;
        if (levelPlay) {
            levelPlay->pairsRemoved -= 1;
            levelPlay->freeUndoUsed = true;
            LevelPlayModel::Store();
        }
        if (!free) SaveModel::UseGold(undoPrice);
        ChangeCurrentLevel([stars = _score](CurrentLevel& snapshot) { snapshot.star = stars; });
        SaveModel::ResetItemList(itemList);
    }
    RefreshGold(-1);
    CheckHaveCanLink();
}

void GameUI::RefreshUndo() {
    const bool enabled = CanUndo();
    if (Node* control = FindAChild(UNDO_BUTTON)) {
        if (Button* button = control->GetComponent<Button>()) button->interactable = enabled;
        CanvasGroup* group = control->GetComponent<CanvasGroup>();
        if (!group) group = control->AddComponent<CanvasGroup>();
        group->alpha = enabled ? 1.0f : UNDO_DISABLED_ALPHA;
    }
    const bool free = !levelPlay || !levelPlay->freeUndoUsed;
    SetActive(UNDO_COIN, !free);
    Text* label = undoText.Get();
    if (!label) return;
    if (!free) {
        LocalizedText::WritePlain(*label, std::to_string(undoPrice));
        ColourPrice(label, undoPrice);
    } else {
        LocalizedText::Bind(label->node(), UNDO_FREE_TEXT);
        label->color = PRICE_AFFORDABLE;
    }
}
