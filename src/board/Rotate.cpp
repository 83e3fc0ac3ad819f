/*
 * Adds to a stored angle by frame time, so the speed is independent of frame rate.
 */
#include "board/Rotate.h"

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

void Rotate::Awake() { angle = node()->transform()->eulerAngles(); }

void Rotate::Update() {
    angle.y += DEGREES_PER_SECOND * Time::deltaTime;
    node()->transform()->SetEulerAngles(angle);
}
