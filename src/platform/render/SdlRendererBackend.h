// SdlRendererBackend: the drawing both SDL backends share, through an SDL_Renderer:
// textures, triangles, clearing and reading the frame back as PNG. WindowRenderBackend
// gives it a window's renderer, OffscreenRenderBackend a software renderer over a
// surface; each adds its output size and how a frame ends.
//
// Speed on the software renderer, where most widgets are upright rectangles:
// - a mesh made only of upright quads with one colour (plain, stretched and sliced images,
//   bars, labels) is drawn as rectangle copies, which SDL blits several times faster
//   than general triangles; everything else (turned, radial fills) goes to
//   SDL_RenderGeometry;
// - pictures are stored top row first, as SDL keeps them, so copies need no flip (flipped
//   copies take SDL's slow rotating path);
// - a picture without transparent pixels drawn without transparency is copied, not blended.
#pragma once

#include "platform/render/RenderBackend.h"

#include <unordered_map>
#include <vector>

struct SDL_Renderer;

class SdlRendererBackend : public RenderBackend {
public:
    ~SdlRendererBackend() override;

    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    bool BeginFrame(Color clear) override;
    void DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                       std::span<const std::uint32_t> indices) override;
    bool SavePng(const std::string& path) override;

protected:
    SdlRendererBackend() = default;
    // Takes ownership; destroyed before the derived class's window or surface.
    void AdoptRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Destroys the renderer (and every texture with it) now.
    void DestroyRenderer();

private:
    struct TextureInfo {
        int width = 0;
        int height = 0;
        bool opaque = false;
    };

    // Draws the mesh as rectangle copies; false (drawing nothing) when it is not made of
    // upright, unmirrored quads of one colour whose picture regions fall on whole pixels.
    bool DrawAsRectangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                          std::span<const std::uint32_t> indices);
    void DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices,
                      std::span<const std::uint32_t> indices);

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<TextureHandle, TextureInfo> textures_;
    std::vector<std::uint8_t> rows_;       // scratch: a picture turned top row first
    std::vector<RenderVertex> flipped_;    // scratch: vertices with v counted from the top
};
