// CanvasGroup: settings for a node and everything below it: an opacity that multiplies
// the graphics' own, whether they catch the pointer, and whether controls react.
#pragma once

#include "platform/engine/Component.h"

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    ~CanvasGroup() override { ForgetWidgetPart(*this); }
    float alpha = 1.0f;  // used clamped to 0..1
    // False lets the pointer pass through every graphic below to whatever lies under them.
    bool blocksRaycasts = true;
    bool interactable = true;
    // True makes the groups above this one count for nothing below it.
    bool ignoreParentGroups = false;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
