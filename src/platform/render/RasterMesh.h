// RasterMesh: a textured mesh placed in whole output pixels and painted the way SDL 2's
// software renderer fills its triangles, so that a turned picture (a tilted tile) can be
// painted once into a picture of its own and blended from there in later frames, or blended
// as it is painted while it turns, with the pixels SDL would have drawn.
//
// SDL truncates each corner to whole pixels (its triangle filler counts in half pixels),
// covers the pixels whose centres lie inside a triangle with a top-left rule on its edges,
// and picks for each the texel its barycentric weights point at, rounding down; a corner's
// texture coordinate is truncated to a texel and pulled in by one on the far edges. The
// painted pixel is the texel times the corners' colour, still straight alpha: blending it
// over the output as SDL's blender does (colour c·a / 255 + d·(255 − a) / 255) then gives
// SDL's result. Corners are kept relative to the mesh's box (the part of the output it may
// cover), so a mesh moved by whole pixels inside the output paints the same picture.
//
// One departure: SDL keeps a texel sum in an int, which overflows for a picture turned over
// most of the screen (a spinning glow), and then reads texels outside the picture; here the
// sums are whole, so such a picture is drawn as it should be.
#pragma once

#include "platform/render/RenderBackend.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class RasterMesh {
public:
    // `vertices` as the Renderer sends them (v = 0 at the last row of a picture stored top row
    // first) over a texture of `textureWidth` × `textureHeight`, drawn onto an output of
    // `output`. Nothing when SDL would not fill these triangles one by one (a triangle with
    // two corners on one row or column may be redrawn by SDL as a rectangle copy, a texture
    // coordinate outside 0 to 1 draws nothing) or a corner lies far outside the output.
    static std::optional<RasterMesh> Place(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices,
                                           int textureWidth, int textureHeight, PixelSize output);

    // The part of the output the mesh may cover, in output pixels; possibly empty.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Paints the covered pixels of the box (width() × height() RGBA32 pixels, alpha in the
    // top byte) from `texels` (the texture's pixels, top row first) and leaves the others
    // transparent. False when two triangles cover one pixel: SDL would blend it twice.
    bool Paint(const std::uint32_t* texels, std::vector<std::uint32_t>& pixels) const;
    // Hands each triangle's covered pixels to `blend`, a run of one row at a time (`count`
    // pixels from `x`, `y` in the box, painted as above), triangle after triangle as SDL
    // blends them.
    using RunBlender = std::function<void(int x, int y, const std::uint32_t* run, int count)>;
    void Blend(const std::uint32_t* texels, const RunBlender& blend) const;

    // The same triangles at the same place within their box, over the same texture size.
    bool SameShape(const RasterMesh& other) const;

private:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Triangle {
        Point target[3];  // whole pixels from the box's top-left corner
        Point source[3];  // texels
        RenderColor color[3];
        bool operator==(const Triangle& other) const;
    };

    // Gives `emit` the triangle's covered pixels of the box, a run of one row at a time.
    void PaintTriangle(const Triangle& triangle, const std::uint32_t* texels, std::vector<std::uint32_t>& run,
                       const RunBlender& emit) const;

    std::vector<Triangle> triangles_;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};
