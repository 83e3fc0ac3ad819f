// Selectable: the base of controls the player presses. A press on an interactable one
// makes it the event system's selected control. It is interactable while its own flag is
// set and no canvas group above it says otherwise.
#pragma once

#include "platform/engine/Component.h"
#include "platform/widgets/EventInterfaces.h"

class Selectable : public Cloneable<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;

    bool IsInteractable() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void OnDisable() override;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};
