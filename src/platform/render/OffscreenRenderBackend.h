// OffscreenRenderBackend: draws into a software surface in memory, for headless runs,
// screenshots and tests. It needs no display and never starts SDL's video subsystem.
#pragma once

#include "platform/render/SdlRendererBackend.h"

struct SDL_Surface;

class OffscreenRenderBackend final : public SdlRendererBackend {
public:
    // A surface of `size` pixels; when it cannot be made (logged), every frame is skipped.
    explicit OffscreenRenderBackend(PixelSize size);
    ~OffscreenRenderBackend() override;

    bool ok() const { return renderer() != nullptr; }

    std::string_view Name() const override { return "offscreen"; }
    PixelSize OutputSize() const override { return size_; }
    void EndFrame() override;

private:
    PixelSize size_;
    SDL_Surface* surface_ = nullptr;
};
