// One 1080 x 1920 offscreen frame as a level screen draws it: a full-screen background
// picture, 199 tile pictures (128 pixels drawn at 96) and 40 labels whose texts do not change (so their pictures come from
// the label cache), drawn by the software renderer.
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlTextRasterizer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A round, soft-edged picture of `size` pixels in one colour, like a tile picture.
// An opaque full-screen gradient, as the baked backgrounds are.
std::shared_ptr<Sprite> Backdrop(int width, int height) {
    // Each pixel takes four bytes, red, green, blue and alpha in that order, stored row after row.
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &texture->pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Red runs from 140 in the first row to 199 in the last: at height 1920, row 960 gives
            // 140 + 960 * 60 / 1920 = 170. Multiplying before dividing matters, because y / height
            // in whole numbers would be 0 in each row.
            p[0] = static_cast<std::uint8_t>(140 + y * 60 / height), p[1] = 190, p[2] = 240, p[3] = 255;
        }
    }
    return Sprite::FromTexture(texture, "backdrop");
}

// Fills the whole square with one colour and lets alpha alone cut out the disc, so the blended rim
// shows no foreign colour.
std::shared_ptr<Sprite> RoundPicture(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = size;
    texture->pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to sample at the pixel centre, which keeps the disc symmetric.
            // At size 128, x = 0 gives -0.496 and x = 127 gives 0.496.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 0.5f;
            // Alpha falls from full to none between radius 0.425 and 0.45, a rim of 3.2 pixels at
            // size 128. The clamp keeps the value within what the byte cast below can hold, since
            // the corners would otherwise come out negative.
            const float inside = std::clamp((0.45f - std::sqrt(dx * dx + dy * dy)) * 40.0f, 0.0f, 1.0f);
            std::uint8_t* p = &texture->pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<std::uint8_t>(inside * 255.0f);
        }
    }
    return Sprite::FromTexture(texture, "round");
}

// `count` tiles of 96 pixels in rows of ten from `bottom` up, `rowStep` apart, in eight
// pictures of 128 pixels.
void AddTiles(Node* canvas, int count, float bottom, float rowStep) {
    std::shared_ptr<Sprite> pictures[8];
    for (int i = 0; i < 8; ++i) {
        pictures[i] = RoundPicture(128, static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(255 - 30 * i), 120);
    }
    for (int i = 0; i < count; ++i) {
        Node* tile = Node::Create("Tile", canvas);
        tile->transform()->SetAnchoredPosition({-450.0f + 100.0f * static_cast<float>(i % 10),
                                                bottom + rowStep * static_cast<float>(i / 10)});
        tile->transform()->SetSizeDelta({96, 96});
        tile->AddComponent<Image>()->sprite = pictures[i % 8];
    }
}

void BM_RenderOffscreen(benchmark::State& state) {
    Screen::SetResolution(1080, 1920);
    Engine engine;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();

    Node* background = Node::Create("Background", canvas);
    background->transform()->SetSizeDelta({1080, 1920});
    background->AddComponent<Image>()->sprite = Backdrop(1080, 1920);

    AddTiles(canvas, 199, -800.0f, 80.0f);
    for (int i = 0; i < 40; ++i) {
        Node* node = Node::Create("Label", canvas);
        node->transform()->SetAnchoredPosition({-270.0f + 540.0f * static_cast<float>(i % 2), -900.0f + 45.0f * static_cast<float>(i / 2)});
        node->transform()->SetSizeDelta({500, 60});
        Text* label = node->AddComponent<Text>();
        label->text = "Level " + std::to_string(i + 1) + " - 120 gold";
        label->fontSize = 40;
        label->alignment = TextAnchor::MiddleCenter;
    }

    OffscreenRenderBackend backend({1080, 1920});
    SdlTextRasterizer rasterizer({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "", 109, nullptr});
    Renderer renderer(backend, &rasterizer);
    renderer.DrawFrame();  // uploads the pictures, rasterises the labels once
    // Drawn whole every time: an unchanged frame would otherwise only be laid out.
    for (auto _ : state) {
        renderer.RedrawNextFrame();
        renderer.DrawFrame();
    }
    state.counters["drawn"] = renderer.drawnCount();
    state.counters["rasterised"] = static_cast<double>(renderer.labels()->rasterCount());
}
BENCHMARK(BM_RenderOffscreen)->Unit(benchmark::kMillisecond);

// A level's screen at every screen shape: the background stretched over the whole screen
// and cut to cover it at its own aspect, as the level's is, and a 12 x 10 board of tiles.
void BM_RenderBoardOffscreen(benchmark::State& state) {
    const auto height = static_cast<int>(state.range(0));
    Screen::SetResolution(1080, height);
    Engine engine;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Node* background = Node::Create("Background", canvas);
    background->transform()->SetAnchorMin({0, 0});
    background->transform()->SetAnchorMax({1, 1});
    background->transform()->SetSizeDelta({0, 0});
    Image* backdrop = background->AddComponent<Image>();
    backdrop->sprite = Backdrop(1080, 1920);
    backdrop->coverAspect = true;
    AddTiles(canvas, 120, -550.0f, 100.0f);
    OffscreenRenderBackend backend({1080, height});
    Renderer renderer(backend, nullptr);
    renderer.DrawFrame();
    for (auto _ : state) {
        renderer.RedrawNextFrame();
        renderer.DrawFrame();
    }
    state.counters["drawn"] = renderer.drawnCount();
    state.counters["target_ms"] = 1.2;
    Screen::SetResolution(1080, 1920);
}
BENCHMARK(BM_RenderBoardOffscreen)->Arg(1620)->Arg(1920)->Arg(2400)->Unit(benchmark::kMillisecond);

}  // namespace
