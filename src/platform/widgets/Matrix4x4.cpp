/*
 * Builds and inverts affine transforms stored as three rows. Both functions treat the 3 × 3 block
 * and the translation column separately, relying on the implied bottom row 0 0 0 1.
 */
#include "platform/widgets/Matrix4x4.h"

#include <cmath>

// Scales first, then rotates, then translates: each column is a rotated axis times its scale. A
// 90° turn about z with x scale 2 makes the first column (0, 2, 0). The quaternion must have unit
// length.
Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    const Quaternion& q = rotation;
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result;
    result.m[0][0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    result.m[0][1] = 2.0f * (xy - wz) * scale.y;
    result.m[0][2] = 2.0f * (xz + wy) * scale.z;
    result.m[1][0] = 2.0f * (xy + wz) * scale.x;
    result.m[1][1] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    result.m[1][2] = 2.0f * (yz - wx) * scale.z;
    result.m[2][0] = 2.0f * (xz - wy) * scale.x;
    result.m[2][1] = 2.0f * (yz + wx) * scale.y;
    result.m[2][2] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    result.m[0][3] = translation.x;
    result.m[1][3] = translation.y;
    result.m[2][3] = translation.z;
    return result;
}

// Divides the block's cofactors by its determinant; a determinant of 0 or one that is not finite
// yields the identity.
Matrix4x4 Matrix4x4::Inverse(bool* invertible) const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float c00 = e * i - f * h, c01 = c * h - b * i, c02 = b * f - c * e;
    const float det = a * c00 + b * (f * g - d * i) + c * (d * h - e * g);
    if (invertible) *invertible = det != 0.0f && std::isfinite(det);
    if (det == 0.0f || !std::isfinite(det)) return identity();
    const float s = 1.0f / det;
    Matrix4x4 r;
    r.m[0][0] = c00 * s;
    r.m[0][1] = c01 * s;
    r.m[0][2] = c02 * s;
    r.m[1][0] = (f * g - d * i) * s;
    r.m[1][1] = (a * i - c * g) * s;
    r.m[1][2] = (c * d - a * f) * s;
    r.m[2][0] = (d * h - e * g) * s;
    r.m[2][1] = (b * g - a * h) * s;
    r.m[2][2] = (a * e - b * d) * s;
    const Vector3 t = translation();
    for (int row = 0; row < 3; ++row) {
        // Carries the old translation back through the inverted block: scale 2 with x translation
        // 6 gives 0.5 and -3.
        r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
    }
    return r;
}
