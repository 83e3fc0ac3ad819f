// NullRenderBackend: a backend that shows nothing, for tests and headless runs that need
// no pictures. Every frame is skipped, so the Renderer does no work at all; textures get
// handles but keep no pixels.
#pragma once

#include "platform/render/RenderBackend.h"

class NullRenderBackend final : public RenderBackend {
public:
    // `size` is what OutputSize reports.
    explicit NullRenderBackend(PixelSize size = {1080, 1920}) : size_(size) {}

    std::string_view Name() const override { return "null"; }
    PixelSize OutputSize() const override { return size_; }
    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureHandle texture) override { (void)texture; }
    bool BeginFrame(Color clear) override;
    void DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                       std::span<const std::uint32_t> indices) override;
    bool SavePng(const std::string& path) override;
    void EndFrame() override {}

private:
    PixelSize size_;
    TextureHandle nextHandle_ = 1;
};
