// The offscreen backend paints a turned picture itself and blends it from then on, or blends
// it as it paints it while it keeps turning; every frame must hold what SDL's own triangle
// filler draws for the same triangles, pixel for pixel: the first frame, one that reuses the
// painted picture, one moved by whole pixels and one turned further.
#include "platform/render/OffscreenRenderBackend.h"
#include "platform/resources/TextureDecoder.h"
#include "support/TempFolder.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

constexpr int WIDTH = 150;
constexpr int HEIGHT = 130;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA, top row first
};

Picture RandomPicture(std::mt19937& random, int width, int height, bool opaque) {
    Picture picture{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = static_cast<std::uint8_t>(byte(random));
        // Every kind of alpha: transparent, opaque and between.
        if (i % 4 == 3 && (opaque || i % 12 != 3)) picture.pixels[i] = opaque || i % 24 == 7 ? 255 : 0;
    }
    return picture;
}

std::vector<std::uint8_t> Flipped(const Picture& picture) {
    std::vector<std::uint8_t> flipped(picture.pixels.size());
    const size_t row = static_cast<size_t>(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        std::copy_n(&picture.pixels[y * row], row, &flipped[(picture.height - 1 - y) * row]);
    }
    return flipped;
}

struct Case {
    const char* name;
    float degrees;
    int cells;         // a grid of cells × cells quads, as a sliced picture is made
    float mirrored;    // -1 mirrors the quads, which turns their triangles the other way round
    RenderColor tint;  // of every corner, but for `gradient`
    bool gradient;
    float centreX = 70.4f;  // in an output of WIDTH × HEIGHT
    float centreY = 61.7f;
};

// A turned rectangle of `cells` × `cells` quads around (`centreX`, `centreY`), laid out as
// the Renderer lays out a picture's quads: lower-left, upper-left, upper-right, lower-right.
void TurnedGrid(const Case& shape, float centreX, float centreY, float degrees, std::vector<RenderVertex>& vertices,
                std::vector<std::uint32_t>& indices) {
    const float turn = degrees * 3.14159265f / 180.0f;
    const float halfWidth = 47.3f * shape.mirrored;
    const float halfHeight = 38.6f;
    const auto corner = [&](float fx, float fy, RenderColor color) {
        const float x = (fx * 2.0f - 1.0f) * halfWidth;
        const float y = (1.0f - fy * 2.0f) * halfHeight;  // fy = 0 at the bottom
        return RenderVertex{centreX + x * std::cos(turn) - y * std::sin(turn), centreY + x * std::sin(turn) + y * std::cos(turn),
                            color, fx, fy};
    };
    const auto tint = [&](float fx, float fy) {
        if (!shape.gradient) return shape.tint;
        return RenderColor{static_cast<std::uint8_t>(255 * fx), 200, static_cast<std::uint8_t>(255 * fy),
                           static_cast<std::uint8_t>(120 + 135 * fx)};
    };
    vertices.clear();
    indices.clear();
    const float step = 1.0f / static_cast<float>(shape.cells);
    for (int row = 0; row < shape.cells; ++row) {
        for (int column = 0; column < shape.cells; ++column) {
            const float x0 = step * static_cast<float>(column);
            const float y0 = step * static_cast<float>(row);
            const auto first = static_cast<std::uint32_t>(vertices.size());
            for (auto [fx, fy] : {std::pair{x0, y0}, {x0, y0 + step}, {x0 + step, y0 + step}, {x0 + step, y0}}) {
                vertices.push_back(corner(fx, fy, tint(fx, fy)));
            }
            for (std::uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(first + index);
        }
    }
}

// The output's pixels, top row first, as the backend writes them to a PNG.
std::vector<std::uint8_t> Shot(RenderBackend& backend, const std::filesystem::path& file) {
    EXPECT_TRUE(backend.SavePng(file.string()));
    std::ifstream stream(file, std::ios::binary);
    std::stringstream bytes;
    bytes << stream.rdbuf();
    const auto decoded = TextureDecoder::Decode(bytes.str(), "shot");
    if (!decoded) return {};
    return Flipped({decoded->width, decoded->height, decoded->pixels});
}

// What SDL's software renderer draws of the triangles over `below`.
std::vector<std::uint8_t> DrawnBySdl(std::vector<std::uint8_t> below, const Picture& picture,
                                     std::vector<RenderVertex> vertices, const std::vector<std::uint32_t>& indices) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(below.data(), WIDTH, HEIGHT, 32, WIDTH * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (RenderVertex& vertex : vertices) vertex.v = 1.0f - vertex.v;
    constexpr int stride = sizeof(RenderVertex);
    SDL_RenderGeometryRaw(renderer, texture, &vertices[0].x, stride, reinterpret_cast<const SDL_Color*>(&vertices[0].color),
                          stride, &vertices[0].u, stride, static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(std::uint32_t));
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return below;
}

void DrawWhole(RenderBackend& backend, TextureHandle texture) {
    const float w = WIDTH;
    const float h = HEIGHT;
    const RenderVertex vertices[4] = {{0, h, {}, 0, 0}, {0, 0, {}, 0, 1}, {w, 0, {}, 1, 1}, {w, h, {}, 1, 0}};
    const std::uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
    backend.DrawTriangles(texture, vertices, indices);
}

int DifferingChannels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    return differing;
}

}  // namespace

TEST(TiltedPictureTest, TurnedPicturesAreDrawnAsSdlFillsTheirTriangles) {
    const Case cases[] = {
        {"a tilted tile", 8.0f, 1, 1.0f, {}, false},
        {"a sliced panel turned the other way", -8.0f, 3, 1.0f, {}, false},
        {"faded", 23.0f, 1, 1.0f, {255, 255, 255, 128}, false},
        {"tinted", 67.0f, 3, 1.0f, {200, 120, 40, 255}, false},
        {"mirrored, so wound the other way", 151.0f, 2, -1.0f, {}, false},
        {"corners of different colours", 31.0f, 1, 1.0f, {}, true},
        {"reaching past the output's edges", 12.0f, 3, 1.0f, {}, false, 12.4f, 118.7f},
    };
    std::mt19937 random(31u);
    TempFolder folder;
    const Picture backdrop = RandomPicture(random, WIDTH, HEIGHT, true);
    const Picture picture = RandomPicture(random, 37, 29, false);
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        OffscreenRenderBackend backend({WIDTH, HEIGHT});
        const TextureHandle under = backend.CreateTexture(WIDTH, HEIGHT, Flipped(backdrop).data());
        const TextureHandle over = backend.CreateTexture(picture.width, picture.height, Flipped(picture).data());
        ASSERT_TRUE(backend.BeginFrame(Color::black()));
        DrawWhole(backend, under);
        const std::vector<std::uint8_t> below = Shot(backend, folder.path() / "below.png");
        backend.EndFrame();
        // First painted, then blended from what was painted, then moved by whole pixels, then
        // turning.
        struct Frame {
            float dx, dy, degrees;
        };
        for (const Frame frame : {Frame{0, 0, 0}, Frame{0, 0, 0}, Frame{3, -2, 0}, Frame{3, -2, 4}, Frame{3, -2, 9}}) {
            const float x = shape.centreX + frame.dx;
            const float y = shape.centreY + frame.dy;
            std::vector<RenderVertex> vertices;
            std::vector<std::uint32_t> indices;
            TurnedGrid(shape, x, y, shape.degrees + frame.degrees, vertices, indices);
            ASSERT_TRUE(backend.BeginFrame(Color::black()));
            DrawWhole(backend, under);
            backend.DrawTriangles(over, vertices, indices);
            const std::vector<std::uint8_t> drawn = Shot(backend, folder.path() / "drawn.png");
            backend.EndFrame();
            EXPECT_EQ(backend.tiltedPictureCount(), 1u) << "drawn by SDL, not by our own code";
            EXPECT_EQ(DifferingChannels(drawn, DrawnBySdl(below, picture, vertices, indices)), 0)
                << "channels that differ from SDL's with the picture at " << x << ", " << y << " turned "
                << shape.degrees + frame.degrees;
        }
    }
}

// A picture turned over more than the whole output (a spinning glow) overflows SDL's texel
// sums, and SDL then reads outside the picture; ours keeps each texel where it belongs.
TEST(TiltedPictureTest, APictureTurnedOverTheWholeOutputShowsItsOwnTexels) {
    constexpr int SIDE = 512;
    Picture picture{SIDE, SIDE, std::vector<std::uint8_t>(static_cast<size_t>(SIDE) * SIDE * 4)};
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            std::uint8_t* texel = &picture.pixels[(static_cast<size_t>(y) * SIDE + x) * 4];
            texel[0] = static_cast<std::uint8_t>(x & 0xFF);
            texel[1] = static_cast<std::uint8_t>(y & 0xFF);
            texel[2] = static_cast<std::uint8_t>((x >> 8) | (y >> 8) << 4);
            texel[3] = 255;
        }
    }
    const Case glow{"glow", 30.0f, 1, 1.0f, {}, false};
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    TurnedGrid(glow, 75.0f, 65.0f, glow.degrees, vertices, indices);
    // Stretched around the same centre to 1324 x 1081 pixels, where SDL's sums overflow.
    constexpr float STRETCH = 14.0f;
    for (RenderVertex& vertex : vertices) {
        vertex.x = 75.0f + (vertex.x - 75.0f) * STRETCH;
        vertex.y = 65.0f + (vertex.y - 65.0f) * STRETCH;
    }

    TempFolder folder;
    OffscreenRenderBackend backend({WIDTH, HEIGHT});
    const TextureHandle texture = backend.CreateTexture(SIDE, SIDE, Flipped(picture).data());
    ASSERT_TRUE(backend.BeginFrame(Color::black()));
    backend.DrawTriangles(texture, vertices, indices);
    const std::vector<std::uint8_t> drawn = Shot(backend, folder.path() / "glow.png");
    backend.EndFrame();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(WIDTH) * HEIGHT * 4);

    const float turn = glow.degrees * 3.14159265f / 180.0f;
    const float halfWidth = 47.3f * STRETCH;
    const float halfHeight = 38.6f * STRETCH;
    int misplaced = 0;
    for (int y = 0; y < HEIGHT; y += 7) {
        for (int x = 0; x < WIDTH; x += 7) {
            // The picture's own coordinates at this pixel's centre.
            const float dx = static_cast<float>(x) + 0.5f - 75.0f;
            const float dy = static_cast<float>(y) + 0.5f - 65.0f;
            const float across = (dx * std::cos(turn) + dy * std::sin(turn)) / halfWidth;
            const float down = (-dx * std::sin(turn) + dy * std::cos(turn)) / halfHeight;
            const float expectedX = (across + 1.0f) / 2.0f * SIDE;
            const float expectedY = (down + 1.0f) / 2.0f * SIDE;
            const std::uint8_t* pixel = &drawn[(static_cast<size_t>(y) * WIDTH + x) * 4];
            const int shownX = pixel[0] | (pixel[2] & 0x0F) << 8;
            const int shownY = pixel[1] | (pixel[2] >> 4) << 8;
            misplaced += std::fabs(static_cast<float>(shownX) - expectedX) > 2.0f || std::fabs(static_cast<float>(shownY) - expectedY) > 2.0f;
        }
    }
    EXPECT_EQ(misplaced, 0) << "sampled pixels showing a texel from elsewhere";
}
