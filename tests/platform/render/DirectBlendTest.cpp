// The offscreen backend blends pictures onto its surface with its own code; what it writes
// must be what SDL's blitter writes for the same copy, pixel for pixel.
#include "platform/render/OffscreenRenderBackend.h"
#include "platform/resources/TextureDecoder.h"
#include "support/TempFolder.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

constexpr int WIDTH = 67;  // not a multiple of four: the last pixels of a row take the plain path
constexpr int HEIGHT = 9;

// RGBA32 pixels, top row first, with every alpha from transparent to opaque.
std::vector<std::uint8_t> RandomPicture(std::mt19937& random, bool opaque) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
        if (i % 4 == 3 && (opaque || i % 16 == 3)) pixels[i] = opaque ? 255 : (i % 32 == 3 ? 0 : 255);
    }
    return pixels;
}

std::vector<std::uint8_t> BottomRowFirst(const std::vector<std::uint8_t>& topFirst) {
    std::vector<std::uint8_t> flipped(topFirst.size());
    const size_t row = static_cast<size_t>(WIDTH) * 4;
    for (int y = 0; y < HEIGHT; ++y) std::copy_n(&topFirst[y * row], row, &flipped[(HEIGHT - 1 - y) * row]);
    return flipped;
}

// A quad over the whole output as the Renderer lays one out, in one colour.
void DrawWhole(RenderBackend& backend, TextureHandle texture, RenderColor color) {
    const float w = WIDTH;
    const float h = HEIGHT;
    const RenderVertex vertices[4] = {
        {0, h, color, 0, 0}, {0, 0, color, 0, 1}, {w, 0, color, 1, 1}, {w, h, color, 1, 0}};
    const std::uint32_t indices[6] = {0, 1, 2, 2, 3, 0};
    backend.DrawTriangles(texture, vertices, indices);
}

// What SDL's blitter makes of `picture` copied over `backdrop` with an alpha modulation.
std::vector<std::uint8_t> BlittedBySdl(const std::vector<std::uint8_t>& backdrop, const std::vector<std::uint8_t>& picture,
                                       std::uint8_t fade) {
    std::vector<std::uint8_t> target = backdrop;
    std::vector<std::uint8_t> source = picture;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(target.data(), WIDTH, HEIGHT, 32, WIDTH * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(source.data(), WIDTH, HEIGHT, 32, WIDTH * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(from, fade);
    SDL_BlitSurface(from, nullptr, to, nullptr);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return target;
}

std::vector<std::uint8_t> ShotPixels(RenderBackend& backend, const std::filesystem::path& file) {
    EXPECT_TRUE(backend.SavePng(file.string()));
    std::ifstream stream(file, std::ios::binary);
    std::stringstream bytes;
    bytes << stream.rdbuf();
    auto decoded = TextureDecoder::Decode(bytes.str(), "shot");
    // Decoded bottom row first, as the canvas counts.
    return decoded ? BottomRowFirst(decoded->pixels) : std::vector<std::uint8_t>{};
}

}  // namespace

TEST(DirectBlendTest, FadedAndPlainPicturesBlendAsSdlsBlitterDoes) {
    std::mt19937 random(31u);
    TempFolder folder;
    const std::vector<std::uint8_t> backdrop = RandomPicture(random, true);
    const std::vector<std::uint8_t> picture = RandomPicture(random, false);
    for (int fade : {255, 254, 200, 128, 37, 1}) {
        OffscreenRenderBackend backend({WIDTH, HEIGHT});
        const TextureHandle under = backend.CreateTexture(WIDTH, HEIGHT, BottomRowFirst(backdrop).data());
        const TextureHandle over = backend.CreateTexture(WIDTH, HEIGHT, BottomRowFirst(picture).data());
        ASSERT_TRUE(backend.BeginFrame(Color::black()));
        DrawWhole(backend, under, {});
        DrawWhole(backend, over, {255, 255, 255, static_cast<std::uint8_t>(fade)});
        const std::vector<std::uint8_t> drawn = ShotPixels(backend, folder.path() / "shot.png");
        backend.EndFrame();
        const std::vector<std::uint8_t> expected = BlittedBySdl(backdrop, picture, static_cast<std::uint8_t>(fade));
        ASSERT_EQ(drawn.size(), expected.size());
        int differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << "channels that differ from SDL's at a fade of " << fade;
    }
}

// A stretched picture is kept at its drawn size and blended by our own code; one whose rows
// are each one colour (a panel's middle) is kept as a colour a row. Both must draw what SDL's
// own scaled copy draws.
TEST(DirectBlendTest, StretchedPicturesBlendAsSdlsScaledCopyDoes) {
    std::mt19937 random(7u);
    TempFolder folder;
    const std::vector<std::uint8_t> backdrop = RandomPicture(random, true);
    constexpr int SMALL_WIDTH = 5;
    constexpr int SMALL_HEIGHT = 4;
    std::vector<std::uint8_t> rows(SMALL_WIDTH * SMALL_HEIGHT * 4);
    std::vector<std::uint8_t> speckled(rows.size());
    for (int y = 0; y < SMALL_HEIGHT; ++y) {
        const std::uint8_t colour[4] = {static_cast<std::uint8_t>(40 * y), 200, static_cast<std::uint8_t>(250 - 60 * y),
                                        static_cast<std::uint8_t>(y == 0 ? 255 : 60 * y)};
        for (int x = 0; x < SMALL_WIDTH; ++x) std::copy_n(colour, 4, &rows[(y * SMALL_WIDTH + x) * 4]);
    }
    for (std::uint8_t& byte : speckled) byte = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random));
    for (const auto* picture : {&rows, &speckled}) {
        OffscreenRenderBackend backend({WIDTH, HEIGHT});
        std::vector<std::uint8_t> bottomFirst(picture->size());
        const size_t row = SMALL_WIDTH * 4;
        for (int y = 0; y < SMALL_HEIGHT; ++y) std::copy_n(&(*picture)[y * row], row, &bottomFirst[(SMALL_HEIGHT - 1 - y) * row]);
        const TextureHandle under = backend.CreateTexture(WIDTH, HEIGHT, BottomRowFirst(backdrop).data());
        const TextureHandle over = backend.CreateTexture(SMALL_WIDTH, SMALL_HEIGHT, bottomFirst.data());
        std::vector<std::uint8_t> drawn;
        for (int frame = 0; frame < 2; ++frame) {  // made, then drawn from what was kept
            ASSERT_TRUE(backend.BeginFrame(Color::black()));
            DrawWhole(backend, under, {});
            DrawWhole(backend, over, {});
            drawn = ShotPixels(backend, folder.path() / "shot.png");
            backend.EndFrame();
        }

        std::vector<std::uint8_t> expected = backdrop;
        std::vector<std::uint8_t> source = *picture;
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(expected.data(), WIDTH, HEIGHT, 32, WIDTH * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(to);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SMALL_WIDTH, SMALL_HEIGHT);
        SDL_UpdateTexture(texture, nullptr, source.data(), SMALL_WIDTH * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(to);

        ASSERT_EQ(drawn.size(), expected.size());
        int differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << "channels that differ from SDL's for the " << (picture == &rows ? "rows" : "speckled")
                                << " picture";
    }
}
