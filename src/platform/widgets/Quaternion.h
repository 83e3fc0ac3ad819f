// Quaternion: a rotation in 3D. Euler angles are in degrees and apply about z first, then
// x, then y, so a rotation "in the screen plane" is a pure z angle and the vertical-axis
// spin of a decoration is a pure y angle.
#pragma once

#include "platform/engine/Math.h"

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    // Euler angles of this rotation, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Vector3 Rotate(Vector3 v) const;

    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v) { return q.Rotate(v); }
    // True when both describe the same rotation within `tolerance` (q and -q are equal).
    bool ApproximatelyEquals(Quaternion other, float tolerance = 1e-5f) const;
};
