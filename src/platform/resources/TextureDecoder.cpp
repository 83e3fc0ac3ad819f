/*
 * Turns a picture file held in memory into a Texture, turning away an oversized one as early as
 * possible. Decode first asks DeclaredSize what a PNG or JPEG header claims, then has SDL_image
 * decode the bytes, checks the real size, converts to RGBA and copies the rows in reverse order.
 * Each failure is logged and gives null, and no state is kept between calls.
 */
#include "platform/resources/TextureDecoder.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The caller must have checked that `at` + 1 lies inside `bytes`. The casts stop bytes above 0x7F
// from turning negative: 0x04, 0x38 gives 1080.
int BigEndian16(std::string_view bytes, std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

bool TooLarge(int width, int height) { return width > TextureDecoder::MAX_SIDE || height > TextureDecoder::MAX_SIDE; }

}  // namespace

std::optional<TextureDecoder::Size> TextureDecoder::DeclaredSize(std::string_view bytes) {
    if (bytes.size() >= 24 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) && bytes.substr(12, 4) == "IHDR") {
        // 32-bit sides; anything beyond an int is too large anyway.
        const auto side = [&bytes](std::size_t at) {
            // The arithmetic is 64-bit because a side with its top bit set would not fit an int;
            // the clamped value still fails TooLarge.
            const long long value = (static_cast<long long>(BigEndian16(bytes, at)) << 16) | BigEndian16(bytes, at + 2);
            return static_cast<int>(std::min<long long>(value, std::numeric_limits<int>::max()));
        };
        return Size{side(16), side(20)};
    }
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8) {
        return std::nullopt;
    }
    // JPEG: segments after the start marker, up to the frame header that holds the size.
    for (std::size_t at = 2; at + 9 <= bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const int marker = static_cast<unsigned char>(bytes[at + 1]);
        // C4, C8 and CC lie in the frame header range but mark other segments, so they are skipped
        // by length.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Height is stored before width; the loop condition keeps `at` + 8, the last byte read, in
        // range.
        if (frame) return Size{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        // The length counts its own two bytes but not the marker's, hence the 2. Even a length of
        // 0 moves forward, so the loop ends.
        at += 2 + static_cast<std::size_t>(BigEndian16(bytes, at + 2));
    }
    return std::nullopt;
}

std::shared_ptr<Texture> TextureDecoder::Decode(std::string_view bytes, std::string name) {
    if (bytes.empty()) {
        Log::Error("Picture '" + name + "' is empty");
        return nullptr;
    }
    if (const std::optional<Size> declared = DeclaredSize(bytes); declared && TooLarge(declared->width, declared->height)) {
        Log::Error(fmt::format("Picture '{}' declares {} x {} pixels, more than {} on a side; it is not decoded", name,
                               declared->width, declared->height, MAX_SIDE));
        return nullptr;
    }
    // The stream reads `bytes` in place without copying; the 1 below makes IMG_Load_RW close it,
    // on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        Log::Error("Picture '" + name + "' cannot be decoded: " + IMG_GetError());
        return nullptr;
    }
    // Another format's header was not read: its decoded size is checked before the copy.
    if (TooLarge(decoded->w, decoded->h)) {
        Log::Error(fmt::format("Picture '{}' is {} x {} pixels, more than {} on a side; it is not used", name, decoded->w,
                               decoded->h, MAX_SIDE));
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    // RGBA32 means R, G, B, A in memory order on any byte order of the machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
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
        // SDL may pad its rows, so the source steps by pitch and the target by rowBytes. With 3
        // rows, row 0 lands in row 2.
        const std::uint8_t* from = source + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch);
        std::uint8_t* to = texture->pixels.data() + static_cast<size_t>(rgba->h - 1 - row) * rowBytes;
        std::memcpy(to, from, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}
