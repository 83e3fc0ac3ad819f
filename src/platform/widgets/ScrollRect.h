// ScrollRect: a window (`viewport`, the scroll view's own node unless set) onto a
// `content` node that may be taller (wider) than it, moved by dragging and by the wheel.
// The content is kept covering the window: it cannot be dragged past its first or last
// entry, and content smaller than the window sits at the edge its pivot names (a
// top-pivoted list stays at the top). Content and viewport are named in templates by
// their path below the scroll view's node.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/EventInterfaces.h"

#include <string>

class ScrollRect : public Cloneable<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect() = default;
    // A copy looks its content and viewport up in the copied tree, by their path.
    ScrollRect(const ScrollRect& other);

    bool horizontal = false;
    bool vertical = true;
    // Canvas units moved per wheel notch.
    float scrollSensitivity = 40.0f;

    Node* content() const;
    void SetContent(Node* node);
    Node* viewport() const;
    void SetViewport(Node* node);
    bool isDragging() const { return dragging_; }

    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // 0 shows the left of the content, 1 its right.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    // Content may change size at any time (entries added); it is kept in bounds each frame.
    void LateUpdate() override { ClampContent(); }
    void OnDisable() override { dragging_ = false; }

private:
    struct Extent {
        float min;
        float max;
    };
    // Content and window along one axis (0 x, 1 y), in the space of the content's parent.
    bool Extents(int axis, Extent& content, Extent& window) const;
    void MoveContent(Vector2 delta);
    void ClampContent();
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    Vector2 PointerInContentParent(Vector2 screenPosition) const;

    std::string contentPath_;
    std::string viewportPath_;
    mutable Ref<Node> content_;
    mutable Ref<Node> viewport_;
    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
};
