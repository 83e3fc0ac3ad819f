// Texture: a picture the renderer can draw: its size, its pixels as decoded from the
// packaged store (RGBA, 8 bits a channel, rows bottom-up like the canvas) and the handle a
// render backend gives it once uploaded. Shared by every sprite cut from it.
#pragma once

#include <cstdint>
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

    bool HasPixels() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
};
