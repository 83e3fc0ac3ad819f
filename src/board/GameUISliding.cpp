// GameUI, sliding: after a removal the remaining tiles of a level with a slide direction pack
// towards one side of the board. The grid changes at once, so the link rules and the saved
// snapshot see the packed board; the tile views follow a moment later.
#include "board/GameUI.h"

#include "board/Item.h"
#include "platform/engine/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/widgets/RectTransform.h"

#include <deque>
#include <utility>

namespace {

constexpr int MOVE_NONE = 0;
constexpr int MOVE_DOWN = 1;
constexpr int MOVE_LEFT = 2;
constexpr int MOVE_UP = 3;
constexpr int MOVE_RIGHT = 4;
constexpr int MOVE_CYCLE = 5;
constexpr int DIRECTION_COUNT = 4;

}  // namespace

void GameUI::DoMoveAni() {
    if (config.moveType == MOVE_NONE) return;
    if (config.moveType == MOVE_CYCLE) moveType = moveType % DIRECTION_COUNT + 1;
    switch (moveType) {
        case MOVE_DOWN: MoveVet(false); break;
        case MOVE_LEFT: MoveHor(true); break;
        case MOVE_UP: MoveVet(true); break;
        case MOVE_RIGHT: MoveHor(false); break;
        default: break;  // an unknown direction slides nothing
    }
}

void GameUI::MoveVet(bool toMin) {
    const int rows = static_cast<int>(itemList.size());
    const int cols = rows > 0 ? static_cast<int>(itemList[0].size()) : 0;
    for (int j = 0; j < cols; ++j) {
        std::vector<Item**> column;
        for (int i = 0; i < rows; ++i) column.push_back(&itemList[i][j]);
        PackLine(column, toMin, [this, j](int i) { return GetItemPos(i, j); });
        for (int i = 0; i < rows; ++i) itemList[i][j]->pos->x = i;
    }
}

void GameUI::MoveHor(bool toMin) {
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
        std::vector<Item*>& cells = itemList[i];
        std::vector<Item**> line;
        for (Item*& cell : cells) line.push_back(&cell);
        PackLine(line, toMin, [this, i](int j) { return GetItemPos(i, j); });
        for (int j = 0; j < static_cast<int>(cells.size()); ++j) cells[j]->pos->y = j;
    }
}

void GameUI::PackLine(const std::vector<Item**>& line, bool toMin, const std::function<Vector3(int index)>& position) {
    const int count = static_cast<int>(line.size());
    // Free cells met so far, nearest the packing end first.
    std::deque<int> free;
    for (int step = 0; step < count; ++step) {
        const int k = toMin ? step : count - 1 - step;
        Item* cell = *line[k];
        // The ring, and cells restored empty: neither a free cell nor a tile to move.
        if (cell->itemType == -1) continue;
        if (!cell->hasItem) {
            free.push_back(k);
            continue;
        }
        if (free.empty()) continue;
        const int target = free.front();
        free.pop_front();
        // Whole cells change places, so the picture, the bomb mark and its countdown go along.
        std::swap(*line[k], *line[target]);
        DOLocalMove(cell->node(), position(target), ITEM_MOVE_TIME)->SetDelay(ITEM_MOVE_DELAY);
        free.push_back(k);
    }
    for (int k = 0; k < count; ++k) {
        Item* cell = *line[k];
        if (!cell->hasItem) cell->node()->transform()->SetLocalPosition(position(k));
    }
}
