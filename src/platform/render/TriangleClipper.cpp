/*
 * Clips triangles by passing each one through four half-plane cuts, left, right, top and bottom,
 * and fanning what remains into new triangles. The polygon swaps between two member buffers, so
 * their storage is reused from one triangle to the next. Each Clip call replaces the previous
 * result, so the lists have to be used before the next one.
 */
#include "platform/render/TriangleClipper.h"

#include <cmath>

namespace {

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

RenderVertex Between(const RenderVertex& a, const RenderVertex& b, float t) {
    return {a.x + (b.x - a.x) * t,
            a.y + (b.y - a.y) * t,
            {Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t), Mix(a.color.b, b.color.b, t),
             Mix(a.color.a, b.color.a, t)},
            a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t};
}

// Keeps the part of `polygon` where distance(vertex) >= 0, writing it to `out`.
template <class Distance>
void ClipAgainst(const std::vector<RenderVertex>& polygon, std::vector<RenderVertex>& out, Distance distance) {
    // `out` is emptied before `polygon` is read, so the two must be different vectors.
    out.clear();
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const RenderVertex& current = polygon[i];
        const RenderVertex& next = polygon[(i + 1) % count];
        const float dc = distance(current);
        const float dn = distance(next);
        if (dc >= 0.0f) out.push_back(current);
        // The ends lie on different sides, so the divisor is never zero: distances 3 and -1 give t
        // = 0.75.
        if ((dc >= 0.0f) != (dn >= 0.0f)) out.push_back(Between(current, next, dc / (dc - dn)));
    }
}

}  // namespace

void TriangleClipper::Clip(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices,
                           const Rect& clip) {
    vertices_.clear();
    indices_.clear();
    const float left = clip.x;
    const float right = clip.xMax();
    const float top = clip.y;
    const float bottom = clip.yMax();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        polygon_ = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
        ClipAgainst(polygon_, scratch_, [left](const RenderVertex& v) { return v.x - left; });
        ClipAgainst(scratch_, polygon_, [right](const RenderVertex& v) { return right - v.x; });
        ClipAgainst(polygon_, scratch_, [top](const RenderVertex& v) { return v.y - top; });
        ClipAgainst(scratch_, polygon_, [bottom](const RenderVertex& v) { return bottom - v.y; });
        // An even number of passes leaves the result in polygon_.
        if (polygon_.size() < 3) continue;
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), polygon_.begin(), polygon_.end());
        // Cutting a triangle by straight edges keeps it convex, so a fan covers it. Five corners
        // starting at index 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14).
        for (std::uint32_t k = 1; k + 1 < polygon_.size(); ++k) {
            indices_.insert(indices_.end(), {first, first + k, first + k + 1});
        }
    }
}
