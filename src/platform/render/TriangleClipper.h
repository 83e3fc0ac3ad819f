// TriangleClipper: cuts textured triangles down to an axis-aligned rectangle of the output,
// the way a masked view is drawn. Each triangle is clipped against the four edges in turn
// (Sutherland-Hodgman); a vertex made on an edge takes the colour and texture coordinates
// in proportion to where it falls, so what remains looks exactly as the uncut triangle did.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/RenderBackend.h"

#include <cstdint>
#include <span>
#include <vector>

class TriangleClipper {
public:
    // The triangles of `vertices` and `indices` inside `clip` (output pixels, origin top-left,
    // y down), as a new list; what lies wholly outside is dropped.
    void Clip(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices, const Rect& clip);

    const std::vector<RenderVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    std::vector<RenderVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<RenderVertex> polygon_;
    std::vector<RenderVertex> scratch_;
};
