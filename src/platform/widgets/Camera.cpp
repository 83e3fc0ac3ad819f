/*
 * Copies the four camera settings from and to a property bag; each read passes the present value
 * as its default, so a key that is absent leaves its field as it was.
 */
#include "platform/widgets/Camera.h"

#include "platform/engine/PropertyBag.h"

void Camera::ReadProperties(const PropertyBag& properties) {
    depth = properties.GetFloat("depth", depth);
    orthographic = properties.GetBool("orthographic", orthographic);
    orthographicSize = properties.GetFloat("orthographicSize", orthographicSize);
    backgroundColor = properties.GetColor("backgroundColor", backgroundColor);
}

void Camera::WriteProperties(PropertyBag& properties) const {
    properties.Set("depth", depth);
    properties.Set("orthographic", orthographic);
    properties.Set("orthographicSize", orthographicSize);
    properties.Set("backgroundColor", backgroundColor);
}
