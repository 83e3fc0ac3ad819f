// RaycastResult: one graphic under the pointer.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Graphic;
class Node;

struct RaycastResult {
    Ref<Node> node;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    // Position among the raycast targets in draw order: higher is drawn later, on top.
    int drawIndex = -1;

    bool isValid() const { return node != nullptr; }
};
