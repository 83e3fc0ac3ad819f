/*
 * Loads and saves the settings under the same keys; each read passes the current value as the
 * fallback, so a key that is absent leaves its setting as it was.
 */
#include "platform/widgets/LayoutElement.h"

#include "platform/engine/PropertyBag.h"

void LayoutElement::ReadProperties(const PropertyBag& properties) {
    ignoreLayout = properties.GetBool("ignoreLayout", ignoreLayout);
    preferredWidth = properties.GetFloat("preferredWidth", preferredWidth);
    preferredHeight = properties.GetFloat("preferredHeight", preferredHeight);
}

void LayoutElement::WriteProperties(PropertyBag& properties) const {
    properties.Set("ignoreLayout", ignoreLayout);
    properties.Set("preferredWidth", preferredWidth);
    properties.Set("preferredHeight", preferredHeight);
}
