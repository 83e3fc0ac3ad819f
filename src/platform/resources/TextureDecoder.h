// TextureDecoder: turns the bytes of a picture file (PNG, and what else the image library
// reads) into a Texture with RGBA pixels, rows bottom-up. Used for the packaged store and
// for pictures kept in the data folder. Needs no video subsystem.
#pragma once

#include "platform/resources/Texture.h"

#include <memory>
#include <string>
#include <string_view>

class TextureDecoder {
public:
    // The decoded picture named `name`, or null (with an error naming it) when the bytes are
    // not a picture.
    static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string name);
};
