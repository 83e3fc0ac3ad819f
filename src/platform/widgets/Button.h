// Button: runs its click listeners when clicked through the event system (pressed and
// released over it without a drag) while active, enabled and interactable.
#pragma once

#include "platform/widgets/ClickEvent.h"
#include "platform/widgets/Selectable.h"

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    ClickEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;

    // Properties: "interactable" and "onClick", the list of bindings (see ClickEvent).
    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
