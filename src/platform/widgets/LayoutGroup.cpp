/*
 * Holds what layout groups share: choosing and measuring children, placing them, and noticing when
 * a new layout is due. LateUpdate compares a fresh CurrentState with the one ApplyLayout stored
 * and, if they differ, has LayoutRebuilder run the layout, which comes back through ApplyLayout to
 * the subclass's Arrange.
 */
#include "platform/widgets/LayoutGroup.h"

#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/LayoutElement.h"
#include "platform/widgets/LayoutRebuilder.h"
#include "platform/widgets/PropertyEnum.h"

namespace {
// A disabled LayoutElement counts as none, so both its ignoreLayout and its preferred sizes lapse.
const LayoutElement* ElementOf(const Node& node) {
    const auto* element = node.GetComponent<LayoutElement>();
    return element && element->enabled() ? element : nullptr;
}
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    if (!node()) return children;
    for (Node* child : node()->Children()) {
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        if (const LayoutElement* element = ElementOf(*child); element && element->ignoreLayout) continue;
        children.push_back(child->transform());
    }
    return children;
}

Vector2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
    const Rect rect = child.rect();
    Vector2 size{rect.width, rect.height};
    if (const LayoutElement* element = ElementOf(child.node())) {
        // Each axis is decided alone, and 0 is a real preferred size; only a negative value falls
        // back to the current one.
        if (element->preferredWidth >= 0.0f) size.x = element->preferredWidth;
        if (element->preferredHeight >= 0.0f) size.y = element->preferredHeight;
    }
    return size;
}

void LayoutGroup::ApplyLayout() {
    if (!node()) return;
    Arrange();
    // Taken after Arrange, so sizes that Arrange itself gave the children are part of the snapshot
    // and do not set off another layout.
    lastState_ = CurrentState();
}

void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, Vector2 size) {
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});
    Vector2 sizeDelta = child.sizeDelta();
    if (size.x >= 0.0f) sizeDelta.x = size.x;
    if (size.y >= 0.0f) sizeDelta.y = size.y;
    child.SetSizeDelta(sizeDelta);
    const Vector2 pivot = child.pivot();
    // The anchored position is that of the pivot, with y pointing up. A 100 × 40 child with a
    // centred pivot at left 10, top 20 goes to (60, -40). An axis with a negative `size` uses the
    // width or height the child already has.
    child.SetAnchoredPosition({left + sizeDelta.x * pivot.x, -top - sizeDelta.y * (1.0f - pivot.y)});
}

float LayoutGroup::StartOffset(float padStart, float available, float size, float fraction) {
    // With padding 10, space 200, size 80 and fraction 0.5 the content starts at 70. Content
    // larger than the space spills over by the same fraction.
    return padStart + (available - size) * fraction;
}

Vector2 LayoutGroup::AlignmentFromTopLeft() const {
    const Vector2 fraction = AnchorFraction(childAlignment);
    return {fraction.x, 1.0f - fraction.y};
}

LayoutGroup::State LayoutGroup::CurrentState() const {
    State state;
    const Rect own = node()->transform()->rect();
    state.numbers = {own.width,
                     own.height,
                     padding.left,
                     padding.right,
                     padding.top,
                     padding.bottom,
                     static_cast<float>(childAlignment)};
    AppendSettings(state.numbers);
    for (const RectTransform* child : LayoutChildren()) {
        const Vector2 preferred = PreferredSizeOf(*child);
        // The pointers reveal a reordering or swap of children whose sizes are equal; they are
        // only compared.
        state.children.push_back(&child->node());
        state.numbers.push_back(preferred.x);
        state.numbers.push_back(preferred.y);
    }
    return state;
}

void LayoutGroup::LateUpdate() {
    // OnEnable empties `lastState_`, which can't equal a real state, so a newly enabled group is
    // laid out here.
    if (CurrentState() == lastState_) return;
    // Rebuild from the outermost group of a chain of nested groups, so a parent group
    // sees this one's new size in the same frame.
    Node* top = node();
    while (top->parent() && top->parent()->GetComponent<LayoutGroup>()) top = top->parent();
    LayoutRebuilder::ForceRebuildLayoutImmediate(top);
}

void LayoutGroup::ReadCommon(const PropertyBag& properties) {
    padding = RectOffset::Read(properties, "padding", padding);
    childAlignment = ReadEnum(properties, "childAlignment", childAlignment, TEXT_ANCHOR_NAMES);
}

void LayoutGroup::WriteCommon(PropertyBag& properties) const {
    padding.Write(properties, "padding");
    WriteEnum(properties, "childAlignment", childAlignment, TEXT_ANCHOR_NAMES);
}
