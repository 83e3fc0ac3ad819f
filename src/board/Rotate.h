// Rotate: a decoration that turns its node about its vertical axis at 100 degrees a second.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Rotate : public Cloneable<Rotate> {
public:
    static constexpr float DEGREES_PER_SECOND = 100.0f;

    Vector3 angle;

protected:
    void Awake() override;
    void Update() override;
};
