#include "platform/render/OffscreenRenderBackend.h"

#include "platform/engine/Log.h"

#include <SDL.h>

#include <fmt/format.h>

OffscreenRenderBackend::OffscreenRenderBackend(PixelSize size) : size_(size) {
    surface_ = size.width > 0 && size.height > 0
                   ? SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32)
                   : nullptr;
    SDL_Renderer* software = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!software) {
        Log::Error(fmt::format("Cannot make an offscreen surface of {} x {}: {}", size.width, size.height, SDL_GetError()));
        return;
    }
    AdoptRenderer(software);
    SetDirectTarget(surface_);
}

OffscreenRenderBackend::~OffscreenRenderBackend() {
    // The software renderer draws into the surface, so it goes first.
    DestroyRenderer();
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderBackend::EndFrame() {
    // Commands are queued until presented; the surface holds the frame only after this.
    if (!renderer()) return;
    ClearIfPending();
    SDL_RenderPresent(renderer());
}
