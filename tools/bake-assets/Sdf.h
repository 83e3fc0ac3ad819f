// Sdf: signed distance functions for the baker's anti-aliased drawing.
//
// A Shape answers, for a point in pixel coordinates (x right, y down), its distance in
// pixels to the shape's outline: negative inside, positive outside. Coverage of a pixel is
// then a clamp of that distance, which gives smooth edges at any size without
// supersampling. Shapes combine by min and max (union, intersection, subtraction).
#pragma once

#include <functional>
#include <vector>

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

using Shape = std::function<float(float x, float y)>;

namespace Sdf {

Shape Circle(Point centre, float radius);
// Ellipse with radii rx and ry (an approximation that is exact on the axes; good enough
// for anti-aliasing edges).
Shape Ellipse(Point centre, float rx, float ry);
// Rectangle given by its centre and half sizes, corners rounded by `radius`.
Shape Box(Point centre, float halfWidth, float halfHeight, float radius);
// Segment from a to b, thickened to `radius` with round ends.
Shape Capsule(Point a, Point b, float radius);
// Closed polygon, exact distance, either winding.
Shape Polygon(std::vector<Point> points);
// Circular arc of `radius` from angle `from` to `to` (radians, growing clockwise on screen
// since y points down), stroked with round caps to `halfWidth`.
Shape Arc(Point centre, float radius, float from, float to, float halfWidth);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// a with b cut away.
Shape Subtract(Shape a, Shape b);
// Grows the shape by `amount` pixels (shrinks for a negative amount); rounds corners.
Shape Grow(Shape a, float amount);
// The outline of a shape as a band of `halfWidth` on each side of its edge.
Shape Outline(Shape a, float halfWidth);
Shape Translate(Shape a, float dx, float dy);
// Rotates the shape by `angle` radians (clockwise on screen) around `pivot`.
Shape Rotate(Shape a, Point pivot, float angle);

// Corner points of a star of `points` tips, the first tip straight up when rotation is 0.
std::vector<Point> StarPoints(Point centre, float outerRadius, float innerRadius, int points, float rotation);
// Outline of a heart of the given width, centred on `centre`, sampled finely enough for
// the polygon distance to look smooth.
std::vector<Point> HeartPoints(Point centre, float width);

}  // namespace Sdf
