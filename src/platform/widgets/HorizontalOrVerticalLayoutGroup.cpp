/*
 * Lays children out in a single line, with one routine serving both directions through the
 * `vertical` flag. ArrangeAlong treats the x and y axes in separate passes, one along the line and
 * one across it, collects offsets and sizes, and places the children only at the end.
 * PreferredAlong measures the same line from the children's preferred sizes: their sum along it,
 * the largest across it.
 */
#include "platform/widgets/HorizontalOrVerticalLayoutGroup.h"

#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"

#include <algorithm>

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

float CurrentSize(const RectTransform& child, int axis) {
    const Rect rect = child.rect();
    return axis == 0 ? rect.width : rect.height;
}
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(bool vertical) {
    const std::vector<RectTransform*> children = LayoutChildren();
    // Also guards the gap count below: size() - 1 is unsigned and would wrap to a huge number for
    // an empty list.
    if (children.empty()) return;
    const Rect own = node()->transform()->rect();
    const Vector2 alignment = AlignmentFromTopLeft();
    std::vector<Vector2> lefts(children.size());  // per child: x = left offset, y = top offset
    // A size of -1 stays on an axis the group does not control and tells PlaceChild so.
    std::vector<Vector2> sizes(children.size(), Vector2{-1.0f, -1.0f});

    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float padStart = axis == 0 ? padding.left : padding.top;
        const float inner = axis == 0 ? own.width - padding.horizontal() : own.height - padding.vertical();
        const float fraction = Axis(alignment, axis);
        // True for x (axis 0) in a row and for y (axis 1) in a column.
        const bool along = (axis == 1) == vertical;

        if (!along) {
            for (size_t i = 0; i < children.size(); ++i) {
                const float preferred = Axis(PreferredSizeOf(*children[i]), axis);
                // Without force-expand the cell is capped at the padded room, so a child that
                // prefers more does not get a cell that overflows.
                const float cell = expand ? inner : std::min(inner, preferred);
                const float size = control ? cell : CurrentSize(*children[i], axis);
                // The first term places the cell in the room, the second the child in its cell: a
                // child of 50 in a cell of 200 at fraction 0.5 moves on by 75. A controlled child
                // fills its cell, so its second term is 0.
                const float offset = StartOffset(padStart, inner, cell, fraction) + (cell - size) * fraction;
                (axis == 0 ? lefts[i].x : lefts[i].y) = offset;
                if (control) (axis == 0 ? sizes[i].x : sizes[i].y) = size;
            }
            continue;
        }

        float total = spacing * static_cast<float>(children.size() - 1);
        for (const RectTransform* child : children) total += Axis(PreferredSizeOf(*child), axis);
        const float spare = inner - total;
        // With room 400, three children preferring 100 and spacing 20, the total is 340, so the
        // spare 60 gives each cell 20 more. A negative spare gives no share: cells are not shrunk,
        // and the line overflows.
        const float share = expand && spare > 0.0f ? spare / static_cast<float>(children.size()) : 0.0f;
        // Shared-out room makes the cells fill the line (3 * 120 + 2 * 20 = 400), which leaves
        // nothing to align; otherwise the line is aligned as one block.
        float position = share > 0.0f ? padStart : StartOffset(padStart, inner, total, fraction);
        for (size_t i = 0; i < children.size(); ++i) {
            const float cell = Axis(PreferredSizeOf(*children[i]), axis) + share;
            const float size = control ? cell : CurrentSize(*children[i], axis);
            (axis == 0 ? lefts[i].x : lefts[i].y) = position + (cell - size) * fraction;
            if (control) (axis == 0 ? sizes[i].x : sizes[i].y) = size;
            // Advances by the cell, not by the child's size, so an uncontrolled child larger than
            // its cell can overlap its neighbour.
            position += cell + spacing;
        }
    }
    // Placing waits until both passes are done, because PlaceChild takes both axes at once and the
    // passes still read the children's current sizes.
    for (size_t i = 0; i < children.size(); ++i) PlaceChild(*children[i], lefts[i].x, lefts[i].y, sizes[i]);
}

// Two children preferring 100 x 40 and 60 x 50 with spacing 10 make a row of 170 x 50 before
// padding. Force-expand plays no part here.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredAlong(bool vertical) const {
    const std::vector<RectTransform*> children = LayoutChildren();
    float along = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
    float across = 0.0f;
    for (const RectTransform* child : children) {
        const Vector2 preferred = PreferredSizeOf(*child);
        along += vertical ? preferred.y : preferred.x;
        across = std::max(across, vertical ? preferred.x : preferred.y);
    }
    return vertical ? Vector2{across + padding.horizontal(), along + padding.vertical()}
                    : Vector2{along + padding.horizontal(), across + padding.vertical()};
}

// The flags go in as 0 or 1, since the list holds floats.
void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(), {spacing, static_cast<float>(childControlWidth), static_cast<float>(childControlHeight),
                           static_cast<float>(childForceExpandWidth), static_cast<float>(childForceExpandHeight)});
}

void HorizontalOrVerticalLayoutGroup::ReadProperties(const PropertyBag& properties) {
    ReadCommon(properties);
    spacing = properties.GetFloat("spacing", spacing);
    childControlWidth = properties.GetBool("childControlWidth", childControlWidth);
    childControlHeight = properties.GetBool("childControlHeight", childControlHeight);
    childForceExpandWidth = properties.GetBool("childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = properties.GetBool("childForceExpandHeight", childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::WriteProperties(PropertyBag& properties) const {
    WriteCommon(properties);
    properties.Set("spacing", spacing);
    properties.Set("childControlWidth", childControlWidth);
    properties.Set("childControlHeight", childControlHeight);
    properties.Set("childForceExpandWidth", childForceExpandWidth);
    properties.Set("childForceExpandHeight", childForceExpandHeight);
}
