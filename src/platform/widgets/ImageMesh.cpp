/*
 * Computes vertices, texture coordinates and indices for the ways an image can be drawn. SpriteUV
 * gives the region of the texture to show, FitAspect and CoverUV adjust the rectangle or that
 * region to keep the picture's shape, and the remaining functions append geometry to the mesh.
 * None of them clears the mesh, so the caller does that beforehand. Positions and texture
 * coordinates are cut in the same proportions in the fills, so a partial fill uncovers the picture
 * instead of squeezing it.
 */
#include "platform/widgets/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
// The texture coordinate of a point of `rect`, mapped linearly onto `uv`.
Vector2 UVAt(const Rect& rect, const Rect& uv, Vector2 point) {
    // A rectangle with no width or height maps to the start of the region, which avoids a division
    // by zero.
    const float u = rect.width > 0.0f ? (point.x - rect.x) / rect.width : 0.0f;
    const float v = rect.height > 0.0f ? (point.y - rect.y) / rect.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Where the ray from the centre of the square [-1, 1]² at `degrees` leaves it.
Vector2 SquareEdgePoint(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    // Stretching the direction until its larger component is 1 puts it on the edge: 45° gives (1,
    // 1), 30° about (1, 0.58). The larger component is never below about 0.7, so the division is
    // sound.
    const float reach = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    return {dx * reach, dy * reach};
}
}

Rect ImageMesh::SpriteUV(const Sprite* sprite) {
    if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const auto width = static_cast<float>(sprite->texture->width);
    const auto height = static_cast<float>(sprite->texture->height);
    // A sprite 64 pixels wide at x = 32 in a texture 256 wide gives u = 0.125 and a width of 0.25.
    return {sprite->rect.x / width, sprite->rect.y / height, sprite->rect.width / width, sprite->rect.height / height};
}

Rect ImageMesh::FitAspect(const Rect& rect, float aspect) {
    if (aspect <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    Rect fitted = rect;
    // Scaling the offset along with the size keeps the pivot in place. For x = -100, width 200,
    // height 100 and aspect 1, the scale is 0.5, giving x = -50 and width 100; with x = 0 the left
    // edge would stay put.
    if (rect.width / rect.height > aspect) {
        const float scale = rect.height * aspect / rect.width;
        fitted.x = rect.x * scale;
        fitted.width = rect.width * scale;
    } else {
        const float scale = rect.width / aspect / rect.height;
        fitted.y = rect.y * scale;
        fitted.height = rect.height * scale;
    }
    return fitted;
}

Rect ImageMesh::CoverUV(const Rect& rect, const Rect& uv, float aspect) {
    if (aspect <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return uv;
    Rect part = uv;
    const float shape = rect.width / rect.height;
    // A rectangle wider than the sprite loses picture at the top and bottom, a narrower one at the
    // sides. With shape 2 and aspect 1, half the height is kept, starting a quarter of the way up.
    if (shape > aspect) {
        part.height = uv.height * aspect / shape;
        part.y = uv.y + (uv.height - part.height) / 2;
    } else {
        part.width = uv.width * shape / aspect;
        part.x = uv.x + (uv.width - part.width) / 2;
    }
    return part;
}

void ImageMesh::Simple(const Rect& rect, const Rect& uv, UIMesh& mesh) { mesh.AddQuad(rect, uv); }

void ImageMesh::Sliced(const Rect& rect, const Sprite& sprite, bool fillCenter, UIMesh& mesh) {
    const Rect uv = SpriteUV(&sprite);
    const SpriteBorder& border = sprite.border;
    // A border that does not fit its picture would turn the pieces inside out; the loader
    // has warned about it, and the picture is drawn whole.
    if (border.IsZero() || !border.FitsWithin(sprite.rect.width, sprite.rect.height)) {
        Simple(rect, uv, mesh);
        return;
    }
    // Borders wider than the rectangle shrink together so the frame still fits.
    const float horizontal = border.left + border.right;
    const float vertical = border.bottom + border.top;
    // Borders of 30 and 30 in a width of 40 shrink by 2/3 to 20 each, leaving a middle of no
    // width. The texture cuts below are not shrunk, so the whole border picture is squeezed in.
    const float shrinkX = horizontal > rect.width && horizontal > 0.0f ? rect.width / horizontal : 1.0f;
    const float shrinkY = vertical > rect.height && vertical > 0.0f ? rect.height / vertical : 1.0f;

    const float xs[4] = {rect.x, rect.x + border.left * shrinkX, rect.xMax() - border.right * shrinkX, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + border.bottom * shrinkY, rect.yMax() - border.top * shrinkY, rect.yMax()};
    const float us[4] = {uv.x, uv.x + uv.width * border.left / sprite.rect.width,
                         uv.xMax() - uv.width * border.right / sprite.rect.width, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * border.bottom / sprite.rect.height,
                         uv.yMax() - uv.height * border.top / sprite.rect.height, uv.yMax()};
    // Rows run from the bottom up and columns from left to right, so row 1, column 1 is the middle
    // piece.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) continue;
            mesh.AddQuad({xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                         {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
        }
    }
}

void ImageMesh::Linear(const Rect& rect, const Rect& uv, bool vertical, int origin, float amount, UIMesh& mesh) {
    Rect part = rect;
    Rect partUV = uv;
    // Any origin other than 1 fills from the left or bottom. At width 200 and amount 0.25, origin
    // 1 covers the last 50 units, with the last quarter of the region.
    const bool fromFarEdge = origin == 1;
    if (vertical) {
        part.height = rect.height * amount;
        partUV.height = uv.height * amount;
        if (fromFarEdge) {
            part.y = rect.yMax() - part.height;
            partUV.y = uv.yMax() - partUV.height;
        }
    } else {
        part.width = rect.width * amount;
        partUV.width = uv.width * amount;
        if (fromFarEdge) {
            part.x = rect.xMax() - part.width;
            partUV.x = uv.xMax() - partUV.width;
        }
    }
    mesh.AddQuad(part, partUV);
}

void ImageMesh::Radial360(const Rect& rect, const Rect& uv, int origin, bool clockwise, float amount, UIMesh& mesh) {
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    constexpr float ORIGIN_ANGLES[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Angles run counter-clockwise from the right, and an origin out of range takes the nearest
    // valid one.
    const float start = ORIGIN_ANGLES[std::clamp(origin, 0, 3)];
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;

    // The sweep's edge points: its two ends and every square corner (45° + k·90°) between.
    std::vector<float> angles{start};
    // The first corner met in the sweep's direction: from the top (90°) that is 45° clockwise and
    // 135° counter-clockwise.
    const float firstCorner = clockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                                        : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
    // Without the corners, a triangle's outer edge would cut across the rectangle's corner. Half a
    // turn clockwise from the top gives 90, 45, -45 and -90. The strict comparison leaves out a
    // corner where the sweep ends, as the end point is added after the loop.
    for (float corner = firstCorner; (corner - start) * direction < sweep; corner += 90.0f * direction) {
        if (corner != start) angles.push_back(corner);
    }
    angles.push_back(start + sweep * direction);

    const Vector2 center = rect.center();
    const auto place = [&](Vector2 squarePoint) {
        const Vector2 point{center.x + squarePoint.x * rect.width * 0.5f,
                            center.y + squarePoint.y * rect.height * 0.5f};
        // Texture coordinates come from the final position, so the picture stays still while the
        // sweep grows.
        return UIVertex{point, UVAt(rect, uv, point)};
    };
    // Indices count from the vertices already in the mesh, so the fan can follow other geometry.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(place({0.0f, 0.0f}));
    for (float angle : angles) mesh.vertices.push_back(place(SquareEdgePoint(angle)));
    // Edge point i sits at first + i, after the centre, so n edge points make n - 1 triangles.
    // Their winding follows the sweep's direction.
    for (std::uint32_t i = 1; i < angles.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
    }
}
