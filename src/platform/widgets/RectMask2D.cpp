#include "platform/widgets/RectMask2D.h"

#include "platform/engine/Node.h"
#include "platform/widgets/RectTransform.h"

#include <algorithm>

RectMask2D::~RectMask2D() { ForgetWidgetPart(*this); }

Rect RectMask2D::ScreenRect() const {
    const Node* frame = area ? area.Get() : node();
    const auto corners = frame->transform()->GetWorldCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}
