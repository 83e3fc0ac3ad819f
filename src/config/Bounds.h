// Bounds: an axis-aligned box given by its centre and its half-extents.
#pragma once

#include "platform/engine/Math.h"

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 size() const { return {extents.x * 2.0f, extents.y * 2.0f, extents.z * 2.0f}; }
    Vector3 min() const { return {center.x - extents.x, center.y - extents.y, center.z - extents.z}; }
    Vector3 max() const { return {center.x + extents.x, center.y + extents.y, center.z + extents.z}; }
};
