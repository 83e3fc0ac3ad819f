// Signed distance primitives and combinators for the baker's painters.
#include "Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Builds shapes as functions that map a point to its distance from an outline, negative inside and
// positive outside. Primitives capture their measurements by value, and combinators take ownership
// of the shapes they wrap, so a finished shape stands alone and can be nested freely. Sampling the
// outermost function calls down through the whole tree. StarPoints and HeartPoints return corner
// lists in the form Polygon takes.
constexpr float PI = std::numbers::pi_v<float>;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Projects p onto the line and clamps to the segment's ends. From (0, 0) to (10, 0), the point
// (13, 4) gives t = 1.3, clamped to 1, and a distance of 5. A segment of zero length counts as the
// point a.
float SegmentDistance(Point p, Point a, Point b) {
    const float px = p.x - a.x;
    const float py = p.y - a.y;
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float lengthSquared = bx * bx + by * by;
    const float t = lengthSquared > 0.0f ? std::clamp((px * bx + py * by) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(px - bx * t, py - by * t);
}

}  // namespace

namespace Sdf {

Shape Circle(Point centre, float radius) {
    return [=](float x, float y) { return Length(x - centre.x, y - centre.y) - radius; };
}

// The outline is exact but distances off it are approximate unless rx equals ry. With radii 20 and
// 10, a point 10 pixels past the long end reads as 5, so soft edges come out wider there. Both
// radii must be non-zero.
Shape Ellipse(Point centre, float rx, float ry) {
    const float scale = std::min(rx, ry);
    return [=](float x, float y) {
        const float nx = (x - centre.x) / rx;
        const float ny = (y - centre.y) / ry;
        return (Length(nx, ny) - 1.0f) * scale;
    };
}

Shape Box(Point centre, float halfWidth, float halfHeight, float radius) {
    // Capping the radius at the half extents keeps the corner circles inside the box; a radius
    // equal to the half height gives a pill.
    const float r = std::min({radius, halfWidth, halfHeight});
    return [=](float x, float y) {
        const float qx = std::fabs(x - centre.x) - halfWidth + r;
        const float qy = std::fabs(y - centre.y) - halfHeight + r;
        // The first term measures outside the inner, corner-less box and the second inside it. At
        // the centre of a box with half extents 10 and radius 2, both q are -8, giving -10.
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Shape Capsule(Point a, Point b, float radius) {
    return [=](float x, float y) { return SegmentDistance({x, y}, a, b) - radius; };
}

Shape Polygon(std::vector<Point> points) {
    return [points = std::move(points)](float x, float y) {
        float best = 1e30f;
        bool inside = false;
        const size_t count = points.size();
        // j trails i and starts at the last point, so the outline closes itself without repeating
        // the first corner. An empty list leaves best at 1e30, which reads as outside.
        for (size_t i = 0, j = count - 1; i < count; j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            best = std::min(best, SegmentDistance({x, y}, a, b));
            // Even-odd crossing test for the sign.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside ? -best : best;
    };
}

// Angles grow clockwise on screen because y points down, and to must not be less than from. The
// ends are rounded.
Shape Arc(Point centre, float radius, float from, float to, float halfWidth) {
    const Point start{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
    const Point end{centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)};
    const float sweep = to - from;
    return [=](float x, float y) {
        float angle = std::atan2(y - centre.y, x - centre.x) - from;
        // Wraps the angle into one turn from the start. With from = PI, a point straight above
        // gives -1.5 PI, which becomes 0.5 PI and lies within a sweep of PI.
        angle -= 2.0f * PI * std::floor(angle / (2.0f * PI));
        if (angle <= sweep) return std::fabs(Length(x - centre.x, y - centre.y) - radius) - halfWidth;
        const float toStart = Length(x - start.x, y - start.y);
        const float toEnd = Length(x - end.x, y - end.y);
        return std::min(toStart, toEnd) - halfWidth;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// A negative amount shrinks the shape.
Shape Grow(Shape a, float amount) {
    return [a = std::move(a), amount](float x, float y) { return a(x, y) - amount; };
}

// The band straddles the old outline, halfWidth to each side, so its full width is twice that.
Shape Outline(Shape a, float halfWidth) {
    return [a = std::move(a), halfWidth](float x, float y) { return std::fabs(a(x, y)) - halfWidth; };
}

Shape Translate(Shape a, float dx, float dy) {
    return [a = std::move(a), dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

Shape Rotate(Shape a, Point pivot, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return [a = std::move(a), pivot, c, s](float x, float y) {
        const float dx = x - pivot.x;
        const float dy = y - pivot.y;
        // Sample the unrotated shape at the point turned back by the angle.
        return a(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
    };
}

// Outer and inner corners alternate, starting straight up when rotation is 0. Five points give ten
// corners, 36 degrees apart.
std::vector<Point> StarPoints(Point centre, float outerRadius, float innerRadius, int points, float rotation) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        const float angle = rotation - PI / 2.0f + PI * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return corners;
}

std::vector<Point> HeartPoints(Point centre, float width) {
    // The classic parametric heart: x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t - cos 4t,
    // which spans 32 units across and about 29 from top lobe to tip.
    constexpr int SAMPLES = 160;
    // A width of 64 gives a scale of 2, so the widest sample, hx = 16, lands 32 pixels from the
    // centre.
    const float scale = width / 32.0f;
    std::vector<Point> outline;
    for (int i = 0; i < SAMPLES; ++i) {
        const float t = 2.0f * PI * static_cast<float>(i) / SAMPLES;
        const float s = std::sin(t);
        const float hx = 16.0f * s * s * s;
        const float hy = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // hy runs from about -17 (tip) to 12 (lobes); centre the box vertically.
        outline.push_back({centre.x + hx * scale, centre.y - (hy + 2.5f) * scale});
    }
    return outline;
}

}  // namespace Sdf
