// ImageMesh: the geometry of an Image for each of its drawing types, in the node's own
// space. Sprite pixels count as canvas units for the borders of a sliced image.
#pragma once

#include "platform/engine/Math.h"
#include "platform/resources/Sprite.h"
#include "platform/widgets/UIMesh.h"

class ImageMesh {
public:
    // The sprite's region of its texture in fractions; the whole texture without one.
    static Rect SpriteUV(const Sprite* sprite);
    // The largest rectangle of aspect `aspect` (width / height) inside `rect`, shrunk
    // towards the node's pivot (the origin of `rect`'s space), as the sprite is fitted.
    static Rect FitAspect(const Rect& rect, float aspect);
    // The middle part of `uv` that has the shape of `rect`, for a sprite of `aspect`
    // (width / height) that covers the rectangle without being stretched.
    static Rect CoverUV(const Rect& rect, const Rect& uv, float aspect);

    static void Simple(const Rect& rect, const Rect& uv, UIMesh& mesh);
    static void Sliced(const Rect& rect, const Sprite& sprite, bool fillCenter, UIMesh& mesh);
    // A bar of `amount` of the rectangle from `origin` (0 left or bottom, 1 right or top).
    static void Linear(const Rect& rect, const Rect& uv, bool vertical, int origin, float amount, UIMesh& mesh);
    // A sweep of `amount` of a full turn about the centre, from the edge `origin` (0 bottom,
    // 1 right, 2 top, 3 left). Angles are measured with the rectangle mapped to a square, so
    // a quarter fill always covers one corner quarter.
    static void Radial360(const Rect& rect, const Rect& uv, int origin, bool clockwise, float amount, UIMesh& mesh);
};
