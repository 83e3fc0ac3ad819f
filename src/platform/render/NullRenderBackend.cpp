/*
 * Takes every call without drawing: it hands out distinct handles, but refuses each frame and each
 * screenshot.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/engine/Log.h"

TextureHandle NullRenderBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    (void)width, (void)height, (void)rgba;
    // Counting starts at 1, since 0 means no texture.
    return nextHandle_++;
}

bool NullRenderBackend::BeginFrame(Color clear) {
    (void)clear;
    // Makes the Renderer return before it builds its draw list or asks for any texture.
    return false;
}

void NullRenderBackend::DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                                      std::span<const std::uint32_t> indices) {
    (void)texture, (void)vertices, (void)indices;
}

bool NullRenderBackend::SavePng(const std::string& path) {
    Log::Error("Cannot write " + path + ": the null renderer draws nothing");
    return false;
}
