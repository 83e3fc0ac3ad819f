/*
 * Passes a pointer click on to the onClick listeners together with the button's node, unless the
 * button is inactive, disabled or not interactable, and stores those listeners as bindings beside
 * the properties of Selectable.
 */
#include "platform/widgets/Button.h"

#include "platform/engine/PropertyBag.h"

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke(node());
}

void Button::ReadProperties(const PropertyBag& properties) {
    Selectable::ReadProperties(properties);
    if (const auto* bindings = properties.GetRaw("onClick")) {
        onClick.ReadBindings(*bindings, "Button on '" + (node() ? node()->Path() : std::string("?")) + "'");
    }
}

void Button::WriteProperties(PropertyBag& properties) const {
    Selectable::WriteProperties(properties);
    properties.SetRaw("onClick", onClick.WriteBindings());
}
