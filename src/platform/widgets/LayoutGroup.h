// LayoutGroup: the base of the components that place their node's children: the active
// children not marked ignoreLayout, in sibling order, inside the node's rectangle less the
// padding, aligned by `childAlignment`. Children get top-left anchors and are placed by
// their anchored position, so their scale, rotation and depth stay theirs.
//
// A group lays its children out again in LateUpdate whenever its own size, its settings
// or its children (which, their activity, their sizes) have changed since the last layout;
// tweening a child's position alone does not trigger one. LayoutRebuilder does it at once.
#pragma once

#include "platform/engine/Component.h"
#include "platform/widgets/RectOffset.h"
#include "platform/widgets/TextAnchor.h"

#include <vector>

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    void ApplyLayout();
    // The size the children need, padding included, for a ContentSizeFitter.
    virtual Vector2 PreferredSize() const = 0;

    // The children that take part, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // A child's preferred size: its LayoutElement's where set, else its current size.
    static Vector2 PreferredSizeOf(const RectTransform& child);

protected:
    virtual void Arrange() = 0;
    // Settings that change the result, for the change check.
    virtual void AppendSettings(std::vector<float>& out) const = 0;

    // Puts a child's rectangle at `left` from the left edge and `top` down from the top
    // edge of this node's rectangle; sizes it where `size` components are not negative.
    static void PlaceChild(RectTransform& child, float left, float top, Vector2 size);
    // Where content of `size` starts along an axis of `available` space after `padStart`,
    // for an alignment `fraction` (0 start, 1 end).
    static float StartOffset(float padStart, float available, float size, float fraction);
    // Alignment fractions measured from the left and from the top.
    Vector2 AlignmentFromTopLeft() const;

    void ReadCommon(const PropertyBag& properties);
    void WriteCommon(PropertyBag& properties) const;

    void OnEnable() override { lastState_ = {}; }
    void LateUpdate() override;

private:
    struct State {
        std::vector<float> numbers;
        std::vector<const Node*> children;
        friend bool operator==(const State&, const State&) = default;
    };
    State CurrentState() const;

    State lastState_;
};
