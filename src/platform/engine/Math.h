// Math: the small value types of the scene tree: vectors, colours, rectangles.
#pragma once

#include <cmath>

// Both coordinates default to 0, and the operators return new values without changing their
// operands.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison with no tolerance: results reached by different arithmetic may differ in
    // the last bits and count as unequal.
    friend bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    // Euclidean length, so (3, 4) gives 5.
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static Vector2 zero() { return {0.0f, 0.0f}; }
    static Vector2 one() { return {1.0f, 1.0f}; }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    // The z part counts too: (1, 2, 2) gives 3.
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
};

// Colour with float channels from 0 to 1.
struct Color {
    // A default colour is opaque white, unlike the vectors, which start at zero.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    // Alpha 0 makes this fully transparent; its colour channels are those of black.
    static Color clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner (y grows upwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // For x 10, y 20, width 100 and height 50 the centre is (60, 45).
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges belong to the rectangle, so a point on the shared edge of two neighbours is
    // in both. A negative width or height contains nothing.
    bool Contains(Vector2 point) const { return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax(); }
    friend bool operator==(Rect a, Rect b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};
