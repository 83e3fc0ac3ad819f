#include "board/Star.h"

#include "board/Item.h"
#include "config/Const.h"
#include "config/ObjectExtentions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/tween/NodeTweens.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/RectTransform.h"
#include "ui/base/MessageCenter.h"
#include "ui/base/MyMessage.h"
#include "ui/base/MyMessageType.h"

void Star::initLine(int pathIndex, const PointList& pointList, int height, Vector3 target, Item* cell) {
    LineItem::initLine(pathIndex, pointList, height, cell);
    index = pathIndex;
    flyPos = target;
    flyFlag = true;
    if (Node* picture = ObjectExtentions::FindAChild(node(), "Star")) {
        picture->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        DOScale(picture, POP_SCALE, POP_TIME)->OnComplete([picture] { DOScale(picture, 1.0f, SETTLE_TIME); });
    }
}

void Star::Update() {
    if (!flyFlag) return;
    timer += Time::deltaTime;
    if (timer < Const::STAR_STAY_TIME) return;
    // Cleared first, so the flight starts once.
    flyFlag = false;
    fly();
}

// Lower rows fly longer: row 3 adds three intervals to STAR_FLY_TIME.
float Star::FlyTime(int row) { return Const::STAR_FLY_TIME + Const::STAR_FLY_INTERVAL_TIME * static_cast<float>(row); }

void Star::fly() {
    hideAllLine();
    // A zoomed board is cut to its frame, and the counter stands outside it: the star leaves
    // the board, keeping its place on the screen, to be seen all the way.
    Node* board = node()->parent();
    const RectMask2D* frame = board ? board->GetComponent<RectMask2D>() : nullptr;
    if (frame && frame->enabled() && board->parent()) node()->transform()->SetParent(board->parent(), true);
    // The row the cell stands on now, after any slide since the removal.
    const Item* cell = item.Get();
    const int row = cell && cell->pos ? cell->pos->x : 0;
    DOMove(node(), flyPos, FlyTime(row))->SetEase(Ease::OutCirc)->OnComplete([this] {
        Destroy(node());
        MessageCenter::SendMessage(MyMessageType::GAME_UI, MyMessage::REFRESH_STAR);
    });
}
