#include "platform/render/SdlRendererBackend.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>

// RenderVertex is handed to SDL_RenderGeometryRaw as it is, with strides; its colour must
// be laid out as SDL_Color.
static_assert(sizeof(RenderColor) == sizeof(SDL_Color) && offsetof(RenderColor, a) == offsetof(SDL_Color, a));

namespace {
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}

SdlRendererBackend::~SdlRendererBackend() { DestroyRenderer(); }

void SdlRendererBackend::DestroyRenderer() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

TextureHandle SdlRendererBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (!renderer_ || width <= 0 || height <= 0 || !rgba) return 0;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        Log::Error(std::string("Cannot upload a texture of ") + std::to_string(width) + " x " + std::to_string(height) +
                   ": " + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return reinterpret_cast<TextureHandle>(texture);
}

void SdlRendererBackend::DestroyTexture(TextureHandle texture) {
    if (texture && renderer_) SDL_DestroyTexture(reinterpret_cast<SDL_Texture*>(texture));
}

bool SdlRendererBackend::BeginFrame(Color clear) {
    if (!renderer_) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRendererBackend::DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                                       std::span<const std::uint32_t> indices) {
    if (!renderer_ || vertices.empty() || indices.empty()) return;
    constexpr int stride = static_cast<int>(sizeof(RenderVertex));
    SDL_RenderGeometryRaw(renderer_, reinterpret_cast<SDL_Texture*>(texture), &vertices[0].x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride, &vertices[0].u, stride,
                          static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                          sizeof(std::uint32_t));
}

bool SdlRendererBackend::SavePng(const std::string& path) {
    const PixelSize size = OutputSize();
    SDL_Surface* picture =
        renderer_ ? SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    bool saved = picture && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels,
                                                 picture->pitch) == 0;
    saved = saved && IMG_SavePNG(picture, path.c_str()) == 0;
    if (!saved) Log::Error("Cannot write the screenshot " + path + ": " + SDL_GetError());
    if (picture) SDL_FreeSurface(picture);
    return saved;
}
