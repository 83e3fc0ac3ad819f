/*
 * Scrolls by changing the content's anchored position, whether from a drag, the wheel or a
 * normalized position, and then pulls the content back until it covers the window. Content and
 * viewport are found by path when first needed, and looked up again if their reference becomes
 * empty. Measurements and pointer positions are converted to the space of the content's parent,
 * where a distance can be added directly to the anchored position. OnBeginDrag has to come before
 * OnDrag, because it records the starting points from which each drag target is computed.
 */
#include "platform/widgets/ScrollRect.h"

#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/PointerEventData.h"

#include <algorithm>

namespace {
// The path of `descendant` below `ancestor` ("Viewport/Content"), or "" when it is not below it.
std::string PathBelow(const Node* ancestor, const Node* descendant) {
    if (!ancestor || !descendant || !descendant->IsChildOf(ancestor)) return {};
    std::string path = descendant->name;
    // Names are put in front on the way up, "Content" and then "Viewport/Content"; the ancestor's
    // own name is left out.
    for (const Node* node = descendant->parent(); node != ancestor; node = node->parent())
        path = node->name + "/" + path;
    return path;
}

float Along(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
}

ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other),
      horizontal(other.horizontal),
      vertical(other.vertical),
      scrollSensitivity(other.scrollSensitivity),
      contentPath_(other.contentPath_),
      viewportPath_(other.viewportPath_) {
    // The references are not copied, as they point into the source tree. A path worked out from
    // the live node replaces the stored one, which SetContent may have cleared. A target outside
    // the source's tree gives no path, so the stored one stays.
    if (const std::string path = PathBelow(other.node(), other.content_.Get()); !path.empty()) contentPath_ = path;
    if (const std::string path = PathBelow(other.node(), other.viewport_.Get()); !path.empty()) viewportPath_ = path;
}

Node* ScrollRect::content() const {
    // While the reference is empty the lookup is repeated on each call, so content that appears
    // later under this path is still found.
    if (!content_ && !contentPath_.empty() && node()) content_ = node()->Find(contentPath_);
    return content_.Get();
}

void ScrollRect::SetContent(Node* target) {
    content_ = target;
    // With the old path left in place, setting null would only make content() find the former node
    // again.
    contentPath_.clear();
}

Node* ScrollRect::viewport() const {
    if (!viewport_ && !viewportPath_.empty() && node()) viewport_ = node()->Find(viewportPath_);
    // The fallback to the own node is not stored in `viewport_`, so a path that fails now can
    // still resolve later.
    return viewport_ ? viewport_.Get() : node();
}

void ScrollRect::SetViewport(Node* target) {
    viewport_ = target;
    viewportPath_.clear();
}

bool ScrollRect::Extents(int axis, Extent& contentExtent, Extent& windowExtent) const {
    Node* contentNode = content();
    Node* windowNode = viewport();
    if (!contentNode || !windowNode) return false;
    const RectTransform* space = contentNode->transform()->parent();
    const auto measure = [&](const Node& measured) {
        // Starts inside out, so the first corner sets both ends. Taking the extremes of four
        // corners also gives the span of a rotated rectangle.
        Extent extent{1e30f, -1e30f};
        for (const Vector3& corner : measured.transform()->GetWorldCorners()) {
            const float at = Along(space ? space->InverseTransformPoint(corner) : corner, axis);
            extent.min = std::min(extent.min, at);
            extent.max = std::max(extent.max, at);
        }
        return extent;
    };
    contentExtent = measure(*contentNode);
    windowExtent = measure(*windowNode);
    // Content smaller than the window counts as window-sized, grown about its pivot.
    const float shortfall = (windowExtent.max - windowExtent.min) - (contentExtent.max - contentExtent.min);
    if (shortfall > 0.0f) {
        const float pivot = axis == 0 ? contentNode->transform()->pivot().x : contentNode->transform()->pivot().y;
        // A top-pivoted list (pivot 1) of height 200 in a window of 500 is short by 300: its lower
        // end drops by 300 and its top stays, so clamping lines up the top edges.
        contentExtent.min -= shortfall * pivot;
        contentExtent.max += shortfall * (1.0f - pivot);
    }
    return true;
}

void ScrollRect::MoveContent(Vector2 delta) {
    Node* contentNode = content();
    if (!contentNode) return;
    RectTransform* frame = contentNode->transform();
    frame->SetAnchoredPosition(frame->anchoredPosition() + delta);
}

void ScrollRect::ClampContent() {
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        Extent contentExtent{};
        Extent windowExtent{};
        // Without content there is nothing to measure, and the content stays unmoved on both axes.
        if (!Extents(axis, contentExtent, windowExtent)) return;
        float move = 0.0f;
        // Extents makes the content at least window-sized, so a gap can open at only one end. For
        // a window 0 to 500, content at 20 to 920 moves by -20, and content at -450 to 450 moves
        // by 50. The tolerance keeps rounding errors from shifting the content every frame.
        if (contentExtent.min > windowExtent.min + 0.001f) {
            move = windowExtent.min - contentExtent.min;
        } else if (contentExtent.max < windowExtent.max - 0.001f) {
            move = windowExtent.max - contentExtent.max;
        }
        (axis == 0 ? offset.x : offset.y) = move;
    }
    if (offset.x != 0.0f || offset.y != 0.0f) MoveContent(offset);
}

float ScrollRect::NormalizedPosition(int axis) const {
    Extent contentExtent{};
    Extent windowExtent{};
    if (!Extents(axis, contentExtent, windowExtent)) return 0.0f;
    const float travel = (contentExtent.max - contentExtent.min) - (windowExtent.max - windowExtent.min);
    // With no room to travel the division would be by about zero, so the answer is one of the two
    // ends.
    if (travel <= 0.001f) return windowExtent.min > contentExtent.min ? 1.0f : 0.0f;
    // A window 0 to 500 over content -300 to 600 has travel 400, giving 300 / 400 = 0.75.
    return (windowExtent.min - contentExtent.min) / travel;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    Extent contentExtent{};
    Extent windowExtent{};
    if (!Extents(axis, contentExtent, windowExtent)) return;
    const float travel = (contentExtent.max - contentExtent.min) - (windowExtent.max - windowExtent.min);
    // The inverse of NormalizedPosition: with travel 400 and the window starting at 0, a value of
    // 0.25 puts the content's lower end at -100. Values outside 0 to 1 are clamped.
    const float wantedMin = windowExtent.min - std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, travel);
    const float move = wantedMin - contentExtent.min;
    MoveContent(axis == 0 ? Vector2{move, 0.0f} : Vector2{0.0f, move});
    ClampContent();
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

Vector2 ScrollRect::PointerInContentParent(Vector2 screenPosition) const {
    const Node* contentNode = content();
    const RectTransform* space = contentNode ? contentNode->transform()->parent() : nullptr;
    // Screen coordinates are used as world coordinates at depth zero.
    const Vector3 world{screenPosition.x, screenPosition.y, 0.0f};
    const Vector3 local = space ? space->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    Node* contentNode = content();
    if (!contentNode || !isActiveAndEnabled()) return;
    dragging_ = true;
    // From where the press began, so the list stays under the finger across the drag threshold.
    dragStartPointer_ = PointerInContentParent(eventData.pressPosition);
    dragStartContent_ = contentNode->transform()->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Node* contentNode = content();
    if (!dragging_ || !contentNode) return;
    // Measured from the start of the drag, not from the last event, so movement cut off by
    // clamping does not add up to an offset between pointer and content. An axis that is switched
    // off keeps its starting coordinate.
    const Vector2 moved = PointerInContentParent(eventData.position) - dragStartPointer_;
    const Vector2 target{dragStartContent_.x + (horizontal ? moved.x : 0.0f),
                         dragStartContent_.y + (vertical ? moved.y : 0.0f)};
    contentNode->transform()->SetAnchoredPosition(target);
    ClampContent();
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled()) return;
    // Rolling away from the user shows what lies above (or to the left), so the content
    // moves down (right) under the window.
    const float distance = eventData.scrollDelta.y * scrollSensitivity;
    // The wheel drives one axis: with both enabled it scrolls vertically. One notch at sensitivity
    // 40 lowers the content by 40.
    if (vertical) {
        MoveContent({0.0f, -distance});
    } else if (horizontal) {
        MoveContent({distance, 0.0f});
    }
    ClampContent();
}

void ScrollRect::ReadProperties(const PropertyBag& properties) {
    horizontal = properties.GetBool("horizontal", horizontal);
    vertical = properties.GetBool("vertical", vertical);
    scrollSensitivity = properties.GetFloat("scrollSensitivity", scrollSensitivity);
    contentPath_ = properties.GetString("content", contentPath_);
    viewportPath_ = properties.GetString("viewport", viewportPath_);
    // Dropping the references makes the next access resolve the paths just read instead of keeping
    // the earlier nodes.
    content_ = nullptr;
    viewport_ = nullptr;
}

void ScrollRect::WriteProperties(PropertyBag& properties) const {
    properties.Set("horizontal", horizontal);
    properties.Set("vertical", vertical);
    properties.Set("scrollSensitivity", scrollSensitivity);
    // The stored path comes first, so one that has not been resolved yet is still written. A node
    // given through SetContent has no stored path and gets one worked out here; if it lies outside
    // this tree, the key is omitted.
    const std::string contentPath = contentPath_.empty() ? PathBelow(node(), content_.Get()) : contentPath_;
    const std::string viewportPath = viewportPath_.empty() ? PathBelow(node(), viewport_.Get()) : viewportPath_;
    if (!contentPath.empty()) properties.Set("content", contentPath);
    if (!viewportPath.empty()) properties.Set("viewport", viewportPath);
}
