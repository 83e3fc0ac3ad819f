/*
 * Measures the mask's screen rectangle from current placement on each call, without storing it.
 */
#include "platform/widgets/RectMask2D.h"

#include "platform/engine/Node.h"
#include "platform/widgets/RectTransform.h"

RectMask2D::~RectMask2D() { ForgetWidgetPart(*this); }

Rect RectMask2D::ScreenRect() const {
    const Node* frame = area ? area.Get() : node();
    return frame->transform()->GetWorldBounds();
}
