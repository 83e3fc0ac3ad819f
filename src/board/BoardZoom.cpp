/*
 * Turns touches, the wheel and mouse buttons into a scale and a position of the board container.
 * Drags, clicks and scrolls arrive as events, while pinches and button drags are read from the
 * event system's contacts in Update. Both routes end in Place, which applies zoom_ and a limited
 * position and switches the clipping mask. SetFrame has to run first, while the container stands
 * at its 1x placement, because it records that placement as home_.
 */
#include "board/BoardZoom.h"

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a container of `scale` may stand on one axis: its board edges (lo, hi, in its own
// units) at or beyond the frame's while it is larger, centred on the frame while smaller.
float Limit(float at, float scale, float boardLo, float boardHi, float frameLo, float frameHi) {
    // The lower bound puts the board's high edge on the frame's, the upper bound its low edge. A
    // board of -100..100 at scale 2 in a frame of -120..120 may stand at -80..80. At scale 1.1 the
    // bounds cross (10 and -10), which std::clamp does not allow, so centring is decided first.
    const float least = frameHi - scale * boardHi;
    const float most = frameLo - scale * boardLo;
    if (least > most) return (frameLo + frameHi) / 2.0f - scale * (boardLo + boardHi) / 2.0f;
    return std::clamp(at, least, most);
}

}  // namespace

void BoardZoom::SetFrame(Node* frame, const Rect& boardBounds) {
    frame_ = frame;
    bounds_ = boardBounds;
    const Vector3 at = node()->transform()->localPosition();
    home_ = {at.x, at.y};
    // Empty board space takes taps (a double tap zooms) without showing anything.
    if (!node()->GetComponent<Image>()) {
        Image* space = node()->AddComponent<Image>();
        space->color = {1.0f, 1.0f, 1.0f, 0.0f};
        space->raycastTarget = true;
    }
    if (!mask_) mask_ = node()->AddComponent<RectMask2D>();
    mask_->area = frame;
    // At 1x nothing is cut: links through the ring may reach past the frame.
    mask_->SetEnabled(false);
}

Vector2 BoardZoom::pan() const { return position() - home_; }

Vector2 BoardZoom::position() const {
    const Vector3 at = node()->transform()->localPosition();
    return {at.x, at.y};
}

Vector2 BoardZoom::InParent(Vector2 screenPoint) const {
    const Vector3 point{screenPoint.x, screenPoint.y, 0.0f};
    const Node* parent = node()->parent();
    const Vector3 local = parent ? parent->transform()->InverseTransformPoint(point) : point;
    return {local.x, local.y};
}

bool BoardZoom::InFrame(Vector2 screenPoint) const {
    return frame_ && mask_ && mask_->ScreenRect().Contains(screenPoint);
}

void BoardZoom::Place(Vector2 wanted) {
    RectTransform* transform = node()->transform();
    // At 1x the wanted position is ignored and the container returns to home_, so a pan there has
    // no effect.
    Vector2 at = home_;
    if (zoom_ > MIN_ZOOM && frame_) {
        // The frame in the parent's units.
        const auto corners = frame_->transform()->GetWorldCorners();
        const Vector2 lo = InParent({corners[0].x, corners[0].y});
        const Vector2 hi = InParent({corners[2].x, corners[2].y});
        at = {Limit(wanted.x, zoom_, bounds_.x, bounds_.xMax(), std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
              Limit(wanted.y, zoom_, bounds_.y, bounds_.yMax(), std::min(lo.y, hi.y), std::max(lo.y, hi.y))};
    }
    const float z = transform->localPosition().z;
    transform->SetLocalPosition({at.x, at.y, z});
    transform->SetLocalScale({zoom_, zoom_, 1.0f});
    if (mask_) mask_->SetEnabled(zoom_ > MIN_ZOOM);
}

// The focus is converted with the old zoom_ and placed with the new one, so the order of these
// steps matters. From 1x at position 0 with the focus at 100, zooming to 2 wants position 100 -
// 100 * 2 = -100, which puts board point 100 back at 100.
void BoardZoom::ZoomAround(float zoom, Vector2 screenPoint) {
    const float next = std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
    const Vector2 focus = InParent(screenPoint);
    // The board point under the focus stays under it.
    const Vector2 boardPoint = (focus - position()) * (1.0f / zoom_);
    zoom_ = next;
    Place(focus - boardPoint * zoom_);
}

void BoardZoom::PanBy(Vector2 screenDelta) {
    // Subtracting the converted origin cancels the parent's offset and leaves the bare movement in
    // its units.
    const Vector2 moved = InParent(screenDelta) - InParent(Vector2::zero());
    Place(position() + moved);
}

void BoardZoom::ResetZoom() {
    zoom_ = MIN_ZOOM;
    Place(home_);
}

void BoardZoom::OnDrag(PointerEventData& eventData) {
    // During a pinch FollowFingers already moves the board, so a drag would move it twice.
    if (!pinching_ && zoom_ > MIN_ZOOM) PanBy(eventData.delta);
}

void BoardZoom::OnPointerClick(PointerEventData& eventData) {
    const double now = Time::time;
    const bool second = lastTapTime_ >= 0.0 && now - lastTapTime_ <= DOUBLE_TAP_TIME &&
                        (eventData.position - lastTapAt_).magnitude() <= DOUBLE_TAP_DISTANCE;
    if (!second) {
        lastTapTime_ = now;
        lastTapAt_ = eventData.position;
        return;
    }
    // The pair is used up, so a quick third tap counts as a first one again.
    lastTapTime_ = -1.0;
    if (zoom_ > MIN_ZOOM) {
        ResetZoom();
    } else {
        ZoomAround(DOUBLE_TAP_ZOOM, eventData.position);
    }
}

void BoardZoom::OnScroll(PointerEventData& eventData) {
    // A scroll of 2 multiplies the zoom by 1.5625, a scroll of -1 by 0.8.
    ZoomAround(zoom_ * std::pow(WHEEL_STEP, eventData.scrollDelta.y), eventData.position);
}

void BoardZoom::Update() {
    FollowFingers();
    FollowPanButton();
}

void BoardZoom::FollowFingers() {
    EventSystem* events = EventSystem::Current();
    const PointerContact* first = nullptr;
    const PointerContact* second = nullptr;
    if (events) {
        for (const PointerContact& contact : events->contacts()) {
            if (!contact.finger) continue;
            if (!first) {
                first = &contact;
            } else if (!second) {
                second = &contact;
            }
        }
    }
    if (!second) {
        // With fewer than two fingers the pair is forgotten, so the next one gets its own start
        // distance and zoom.
        pinching_ = false;
        twoFingers_ = false;
        return;
    }
    const Vector2 midpoint = (first->position + second->position) * 0.5f;
    const float distance = (first->position - second->position).magnitude();
    if (!twoFingers_) {
        // Where the two fingers came down: the pinch starts from there.
        twoFingers_ = true;
        pinchStartDistance_ = distance;
        pinchMidpoint_ = midpoint;
        pinchStartZoom_ = zoom_;
    }
    if (!pinching_) {
        // Fingers that rest are no pinch: the first one's tap still selects its tile.
        const bool moved = std::abs(distance - pinchStartDistance_) > PINCH_START_PIXELS ||
                           (midpoint - pinchMidpoint_).magnitude() > PINCH_START_PIXELS;
        // The starting midpoint is tested, so a pair that came down outside the frame cannot slide
        // in and pinch. The start distance is a divisor below and must not be zero.
        if (!moved || !InFrame(pinchMidpoint_) || pinchStartDistance_ <= 0.0f) return;
        pinching_ = true;
        events->CancelPress();
    }
    // The pan carries the board along with the midpoint before the zoom holds the point under it.
    // The zoom is worked out from the pinch's start, not the last frame: begun at 1.5x and 200
    // pixels, a distance of 300 gives 2.25x.
    PanBy(midpoint - pinchMidpoint_);
    pinchMidpoint_ = midpoint;
    ZoomAround(pinchStartZoom_ * distance / pinchStartDistance_, midpoint);
}

void BoardZoom::FollowPanButton() {
    EventSystem* events = EventSystem::Current();
    const PointerContact* button = nullptr;
    if (events) {
        for (const PointerContact& contact : events->contacts()) {
            if (!contact.finger) button = &contact;
        }
    }
    if (!button) {
        panContact_ = 0;
        return;
    }
    // A new contact is followed if its press began in the frame. It starts from its present
    // position, so its first step moves nothing.
    if (panContact_ != button->id) {
        if (!InFrame(button->pressPosition)) return;
        panContact_ = button->id;
        panContactAt_ = button->position;
    }
    PanBy(button->position - panContactAt_);
    panContactAt_ = button->position;
}
