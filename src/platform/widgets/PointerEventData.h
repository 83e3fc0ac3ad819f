// PointerEventData: the state of the pointer that an event handler receives. Positions are
// screen pixels, origin at the lower-left corner, y up.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/RaycastResult.h"

#include <vector>

class Node;

struct PointerEventData {
    Vector2 position;
    Vector2 delta;          // movement since the previous pointer event
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;    // wheel notches of a scroll event; y > 0 rolls away from the user
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Node> pointerEnter;          // the node the pointer is over
    Ref<Node> pointerPress;          // the node that took the press and will get its release
    Ref<Node> rawPointerPress;       // the node hit by the press, handler or not
    Ref<Node> pointerDrag;           // the node that will get drag events of this press
    std::vector<Ref<Node>> hovered;  // every node the pointer is inside, innermost first
    bool eligibleForClick = false;
    bool dragging = false;
};
