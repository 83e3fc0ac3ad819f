// One offscreen frame of the real main menu at 1080 x 1920, as a returning player sees it
// (target 1.0 ms), drawn whole every time; and, as its reference, a bare SDL frame of the
// same content: the menu's frame recorded once, every picture it draws made ready once at
// its drawn size and turn (SDL drawing it into a texture of its own), then each frame one
// SDL copy per picture onto a software renderer's surface.
#include "app/GameApp.h"
#include "support/TempFolder.h"

#include <SDL.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace {

// The recorder reports this size as its output and the SDL reference clips every box to it, so
// both must agree with the 1080x1920 text that MenuGame passes as its screen option, or the two
// benchmarks would compare different frames.
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;
constexpr const char* PLAY_BUTTON = "UICanvas/Normal/MainUI/PlayBtn";

// The game in this process, past its loading screen onto the main menu.
struct MenuGame {
    TempFolder scratch;
    // Null when Open failed, which ready tests first. Declared after scratch, so the game is
    // destroyed before the folder object that holds its data.
    std::unique_ptr<GameApp> app;

    MenuGame() {
        const auto data = scratch.path() / "data";
        std::filesystem::create_directories(data);
        // The temporary stream closes at the end of the statement, so the preferences are written
        // before the game is opened.
        std::ofstream(data / "prefs.json") << "{\"GDPRConsent\": 1}\n";
        const LaunchOptions::Result parsed = LaunchOptions::Parse(
            {"--headless", "--automation", "--offline", "--screen", "1080x1920", "--data-dir", data.string()});
        app = std::make_unique<GameApp>(parsed.options);
        if (!app->Open()) app.reset();
        // Steps at most 30 game seconds, one at a time, and stops as soon as the button is active.
        // Running out is not reported here; the benchmarks find it through ready.
        for (int second = 0; app && second < 30 && !Shows(PLAY_BUTTON); ++second) Ask({{"cmd", "tick"}, {"seconds", 1.0}});
    }

    nlohmann::json Ask(const nlohmann::json& command) {
        // Commands take the automation path as text but stay in this process. With exceptions
        // turned off, an answer that does not parse becomes a discarded value.
        return nlohmann::json::parse(app->HandleCommand(command.dump()), nullptr, false);
    }
    bool Shows(const std::string& path) { return Ask({{"cmd", "find"}, {"path", path}}).value("activeInHierarchy", false); }
    bool ready() { return app && Shows(PLAY_BUTTON); }
};

void BM_RenderMainMenuOffscreen(benchmark::State& state) {
    MenuGame menu;
    if (!menu.ready()) {
        state.SkipWithError("the main menu did not open");
        return;
    }
    Renderer& renderer = *menu.app->renderer();
    // One frame is drawn before the timing, so that first-time work such as uploading pictures is
    // not measured.
    renderer.RedrawNextFrame();
    renderer.DrawFrame();
    for (auto _ : state) {
        // Asked for again before each frame, because a frame in which nothing changed would only
        // be laid out, not drawn.
        renderer.RedrawNextFrame();
        renderer.DrawFrame();
    }
    state.counters["drawn"] = renderer.drawnCount();
    state.counters["target_ms"] = 1.0;
}
BENCHMARK(BM_RenderMainMenuOffscreen)->Unit(benchmark::kMillisecond);

// Keeps what one frame draws: the pictures uploaded and every call's triangles.
class RecordingBackend : public RenderBackend {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // as uploaded: v = 0 at the first row
    };
    struct Draw {
        TextureHandle texture = 0;
        std::vector<RenderVertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    std::string_view Name() const override { return "recording"; }
    PixelSize OutputSize() const override { return {WIDTH, HEIGHT}; }
    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override {
        // The handle is raised before use, so the first is 1 and 0 stays free to mean no texture.
        // The pixels are copied, four bytes each: a 2 x 3 picture keeps 24.
        pictures[++lastHandle_] = {width, height, std::vector<std::uint8_t>(rgba, rgba + static_cast<size_t>(width) * height * 4)};
        return lastHandle_;
    }
    void DestroyTexture(TextureHandle texture) override { pictures.erase(texture); }
    bool BeginFrame(Color) override {
        // Draws hold only the latest frame, while pictures stay from frame to frame until their
        // texture is destroyed.
        draws.clear();
        return true;
    }
    void DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                       std::span<const std::uint32_t> indices) override {
        // The spans only refer to the caller's arrays, so their contents are copied to outlast the
        // call.
        draws.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    bool SavePng(const std::string&) override { return false; }
    void EndFrame() override {}

    std::map<TextureHandle, Picture> pictures;
    std::vector<Draw> draws;

private:
    TextureHandle lastHandle_ = 0;
};

// The recorded frame drawn by plain SDL: each call's picture made ready once at its box.
class BareSdlFrame {
public:
    explicit BareSdlFrame(const RecordingBackend& recorded) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) return;
        std::map<TextureHandle, SDL_Texture*> uploaded;
        for (const auto& [handle, picture] : recorded.pictures) uploaded[handle] = Upload(picture);
        // Uploaded pictures must live until the last call is prepared, since several calls can
        // share one. A handle without a recorded picture gives null here, and Prepare skips it.
        for (const RecordingBackend::Draw& draw : recorded.draws) Prepare(draw, draw.texture ? uploaded[draw.texture] : nullptr);
        for (const auto& [handle, texture] : uploaded) SDL_DestroyTexture(texture);
    }
    ~BareSdlFrame() {
        // The order matters: textures belong to the renderer, and the software renderer draws into
        // the surface, so the surface goes last.
        for (const Copy& copy : copies_) SDL_DestroyTexture(copy.texture);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    BareSdlFrame(const BareSdlFrame&) = delete;
    BareSdlFrame& operator=(const BareSdlFrame&) = delete;

    // False when the surface or renderer could not be made, and also when no recorded call left a
    // visible picture.
    bool ok() const { return renderer_ && !copies_.empty(); }
    size_t copies() const { return copies_.size(); }
    size_t unblended() const {
        return static_cast<size_t>(std::count_if(copies_.begin(), copies_.end(), [](const Copy& copy) {
            // Starts as blended, so a copy whose mode cannot be read is not counted as unblended.
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(copy.texture, &mode);
            return mode == SDL_BLENDMODE_NONE;
        }));
    }

    // No clear: the menu's background covers the whole output.
    void Draw() {
        // Copies keep the recorded order, since later pictures lie over earlier ones.
        for (const Copy& copy : copies_) SDL_RenderCopy(renderer_, copy.texture, nullptr, &copy.box);
        SDL_RenderPresent(renderer_);
    }

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_Rect box;
    };

    SDL_Texture* Upload(const RecordingBackend::Picture& picture) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
        const size_t row = static_cast<size_t>(picture.width) * 4;
        std::vector<std::uint8_t> topFirst(picture.rgba.size());
        for (int y = 0; y < picture.height; ++y) {
            // Turns the rows over, as SDL expects the top row first: with a height of 4, row 0 is
            // taken from row 3.
            std::copy_n(&picture.rgba[static_cast<size_t>(picture.height - 1 - y) * row], row, &topFirst[static_cast<size_t>(y) * row]);
        }
        SDL_UpdateTexture(texture, nullptr, topFirst.data(), static_cast<int>(row));
        // Unblended, so that Prepare stores the picture's own alpha; blending there as well as in
        // Draw would apply it twice.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return texture;
    }

    // Draws the call once, unblended, into a texture of its box inside the output: upright
    // quads as copies, anything else as SDL's triangles.
    void Prepare(const RecordingBackend::Draw& draw, SDL_Texture* texture) {
        // The bounds start inside out, so the first vertex sets them. With no vertices the width
        // becomes 0 - 1080, and the call is dropped below.
        float left = WIDTH, top = HEIGHT, right = 0, bottom = 0;
        for (const RenderVertex& vertex : draw.vertices) {
            left = std::min(left, vertex.x), top = std::min(top, vertex.y);
            right = std::max(right, vertex.x), bottom = std::max(bottom, vertex.y);
        }
        // Rounds outward after clipping to the output, so partly covered pixels stay in the box:
        // edges at 10.3 and 20.2 give x = 10 and a width of 21 - 10 = 11.
        SDL_Rect box{static_cast<int>(std::floor(std::max(left, 0.0f))), static_cast<int>(std::floor(std::max(top, 0.0f))), 0, 0};
        box.w = static_cast<int>(std::ceil(std::min(right, static_cast<float>(WIDTH)))) - box.x;
        box.h = static_cast<int>(std::ceil(std::min(bottom, static_cast<float>(HEIGHT)))) - box.y;
        if (box.w <= 0 || box.h <= 0 || !texture) return;
        SDL_Texture* ready = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
        SDL_SetRenderTarget(renderer_, ready);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        // Pixels that the picture leaves uncovered must be transparent, both for blending and for
        // the opacity test below.
        SDL_RenderClear(renderer_);
        int textureWidth = 0, textureHeight = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        std::vector<RenderVertex> placed = draw.vertices;
        for (RenderVertex& vertex : placed) {
            // Moves the vertices from output to box coordinates and turns v over to match the rows
            // Upload reversed.
            vertex.x -= static_cast<float>(box.x), vertex.y -= static_cast<float>(box.y), vertex.v = 1.0f - vertex.v;
        }
        // Quads as the Renderer lays them out: lower-left, upper-left, upper-right, lower-right.
        bool upright = placed.size() % 4 == 0;
        for (size_t q = 0; upright && q < placed.size(); q += 4) {
            // Compares the left, top and right edges exactly. One turned quad sends the whole call
            // down the triangle path.
            upright = placed[q].x == placed[q + 1].x && placed[q + 1].y == placed[q + 2].y && placed[q + 2].x == placed[q + 3].x;
        }
        for (size_t q = 0; upright && q < placed.size(); q += 4) {
            const RenderVertex& low = placed[q];
            const RenderVertex& high = placed[q + 2];
            // After the turn of v the lower corner has the larger v. In a 128-pixel picture, u
            // from 0.25 to 0.5 and v from 0.5 to 0.75 give a 32 x 32 source at (32, 64).
            const SDL_Rect from{static_cast<int>(std::lround(low.u * textureWidth)), static_cast<int>(std::lround(high.v * textureHeight)),
                                static_cast<int>(std::lround((high.u - low.u) * textureWidth)),
                                static_cast<int>(std::lround((low.v - high.v) * textureHeight))};
            const SDL_Rect to{static_cast<int>(std::lround(low.x)), static_cast<int>(std::lround(high.y)),
                              static_cast<int>(std::lround(high.x - low.x)), static_cast<int>(std::lround(low.y - high.y))};
            // A copy takes a single tint, so the lower-left corner's colour stands for the whole
            // quad.
            SDL_SetTextureColorMod(texture, low.color.r, low.color.g, low.color.b);
            SDL_SetTextureAlphaMod(texture, low.color.a);
            SDL_RenderCopy(renderer_, texture, &from, &to);
        }
        if (!upright) {
            // Tints set by an earlier upright call stay on a shared picture, so they are put back
            // to neutral; the vertices carry the colours here.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            constexpr int stride = sizeof(RenderVertex);
            // SDL reads positions, colours and texture coordinates in place by stepping over whole
            // vertices. This needs x beside y, u beside v, and a colour laid out as SDL_Color in
            // RenderVertex.
            SDL_RenderGeometryRaw(renderer_, texture, &placed[0].x, stride, reinterpret_cast<const SDL_Color*>(&placed[0].color),
                                  stride, &placed[0].u, stride, static_cast<int>(placed.size()), draw.indices.data(),
                                  static_cast<int>(draw.indices.size()), sizeof(std::uint32_t));
        }
        // A box the picture covers with opaque pixels (the background) is copied; everything
        // else is blended.
        std::vector<std::uint32_t> pixels(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
        // Must come before the target is reset, as it reads whatever target is current.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), box.w * 4);
        // On a little-endian machine alpha is the top byte of an RGBA32 pixel: opaque red reads as
        // 0xFF0000FF. A single pixel with alpha 254 is enough to make the copy blended.
        const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return pixel >> 24 == 255; });
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(ready, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // From here copies_ owns the texture, and the destructor frees it.
        copies_.push_back({ready, box});
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Copy> copies_;
};

void BM_RenderMainMenuBareSdlReference(benchmark::State& state) {
    MenuGame menu;
    if (!menu.ready()) {
        state.SkipWithError("the main menu did not open");
        return;
    }
    RecordingBackend recording;
    SdlTextRasterizer rasterizer(menu.app->settings().fonts);
    Renderer recorder(recording, &rasterizer);
    // A second renderer draws the open menu into the recorder, so the menu must be ready first.
    // One frame is enough, since BareSdlFrame makes its own textures from it, and none of this is
    // timed.
    recorder.DrawFrame();
    BareSdlFrame frame(recording);
    if (!frame.ok()) {
        state.SkipWithError("the bare SDL frame could not be made");
        return;
    }
    for (auto _ : state) frame.Draw();
    // Can be lower than the number of recorded calls, because those without a texture or outside
    // the output are left out.
    state.counters["copies"] = static_cast<double>(frame.copies());
    state.counters["unblended"] = static_cast<double>(frame.unblended());
}
BENCHMARK(BM_RenderMainMenuBareSdlReference)->Unit(benchmark::kMillisecond);

}  // namespace
