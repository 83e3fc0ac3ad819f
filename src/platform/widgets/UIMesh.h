// UIMesh: the triangles a graphic draws, in its node's own space, with texture
// coordinates from 0 to 1 across the texture. The renderer places them with the node's
// world matrix and tints them with the graphic's colour.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <vector>

struct UIVertex {
    Vector2 position;
    Vector2 uv;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A rectangle with the texture region `uv` (x, y, width, height) on it; empty
    // rectangles are left out.
    void AddQuad(const Rect& rect, const Rect& uv) {
        if (rect.width <= 0.0f || rect.height <= 0.0f) return;
        const auto first = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({{rect.x, rect.y}, {uv.x, uv.y}});
        vertices.push_back({{rect.x, rect.yMax()}, {uv.x, uv.yMax()}});
        vertices.push_back({{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}});
        vertices.push_back({{rect.xMax(), rect.y}, {uv.xMax(), uv.y}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
};
