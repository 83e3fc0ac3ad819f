// TextureDecoder: turns the bytes of a picture file (PNG, and what else the image library
// reads) into a Texture with RGBA pixels, rows bottom-up. Used for the packaged store and
// for pictures kept in the data folder. Needs no video subsystem.
#pragma once

#include "platform/resources/Texture.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TextureDecoder {
public:
    // The largest side of a picture decoded: the game's own are at most a 1080 x 1920 screen;
    // a larger one would take its width x height x 4 bytes before anything could refuse it.
    static constexpr int MAX_SIDE = 4096;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // The decoded picture named `name`, or null (with an error naming it) when the bytes are
    // not a picture or are one larger than MAX_SIDE on a side.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string name);
    // The size a PNG or JPEG file's header declares, read without decoding; none for
    // another format or a header cut short.
    static std::optional<Size> DeclaredSize(std::string_view bytes);
};
