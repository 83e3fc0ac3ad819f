#include "platform/widgets/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

float NormalizedDegrees(float degrees) {
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) result += 360.0f;
    // fmod of a value a hair below 0 can land exactly on 360.
    return result >= 360.0f ? 0.0f : result;
}
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.magnitude();
    if (length == 0.0f) return identity();
    const float half = degrees * DEG_TO_RAD * 0.5f;
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    // v + 2w(q × v) + 2 q × (q × v)
    const Vector3 q{x, y, z};
    const auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    const Vector3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
    // Rows of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const float r02 = 2.0f * (x * z + w * y);
    const float r12 = 2.0f * (y * z - w * x);
    const float r22 = 1.0f - 2.0f * (x * x + y * y);
    const float r10 = 2.0f * (x * y + w * z);
    const float r11 = 1.0f - 2.0f * (x * x + z * z);
    const float r00 = 1.0f - 2.0f * (y * y + z * z);
    const float r20 = 2.0f * (x * z - w * y);

    const float sinX = std::clamp(-r12, -1.0f, 1.0f);
    const float angleX = std::asin(sinX);
    float angleY = 0.0f;
    float angleZ = 0.0f;
    if (std::fabs(sinX) < 0.99999f) {
        angleY = std::atan2(r02, r22);
        angleZ = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        angleY = std::atan2(-r20, r00);
    }
    return {NormalizedDegrees(angleX * RAD_TO_DEG), NormalizedDegrees(angleY * RAD_TO_DEG),
            NormalizedDegrees(angleZ * RAD_TO_DEG)};
}

bool Quaternion::ApproximatelyEquals(Quaternion other, float tolerance) const {
    const float dot = x * other.x + y * other.y + z * other.z + w * other.w;
    return std::fabs(std::fabs(dot) - 1.0f) <= tolerance;
}
