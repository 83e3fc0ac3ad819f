// RenderBackend: where the Renderer sends what it draws. The Renderer does all the work of
// the widgets (draw order, meshes, tint, alpha, grey-scale, text layout and caches); a
// backend only keeps textures and blends textured triangles into its output. Everything a
// new backend must implement is the pure virtual list below, and RenderBackendTemplate.md
// walks through it. Backends here: WindowRenderBackend (SDL2 window),
// OffscreenRenderBackend (software surface, PNG) and NullRenderBackend (draws nothing).
//
// Conventions every backend follows:
// - positions are output pixels, origin at the top-left corner, y down;
// - colours are straight (not premultiplied) RGBA, 8 bits a channel, and every triangle is
//   blended over the output as colour × alpha + output × (1 − alpha);
// - a textured vertex's colour multiplies the texel; texture coordinates run from 0 to 1,
//   v = 0 at the first row of the pixels given to CreateTexture; textures are filtered
//   linearly;
// - texture 0 draws plain coloured triangles;
// - a pixel is covered when its centre lies inside a triangle, so triangles that share an
//   edge (the pieces of a sliced picture) leave no gap between them at any scale.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A backend's texture; 0 is none.
using TextureHandle = std::uintptr_t;

struct RenderColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

struct RenderVertex {
    float x = 0.0f;  // output pixels from the left edge
    float y = 0.0f;  // output pixels from the top edge
    RenderColor color;
    float u = 0.0f;
    float v = 0.0f;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize a, PixelSize b) { return a.width == b.width && a.height == b.height; }
};

class RenderBackend {
public:
    RenderBackend() = default;
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // --- What every backend implements -----------------------------------------------------
    virtual std::string_view Name() const = 0;
    // The size of the output in pixels (a high-DPI window's drawable size, not its points).
    virtual PixelSize OutputSize() const = 0;

    // Uploads `width` × `height` RGBA pixels, `width` × 4 bytes a row; 0 (logged) when it
    // cannot. The backend keeps no pointer to `rgba`.
    virtual TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    // Starts a frame cleared to `clear`. False when this frame shows nothing (no output, a
    // minimised window): the Renderer then skips it and calls nothing else until the next.
    virtual bool BeginFrame(Color clear) = 0;
    // Blends triangles over the output; `indices` holds three vertex indices a triangle.
    virtual void DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                               std::span<const std::uint32_t> indices) = 0;
    // Writes what has been drawn since BeginFrame as a PNG file; false (logged) on failure.
    virtual bool SavePng(const std::string& path) = 0;
    // Ends the frame: a window shows it, an offscreen surface keeps it.
    virtual void EndFrame() = 0;

    // --- What a backend may add -------------------------------------------------------------
    // True when the output may no longer show the frame last ended (a window uncovered or
    // resized): the Renderer then draws the next frame even if nothing in it changed.
    virtual bool OutputLost() const { return false; }
};
