/*
 * Turns pointer events and selection changes on one node into callbacks that receive that node.
 * The pointer handlers go straight to Call, while Update polls the event system and compares the
 * answer with the one it stored last time, which tells a new selection from a continuing one.
 */
#include "ui/base/EventTriggerListener.h"

#include "platform/engine/Node.h"
#include "platform/widgets/EventSystem.h"

EventTriggerListener* EventTriggerListener::Get(Node* go) {
    if (!go) return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(PointerEventData&) { Call(onClick); }
void EventTriggerListener::OnPointerDown(PointerEventData&) { Call(onDown); }
void EventTriggerListener::OnPointerEnter(PointerEventData&) { Call(onEnter); }
void EventTriggerListener::OnPointerExit(PointerEventData&) { Call(onExit); }
void EventTriggerListener::OnPointerUp(PointerEventData&) { Call(onUp); }

void EventTriggerListener::Update() {
    EventSystem* eventSystem = EventSystem::Current();
    const bool selected = eventSystem && eventSystem->currentSelectedGameObject() == node();
    const bool newlySelected = selected && !wasSelected_;
    // Stored before the callbacks run, so if one of them disables the component, the reset in
    // OnDisable is not overwritten.
    wasSelected_ = selected;
    if (newlySelected) {
        Call(onSelect);
    } else if (selected) {
        Call(onUpdateSelect);
    }
}

// Runs a copy, so a callback that replaces itself finishes safely.
void EventTriggerListener::Call(const VoidDelegate& callback) {
    if (!callback) return;
    VoidDelegate call = callback;
    call(node());
}
