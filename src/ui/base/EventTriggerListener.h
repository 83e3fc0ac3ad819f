// EventTriggerListener: forwards the pointer events of its node to callbacks: click,
// press, entering, leaving, release, and the node becoming (and staying) the event
// system's selected control. Get(go) finds or adds the listener of a node.
//
// Callbacks belong to the code that set them, so a copy of the node does not take the
// listener along.
#pragma once

#include "platform/engine/Component.h"
#include "platform/widgets/EventInterfaces.h"

#include <functional>

class EventTriggerListener : public Component,
                             public IPointerClickHandler,
                             public IPointerDownHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler,
                             public IPointerUpHandler {
public:
    using VoidDelegate = std::function<void(Node* go)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    // The frame the node becomes the selected control.
    VoidDelegate onSelect;
    // Every later frame while it stays selected.
    VoidDelegate onUpdateSelect;

    // The listener on `go`, added when there is none; none for no node.
    static EventTriggerListener* Get(Node* go);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    // The event system has no selection events; the selection is watched here instead.
    void Update() override;
    void OnDisable() override { wasSelected_ = false; }

private:
    void Call(const VoidDelegate& callback);

    bool wasSelected_ = false;
};
