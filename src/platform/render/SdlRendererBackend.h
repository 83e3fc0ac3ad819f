// SdlRendererBackend: the drawing both SDL backends share, through an SDL_Renderer:
// textures, SDL_RenderGeometry triangles, clearing and reading the frame back as PNG.
// WindowRenderBackend gives it a window's renderer, OffscreenRenderBackend a software
// renderer over a surface; each adds its output size and how a frame ends.
#pragma once

#include "platform/render/RenderBackend.h"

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
    SDL_Renderer* renderer_ = nullptr;
};
