// Texture: a picture the renderer can draw: its size, its pixels as decoded from the
// packaged store (RGBA, 8 bits a channel, rows bottom-up like the canvas) and the handle a
// render backend gives it once uploaded. Shared by every sprite cut from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, or empty when the pixels live only in the backend.
    std::vector<std::uint8_t> pixels;
    // Set by the render backend when it uploads the picture; 0 means "not uploaded".
    std::uintptr_t backendHandle = 0;
    // Decodes the pixels again from where they came from; empty for a picture made in memory,
    // whose pixels are never let go.
    std::function<std::vector<std::uint8_t>()> reload;

    bool HasPixels() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
    // Lets the pixels go once a backend holds the copy it draws, when they can be decoded again.
    void ReleasePixels() {
        if (reload) std::vector<std::uint8_t>().swap(pixels);
    }
    // The pixels, decoded again if they were let go; false when there are none.
    bool LoadPixels() {
        if (!HasPixels() && reload) pixels = reload();
        return HasPixels();
    }
};
