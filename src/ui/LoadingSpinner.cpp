/*
 * Gathers frame time and turns the node by whole steps once enough has built up, carrying the
 * remainder into later frames.
 */
#include "ui/LoadingSpinner.h"

#include "platform/engine/PropertyBag.h"
#include "platform/engine/Time.h"

#include <cmath>

void LoadingSpinner::Update() {
    if (stepSeconds <= 0.0f) return;
    sinceStep_ += Time::deltaTime;
    if (sinceStep_ < stepSeconds) return;
    // A slow frame makes up several steps at once: with stepSeconds 0.1 and 0.25 gathered, steps
    // is 2 and about 0.05 is carried over.
    const float steps = std::floor(sinceStep_ / stepSeconds);
    sinceStep_ -= steps * stepSeconds;
    RectTransform* place = node()->transform();
    Vector3 angles = place->localEulerAngles();
    // Clockwise on screen is a negative turn about z; kept within one turn.
    angles.z = std::fmod(angles.z - steps * stepDegrees, 360.0f);
    place->SetLocalEulerAngles(angles);
}

void LoadingSpinner::ReadProperties(const PropertyBag& properties) {
    stepDegrees = properties.GetFloat("stepDegrees", stepDegrees);
    stepSeconds = properties.GetFloat("stepSeconds", stepSeconds);
}

void LoadingSpinner::WriteProperties(PropertyBag& properties) const {
    properties.Set("stepDegrees", stepDegrees);
    properties.Set("stepSeconds", stepSeconds);
}
