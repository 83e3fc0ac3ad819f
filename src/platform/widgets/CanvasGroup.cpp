/*
 * Loads and saves the settings of a canvas group. Each read passes the field's present value as
 * the fallback. Alpha is stored as given here, even outside 0..1; DrawList clamps it when it walks
 * the tree.
 */
#include "platform/widgets/CanvasGroup.h"

#include "platform/engine/PropertyBag.h"

void CanvasGroup::ReadProperties(const PropertyBag& properties) {
    alpha = properties.GetFloat("alpha", alpha);
    blocksRaycasts = properties.GetBool("blocksRaycasts", blocksRaycasts);
    interactable = properties.GetBool("interactable", interactable);
    ignoreParentGroups = properties.GetBool("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::WriteProperties(PropertyBag& properties) const {
    properties.Set("alpha", alpha);
    properties.Set("blocksRaycasts", blocksRaycasts);
    properties.Set("interactable", interactable);
    properties.Set("ignoreParentGroups", ignoreParentGroups);
}
