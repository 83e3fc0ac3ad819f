/*
 * Tracks whether the pointer is over or pressing the control, and works out on each query whether
 * it may be used.
 */
#include "platform/widgets/Selectable.h"

#include "platform/engine/PropertyBag.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"

bool Selectable::IsInteractable() const {
    if (!interactable || !node()) return false;
    for (const Node* at = node(); at; at = at->parent()) {
        const CanvasGroup* group = at->transform()->parts().canvasGroup;
        // The cached part may have been marked for destruction after the last scan, so that is
        // checked again here.
        if (!group || !group->enabled() || group->IsPendingDestroy()) continue;
        if (!group->interactable) return false;
        // Groups further up have no say past this one, even if not interactable.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    // Recorded even when the control is not interactable; only selection depends on that.
    pointerDown_ = true;
    if (!IsInteractable()) return;
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(node());
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    (void)eventData;
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData& eventData) {
    (void)eventData;
    pointerInside_ = false;
}

// A control disabled in mid-press must not come back still marked as pressed.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
}

void Selectable::ReadProperties(const PropertyBag& properties) {
    interactable = properties.GetBool("interactable", interactable);
}

void Selectable::WriteProperties(PropertyBag& properties) const { properties.Set("interactable", interactable); }
