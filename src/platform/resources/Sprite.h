// Sprite: a region of a texture drawn by an Image, with the borders a sliced Image keeps
// unstretched. Values in texture pixels; the rect's origin is its lower-left corner.
#pragma once

#include "platform/engine/Math.h"
#include "platform/resources/Texture.h"

#include <memory>
#include <string>

// Widths of the unstretched edges of a sliced sprite, in texture pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    // Whether the edges are real widths that leave a picture of that size a middle (maybe
    // empty) to stretch.
    bool FitsWithin(float width, float height) const {
        const bool widths = left >= 0.0f && bottom >= 0.0f && right >= 0.0f && top >= 0.0f;
        return widths && left + right <= width && bottom + top <= height;
    }
    friend bool operator==(SpriteBorder a, SpriteBorder b) {
        return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
    }
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    // The region of the texture, in pixels; the whole texture when it is the sprite's own.
    Rect rect;
    SpriteBorder border;

    Vector2 size() const { return {rect.width, rect.height}; }
    float aspect() const { return rect.height > 0.0f ? rect.width / rect.height : 1.0f; }

    // A sprite covering a whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string spriteName = {}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = spriteName.empty() && texture ? texture->name : std::move(spriteName);
        if (texture)
            sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        sprite->texture = std::move(texture);
        return sprite;
    }
};
