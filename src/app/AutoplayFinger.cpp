#include "app/AutoplayFinger.h"

#include "app/NodeReport.h"
#include "platform/engine/Node.h"
#include "platform/widgets/EventSystem.h"

bool AutoplayFinger::Touchable(const Node& target, Vector2* centre) {
    if (!target.activeInHierarchy()) return false;
    const Rect rect = NodeReport::ScreenRect(target);
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    EventSystem* events = EventSystem::current();
    if (!events) return false;
    const Node* hit = events->Raycast(rect.center()).node.Get();
    if (!hit || (hit != &target && !hit->IsChildOf(&target))) return false;
    if (centre) *centre = rect.center();
    return true;
}

bool AutoplayFinger::Press(Node& target) {
    if (down_ || !Touchable(target, &at_)) return false;
    EventSystem::current()->PushPointer(PointerAction::Down, at_.x, at_.y);
    lastTarget_ = target.Path();
    down_ = true;
    return true;
}

bool AutoplayFinger::Release() {
    if (!down_) return false;
    down_ = false;
    // The event system may have gone with a scene change; a finger lifted over nothing.
    if (EventSystem* events = EventSystem::current()) events->PushPointer(PointerAction::Up, at_.x, at_.y);
    return true;
}
