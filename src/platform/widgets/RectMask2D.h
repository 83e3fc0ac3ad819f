// RectMask2D: everything drawn below its node shows only inside a screen rectangle, and is
// hit only there. The rectangle is the node's own, or that of `area` when one is given: a
// node that stays put while the masked one moves and scales (a zoomed board inside its frame).
// Masks nest: an inner one clips within the outer one.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Node;

class RectMask2D : public Cloneable<RectMask2D> {
public:
    ~RectMask2D() override;

    Ref<Node> area;

    // The axis-aligned screen rectangle around the area's rectangle as placed now.
    Rect ScreenRect() const;
};
