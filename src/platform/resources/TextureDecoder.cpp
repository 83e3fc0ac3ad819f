/*
 * Decodes a picture in memory in three steps: SDL_image reads it into a surface, SDL converts that
 * to four-byte RGBA, and the rows are copied upside down into a Texture. Each failure logs the
 * picture's name and returns null.
 */
#include "platform/resources/TextureDecoder.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

std::shared_ptr<Texture> TextureDecoder::Decode(std::string_view bytes, std::string name) {
    if (bytes.empty()) {
        Log::Error("Picture '" + name + "' is empty");
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream reads straight from the caller's bytes without copying them. The argument 1 makes
    // SDL_image close the stream, also when loading fails.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        Log::Error("Picture '" + name + "' cannot be decoded: " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the first can go before the result is checked.
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Log::Error("Picture '" + name + "' cannot be converted to RGBA: " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = rgba->w;
    texture->height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    texture->pixels.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Files store the top row first; the canvas counts rows from the bottom.
    for (int row = 0; row < rgba->h; ++row) {
        // Source rows are stepped by pitch, which may include padding, while the texture is
        // tightly packed. With a height of 3, source row 0 lands in row 2.
        const std::uint8_t* from = source + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch);
        std::uint8_t* to = texture->pixels.data() + static_cast<size_t>(rgba->h - 1 - row) * rowBytes;
        std::memcpy(to, from, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}
