/*
 * Resizes a node to the preferred size of its layout group, one axis at a time, and loads and
 * saves which axes do so.
 */
#include "platform/widgets/ContentSizeFitter.h"

#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/PropertyEnum.h"

namespace {
constexpr std::array<const char*, 2> FIT_MODE_NAMES{"Unconstrained", "PreferredSize"};
}

void ContentSizeFitter::Fit() {
    const LayoutGroup* group = GetComponent<LayoutGroup>();
    // Without an enabled layout group there is nothing to measure, so the node keeps its size.
    if (!group || !group->enabled()) return;
    // Measured once, before either axis is resized, so both axes use the same measurement. An
    // Unconstrained axis is left untouched.
    const Vector2 preferred = group->PreferredSize();
    RectTransform* frame = node()->transform();
    if (horizontalFit == FitMode::PreferredSize)
        frame->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize)
        frame->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

void ContentSizeFitter::ReadProperties(const PropertyBag& properties) {
    horizontalFit = ReadEnum(properties, "horizontalFit", horizontalFit, FIT_MODE_NAMES);
    verticalFit = ReadEnum(properties, "verticalFit", verticalFit, FIT_MODE_NAMES);
}

void ContentSizeFitter::WriteProperties(PropertyBag& properties) const {
    WriteEnum(properties, "horizontalFit", horizontalFit, FIT_MODE_NAMES);
    WriteEnum(properties, "verticalFit", verticalFit, FIT_MODE_NAMES);
}
