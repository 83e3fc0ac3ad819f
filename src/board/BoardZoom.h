// BoardZoom: zoom and pan of the board, for fingers too big for the small tiles of the large
// boards. It sits on the board container and scales and moves it inside a fixed frame (the
// space between the top bar and the tools), clipping it there while zoomed, so taps still
// reach exactly the tile drawn under the finger.
//
// - two fingers pinch between MIN_ZOOM and MAX_ZOOM around their midpoint, and move the
//   board with it, once they have moved PINCH_START_PIXELS; the press the first finger
//   began with then selects nothing (a second finger that only rests changes nothing);
// - one finger drags the board while zoomed (a drag never selects a tile, at any zoom);
// - a double tap on empty board space toggles 1x and DOUBLE_TAP_ZOOM;
// - the mouse wheel zooms around the pointer; a right- or middle-button drag pans;
// - the board never pans past its ring: while it is larger than the frame its ring's outer
//   edges stay at or beyond the frame's, and while it is smaller it stays centred on it.
// A level opens at 1x: the form builds its board view afresh.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/EventInterfaces.h"

class RectMask2D;

class BoardZoom : public Component, public IDragHandler, public IPointerClickHandler, public IScrollHandler {
public:
    static constexpr float MIN_ZOOM = 1.0f;
    static constexpr float MAX_ZOOM = 2.5f;
    static constexpr float DOUBLE_TAP_ZOOM = 2.0f;
    static constexpr float DOUBLE_TAP_TIME = 0.35f;      // seconds between the two taps
    static constexpr float DOUBLE_TAP_DISTANCE = 80.0f;  // screen pixels between them
    static constexpr float WHEEL_STEP = 1.25f;           // zoom factor of one wheel notch
    // How far two fingers must spread, close or move together before they pinch.
    static constexpr float PINCH_START_PIXELS = 12.0f;

    // The board's frame, and the board's extent with its ring in the container's own units.
    // The container's placement now is its 1x placement.
    void SetFrame(Node* frame, const Rect& boardBounds);

    float zoom() const { return zoom_; }
    // How far the container stands from its 1x placement, in its parent's units.
    Vector2 pan() const;
    // Zooms to `zoom` (clamped) keeping the board point under `screenPoint` where it is,
    // then keeps the board within its limits.
    void ZoomAround(float zoom, Vector2 screenPoint);
    void PanBy(Vector2 screenDelta);
    void ResetZoom();
    // Two fingers are pinching.
    bool pinching() const { return pinching_; }

    // One finger (or the mouse) pans while zoomed.
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    // Parent-space position of a screen point.
    Vector2 InParent(Vector2 screenPoint) const;
    Vector2 position() const;
    void Place(Vector2 position);
    bool InFrame(Vector2 screenPoint) const;
    void FollowFingers();
    void FollowPanButton();

    Ref<Node> frame_;
    Ref<RectMask2D> mask_;
    Rect bounds_;
    Vector2 home_;  // the container's 1x local position
    float zoom_ = 1.0f;
    bool twoFingers_ = false;
    bool pinching_ = false;
    float pinchStartDistance_ = 0.0f;
    float pinchStartZoom_ = 1.0f;
    Vector2 pinchMidpoint_;
    int panContact_ = 0;  // a contact that is no finger, dragging the board; 0: none
    Vector2 panContactAt_;
    double lastTapTime_ = -1.0;
    Vector2 lastTapAt_;
};
