// LoadingSpinner: turns its node clockwise in fixed steps while it is active, as the
// spokes of a waiting spinner jump from one to the next. The picture "ui_spinner" has
// twelve spokes, so the default step is 30 degrees, twelve steps a second.
//
// Template form: {"type": "LoadingSpinner", "stepDegrees": 30, "stepSeconds": 0.0833}
#pragma once

#include "platform/engine/Component.h"

class LoadingSpinner : public Cloneable<LoadingSpinner> {
public:
    float stepDegrees = 30.0f;
    float stepSeconds = 1.0f / 12.0f;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void Update() override;

private:
    float sinceStep_ = 0.0f;
};
