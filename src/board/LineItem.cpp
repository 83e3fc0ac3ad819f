/*
 * Draws the part of a link path that lies on one cell by switching on some of four ready-made
 * segments. initLine() hides and sizes all four, then checkShowLine() shows those facing the
 * neighbouring points. An end piece therefore shows one segment and a middle piece two.
 */
#include "board/LineItem.h"

#include "board/Item.h"
#include "platform/engine/Node.h"

void LineItem::initLine(int index, const PointList& pointList, int height, Item* cell) {
    lineU = node()->Find("LineU");
    lineD = node()->Find("LineD");
    lineL = node()->Find("LineL");
    lineR = node()->Find("LineR");
    item = cell;
    hideAllLine();
    // A height of 101 gives 50 + 10 = 60.
    const float length = static_cast<float>(SegmentLength(height));
    // Read before the resize below; all four segments take LineU's thickness.
    const float thickness = lineU ? lineU->transform()->sizeDelta().y : 0.0f;
    for (const Ref<Node>& line : {lineU, lineD, lineL, lineR}) {
        if (line) line->transform()->SetSizeDelta({length, thickness});
    }
    const int last = static_cast<int>(pointList.size()) - 1;
    if (index > 0) checkShowLine(*pointList[index], *pointList[index - 1]);
    if (index < last) checkShowLine(*pointList[index], *pointList[index + 1]);
}

void LineItem::hideAllLine() {
    for (const Ref<Node>& line : {lineU, lineD, lineL, lineR}) {
        if (line) line->SetActive(false);
    }
}

void LineItem::checkShowLine(const Point& now, const Point& next) {
    const char* side = nullptr;
    if (next.x < now.x) side = "LineU";
    if (next.x > now.x) side = "LineD";
    if (next.y < now.y) side = "LineL";
    if (next.y > now.y) side = "LineR";
    // Equal points have no direction, so nothing is shown.
    if (!side) return;
    if (Node* line = node()->Find(side)) line->SetActive(true);
}

void LineItem::DestroyThis() { Destroy(node()); }
