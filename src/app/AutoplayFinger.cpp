#include "app/AutoplayFinger.h"

#include "app/NodeReport.h"
#include "platform/engine/Node.h"
#include "platform/widgets/EventSystem.h"

namespace {

// Where a finger touches `target` (the centre of its rectangle on the screen), when what it
// touches there is the target itself.
bool TouchPoint(const Node& target, EventSystem& events, Vector2& centre) {
    if (!target.activeInHierarchy()) return false;
    const Rect rect = NodeReport::ScreenRect(target);
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    const Node* hit = events.Raycast(rect.center()).node.Get();
    if (!hit || (hit != &target && !hit->IsChildOf(&target))) return false;
    centre = rect.center();
    return true;
}

}  // namespace

bool AutoplayFinger::Press(Node& target) {
    EventSystem* events = EventSystem::Current();
    if (down_ || !events || !TouchPoint(target, *events, at_)) return false;
    events->PushPointer(PointerAction::Down, at_.x, at_.y);
    down_ = true;
    return true;
}

bool AutoplayFinger::Release() {
    if (!down_) return false;
    down_ = false;
    // The event system may have gone with a scene change; a finger lifted over nothing.
    if (EventSystem* events = EventSystem::Current()) events->PushPointer(PointerAction::Up, at_.x, at_.y);
    return true;
}
