// DesignGrid: maps a 128-unit design square onto a UI piece, centred, so painters draw
// every piece in one coordinate system whatever its size.
#pragma once

#include "Sdf.h"
#include "UiPiece.h"

#include <algorithm>
#include <vector>

struct DesignGrid {
    float unit;
    float offsetX;
    float offsetY;

    explicit DesignGrid(const UiPiece& piece)
        : unit(static_cast<float>(std::min(piece.width, piece.height)) / 128.0f),
          offsetX((static_cast<float>(piece.width) - 128.0f * unit) * 0.5f),
          offsetY((static_cast<float>(piece.height) - 128.0f * unit) * 0.5f) {}

    Point At(float x, float y) const { return {offsetX + x * unit, offsetY + y * unit}; }
    float operator()(float length) const { return length * unit; }
    float Y(float y) const { return offsetY + y * unit; }
    std::vector<Point> Map(const std::vector<Point>& points) const {
        std::vector<Point> mapped;
        for (const Point& p : points) mapped.push_back(At(p.x, p.y));
        return mapped;
    }
    Shape Capsule(float ax, float ay, float bx, float by, float radius) const {
        return Sdf::Capsule(At(ax, ay), At(bx, by), radius * unit);
    }
    // A polygon with its corners rounded by `rounding` units (the corners are pulled in first
    // so the rounded shape keeps the given extent roughly).
    Shape Rounded(const std::vector<Point>& points, float rounding) const {
        return Sdf::Grow(Sdf::Polygon(Map(points)), rounding * unit);
    }
};
