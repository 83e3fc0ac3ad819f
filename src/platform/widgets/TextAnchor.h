// TextAnchor: where content sits inside a box (text in its rectangle, children in a
// layout group), by row and column.
#pragma once

#include "platform/engine/Math.h"

#include <array>

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline constexpr std::array<const char*, 9> TEXT_ANCHOR_NAMES{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                              "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                              "LowerLeft",  "LowerCenter",  "LowerRight"};

// The anchor as fractions of the box: x 0 left to 1 right, y 0 bottom to 1 top.
inline Vector2 AnchorFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}
