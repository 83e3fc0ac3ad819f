// Matrix4x4: an affine transform of 3D points (translation, rotation, scale and their
// products). The bottom row is always 0 0 0 1, so only the upper three rows are stored.
#pragma once

#include "platform/engine/Math.h"
#include "platform/widgets/Quaternion.h"

struct Matrix4x4 {
    // m[row][column]; column 3 is the translation.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);

    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // Applies rotation and scale only, as for a direction or a displacement.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // True when the upper-left 3 × 3 block is exactly the identity: a pure translation.
    bool HasIdentityRotationScale() const {
        return m[0][0] == 1 && m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 && m[1][1] == 1 && m[1][2] == 0 &&
               m[2][0] == 0 && m[2][1] == 0 && m[2][2] == 1;
    }
    Vector3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Vector3 GetColumn(int column) const { return {m[0][column], m[1][column], m[2][column]}; }

    // The inverse transform; the identity (and `invertible` false) for a singular matrix,
    // such as one with a zero scale.
    Matrix4x4 Inverse(bool* invertible = nullptr) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int row = 0; row < 3; ++row) {
            const float a0 = a.m[row][0], a1 = a.m[row][1], a2 = a.m[row][2];
            r.m[row][0] = a0 * b.m[0][0] + a1 * b.m[1][0] + a2 * b.m[2][0];
            r.m[row][1] = a0 * b.m[0][1] + a1 * b.m[1][1] + a2 * b.m[2][1];
            r.m[row][2] = a0 * b.m[0][2] + a1 * b.m[1][2] + a2 * b.m[2][2];
            r.m[row][3] = a0 * b.m[0][3] + a1 * b.m[1][3] + a2 * b.m[2][3] + a.m[row][3];
        }
        return r;
    }
};
