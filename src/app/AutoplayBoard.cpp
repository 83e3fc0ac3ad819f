#include "app/AutoplayBoard.h"

#include "board/GameModel.h"
#include "board/GameUI.h"
#include "board/Item.h"
#include "platform/widgets/RectTransform.h"

#include <cmath>

namespace {

// How far (in the board's units) a view may stand from its cell and still count as there.
constexpr float REST_SLACK = 0.5f;

bool HasTile(const Item* cell) { return cell && cell->hasItem && cell->pos; }

}  // namespace

std::vector<Item*> AutoplayBoard::Tiles() const {
    std::vector<Item*> tiles;
    for (const std::vector<Item*>& line : game_.itemList) {
        for (Item* cell : line) {
            if (HasTile(cell)) tiles.push_back(cell);
        }
    }
    return tiles;
}

bool AutoplayBoard::Settled() const {
    for (const Item* tile : Tiles()) {
        if (!tile->rect) continue;
        const Vector3 place = game_.GetItemPos(tile->pos->x, tile->pos->y);
        const Vector3 now = tile->rect->localPosition();
        if (std::fabs(now.x - place.x) > REST_SLACK || std::fabs(now.y - place.y) > REST_SLACK) return false;
    }
    return true;
}

bool AutoplayBoard::StillLinkable(const ItemPair& pair) const {
    const Item* a = pair[0];
    const Item* b = pair[1];
    if (!HasTile(a) || !HasTile(b) || a == b || a->itemType != b->itemType) return false;
    return !GameModel::CheckLink(a->pos, b->pos, game_.itemList).empty();
}

std::vector<ItemPair> AutoplayBoard::LinkablePairs() const {
    // The game keeps every linkable pair of its board, as its hint uses them; each is
    // checked again, so a list the game has not rebuilt yet offers nothing stale.
    std::vector<ItemPair> pairs;
    for (const ItemPair& pair : game_.canLinkList) {
        if (StillLinkable(pair)) pairs.push_back(pair);
    }
    return pairs;
}

bool AutoplayBoard::ChoosePair(std::mt19937& random, ItemPair& pair) const {
    const std::vector<ItemPair> pairs = LinkablePairs();
    if (pairs.empty()) return false;
    // A player takes the bomb away first once it can be.
    for (const ItemPair& candidate : pairs) {
        if (candidate[0]->isBomb || candidate[1]->isBomb) {
            pair = candidate;
            return true;
        }
    }
    pair = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(random)];
    return true;
}
