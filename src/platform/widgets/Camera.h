// Camera: renders the canvases assigned to it. Cameras draw in order of depth, the deepest
// last, so raising a camera's depth puts what it renders over everything else.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera : public Cloneable<Camera> {
public:
    float depth = 0.0f;
    bool orthographic = true;
    // Half the height of the view in world units, for an orthographic camera.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::black();

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
