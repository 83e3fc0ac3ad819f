// The offscreen renderer draws a small template at a quarter of the reference size; the PNG
// it writes is read back and checked at chosen points.
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/OffscreenRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Material.h"
#include "platform/resources/TextureDecoder.h"
#include "platform/resources/ViewTemplate.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/WidgetComponents.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;
// The canvas is 1080 x 1920 units, so a quarter gives the 270 x 480 picture.
constexpr float SCALE = 0.25f;  // output pixels per canvas unit

// Binary mode matters for the PNG, whose bytes would be damaged by line-ending translation.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The channels are ints, not bytes, so that they print as numbers instead of characters in failure
// messages.
struct Rgb {
    int r, g, b;
};

// The renderer is constructed from the backend and so has to be declared after it. A test changes
// nodes under root, calls Render, and then probes the picture in canvas units.
class OffscreenRenderTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes googletest skip the test body, so tests may use root without
    // checking it.
    void SetUp() override {
        Screen::SetResolution(WIDTH, HEIGHT);
        RegisterWidgetComponents();
        auto view = ViewTemplate::Parse(ReadFile(std::string(QUORVANE_FIXTURES) + "/render/Shapes.prefab.json"), "Shapes");
        ASSERT_NE(view, nullptr);
        root = view->Instantiate();
        ASSERT_NE(root, nullptr);
    }
    // The resolution is static and outlives the fixture, so the reference size is put back for the
    // tests that follow.
    void TearDown() override { Screen::SetResolution(1080, 1920); }

    // The path must name a node of the Shapes template, because the result of Find is dereferenced
    // at once.
    Image* ImageAt(const char* path) { return root->Find(path)->GetComponent<Image>(); }

    // Renders a frame to PNG and reads the picture back.
    void Render() {
        const auto file = folder / "frame.png";
        ASSERT_TRUE(renderer.SaveScreenshot(file.string()));
        picture = TextureDecoder::Decode(ReadFile(file), "frame");
        ASSERT_NE(picture, nullptr);
        // At computes its index from WIDTH and HEIGHT, so a picture of another size must not get
        // that far.
        ASSERT_EQ(picture->width, WIDTH);
        ASSERT_EQ(picture->height, HEIGHT);
    }
    // The colour at a point given in canvas units from the canvas centre (y up).
    Rgb At(float x, float y) const {
        // The point (-420, 600) becomes column 135 - 105 = 30 and row 240 + 150 = 390. Rows are
        // stored bottom-up, so y needs no flip.
        const int px = static_cast<int>(WIDTH / 2 + x * SCALE);
        const int py = static_cast<int>(HEIGHT / 2 + y * SCALE);
        // Four bytes per pixel, of which alpha is ignored. Nothing checks the range: x has to stay
        // within -540 to 540 and y within -960 to 960, upper ends excluded.
        const std::uint8_t* p = &picture->pixels[(static_cast<size_t>(py) * WIDTH + px) * 4];
        return {p[0], p[1], p[2]};
    }
    // A tolerance of 2 per channel absorbs rounding, since half of 255 may come out as 127 or 128.
    void ExpectColour(const char* what, float x, float y, Rgb expected) const {
        const Rgb seen = At(x, y);
        EXPECT_NEAR(seen.r, expected.r, 2) << what;
        EXPECT_NEAR(seen.g, expected.g, 2) << what;
        EXPECT_NEAR(seen.b, expected.b, 2) << what;
    }

    Engine engine;
    TempFolder folder;
    OffscreenRenderBackend backend{{WIDTH, HEIGHT}};
    Renderer renderer{backend, nullptr};
    Node* root = nullptr;
    // Holds the result of the latest Render and is null before the first.
    std::shared_ptr<Texture> picture;
};

TEST_F(OffscreenRenderTest, DrawsTheTemplateInOrderWithAlphaFillAndRotation) {
    Render();
    struct Probe {
        const char* what;
        float x, y;
        Rgb expected;
    };
    // The blended colours follow from alpha 0.5 over blue: white gives 128, 128, 255 and red gives
    // 128, 0, 128. Several points check for absence, where the blue background has to show
    // through.
    const Probe probes[] = {
        {"background", 0, 300, {0, 0, 255}},
        {"red alone", -420, 600, {255, 0, 0}},
        {"green drawn over red", -250, 600, {0, 255, 0}},
        {"half-transparent white over blue", 300, 600, {128, 128, 255}},
        {"red under a half-transparent group", -300, 0, {128, 0, 128}},
        {"left half of a horizontal fill", 160, 0, {255, 255, 0}},
        {"right half of a horizontal fill stays empty", 440, 0, {0, 0, 255}},
        {"a bar turned upright covers above its centre", -300, -400, {255, 255, 255}},
        {"a bar turned upright leaves its old ends empty", -100, -600, {0, 0, 255}},
        {"an inactive node draws nothing", 0, -300, {0, 0, 255}},
    };
    for (const Probe& probe : probes) ExpectColour(probe.what, probe.x, probe.y, probe.expected);
    // The count can reveal a missing or extra draw that none of the probed points touches.
    EXPECT_EQ(renderer.drawnCount(), 8);
}

// A 4 x 4 picture of four quarters, rows bottom-up as pictures are kept: red and green below,
// blue and white above.
std::shared_ptr<Texture> Quarters() {
    auto texture = std::make_shared<Texture>();
    texture->width = 4;
    texture->height = 4;
    const std::uint8_t quarters[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Integer division maps each 2 x 2 block to one entry: x = 3, y = 0 gives index 1,
            // green, and x = 0, y = 3 gives index 2, blue.
            const std::uint8_t* colour = quarters[(y / 2) * 2 + x / 2];
            texture->pixels.insert(texture->pixels.end(), colour, colour + 4);
        }
    }
    return texture;
}

std::shared_ptr<Texture> Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b, int size = 4) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = size;
    for (int i = 0; i < size * size; ++i) texture->pixels.insert(texture->pixels.end(), {r, g, b, 255});
    return texture;
}

TEST_F(OffscreenRenderTest, PicturesStayUprightAndTurnGreyByTheirMaterial) {
    auto texture = Quarters();
    Image* image = ImageAt("Picture");
    image->sprite = Sprite::FromTexture(texture, "quad");
    Render();
    // The four points lie 100 units to each side of (300, -600), one in each quarter.
    ExpectColour("lower left", 200, -700, {255, 0, 0});
    ExpectColour("lower right", 400, -700, {0, 255, 0});
    ExpectColour("upper left", 200, -500, {0, 0, 255});
    ExpectColour("upper right", 400, -500, {255, 255, 255});

    // Turned half a turn it is drawn as triangles, not copied, and still shows the right way round.
    image->node()->transform()->SetLocalEulerAngles({0, 0, 180});
    Render();
    // Half a turn swaps opposite corners, so the white quarter from the upper right now appears
    // here.
    ExpectColour("lower left after a half turn", 200, -700, {255, 255, 255});
    ExpectColour("upper right after a half turn", 400, -500, {255, 0, 0});
    ExpectColour("lower right after a half turn", 400, -700, {0, 0, 255});
    // Turned back so that the red quarter is at the lower left again for the grey check.
    image->node()->transform()->SetLocalEulerAngles({0, 0, 0});

    image->material = std::make_shared<Material>();
    image->material->SetFloat(Material::GREY_AMOUNT, 1.0f);
    ImageAt("Red")->material = image->material;
    Render();
    // Red 255 turns into 76, a weight of about 0.3; a plain average of the channels would give 85.
    ExpectColour("a grey picture", 200, -700, {76, 76, 76});
    ExpectColour("a grey plain colour", -420, 600, {76, 76, 76});
    // Three frames were rendered by now, so turning the picture must not have uploaded it again.
    EXPECT_EQ(renderer.textures().uploadCount(), 2) << "the plain and the grey look, each uploaded once";
}

TEST_F(OffscreenRenderTest, ReleasesPicturesThatDied) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    texture->pixels = {9, 9, 9, 255};
    ImageAt("Picture")->sprite = Sprite::FromTexture(texture, "dot");
    renderer.DrawFrame();
    EXPECT_EQ(renderer.textures().size(), 1u);
    // The sprite and the local pointer both have to let go before the next frame. The size can
    // then drop to 0 only if the renderer does not keep the texture alive itself.
    ImageAt("Picture")->sprite = nullptr;
    texture.reset();
    renderer.DrawFrame();
    EXPECT_EQ(renderer.textures().size(), 0u);
}

// Scaled pictures are kept between frames; what is kept must follow every change of the image.
TEST_F(OffscreenRenderTest, KeptPicturesFollowTintSizePlaceAndANewTexture) {
    Image* image = ImageAt("Picture");
    image->sprite = Sprite::FromTexture(Quarters(), "quad");
    Render();
    ExpectColour("lower left", 200, -700, {255, 0, 0});

    image->color = {1, 1, 1, 0.5f};
    Render();
    ExpectColour("half-transparent red over blue", 200, -700, {128, 0, 128});
    image->color = Color::white();

    image->node()->transform()->SetSizeDelta({200, 200});
    Render();
    ExpectColour("lower left of the smaller picture", 250, -650, {255, 0, 0});
    ExpectColour("where the larger picture was", 150, -750, {0, 0, 255});
    // The kept picture holds only the pixels we blend; a tint needs its texture again.
    image->color = {0.5f, 1, 1, 1};
    Render();
    ExpectColour("the smaller picture tinted", 250, -650, {128, 0, 0});
    image->color = Color::white();

    image->node()->transform()->SetAnchoredPosition({520, -600});  // half over the right edge
    Render();
    ExpectColour("the part still on screen", 460, -650, {255, 0, 0});

    // The old picture dies and a new one, perhaps at the same address, takes its place.
    image->node()->transform()->SetAnchoredPosition({300, -600});
    image->sprite = Sprite::FromTexture(Plain(0, 255, 255), "cyan");
    Render();
    ExpectColour("the new picture", 300, -600, {0, 255, 255});
    image->sprite = Sprite::FromTexture(Plain(255, 0, 255), "magenta");
    Render();
    ExpectColour("the newest picture", 300, -600, {255, 0, 255});
}

// The nine pieces of a sliced picture drawn at fractional places and sizes must meet: every
// output pixel wholly inside the image shows the picture, none the blue behind it. Tinted
// pieces are copied by SDL, untinted ones by our own blending; both are checked.
TEST_F(OffscreenRenderTest, SlicedPicturesShowNoSeamsAtFractionalPlacesAndSizes) {
    Image* image = ImageAt("Picture");
    auto sprite = Sprite::FromTexture(Plain(255, 255, 0, 64), "plain");
    sprite->border = {24, 24, 24, 24};  // six output pixels each at this scale
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    const auto row = [&](int x, int y) {  // output pixel, y counted from the bottom row
        const std::uint8_t* p = &picture->pixels[(static_cast<size_t>(y) * WIDTH + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    };
    for (const Color tint : {Color::white(), Color{1, 0.5f, 1, 1}}) {
        const int green = tint.g < 1 ? 128 : 255;
        for (int step = 0; step < 12; ++step) {
            const Vector2 place{300 + step * 1.3f, -600 + step * 0.9f};
            const Vector2 size{400 + step * 1.7f, 300 + step * 2.3f};
            image->color = tint;
            image->node()->transform()->SetAnchoredPosition(place);
            image->node()->transform()->SetSizeDelta(size);
            Render();
            // The image's edges in output pixels from the lower-left corner.
            const float left = WIDTH / 2 + (place.x - size.x / 2) * SCALE;
            const float right = WIDTH / 2 + (place.x + size.x / 2) * SCALE;
            const float bottom = HEIGHT / 2 + (place.y - size.y / 2) * SCALE;
            const float top = HEIGHT / 2 + (place.y + size.y / 2) * SCALE;
            int wrong = 0;
            std::string first;
            const auto check = [&](int x, int y) {
                const Rgb seen = row(x, y);
                if (seen.r == 255 && std::abs(seen.g - green) <= 2 && seen.b == 0) return;
                if (wrong++ == 0) first = fmt::format("({}, {}) is {},{},{}", x, y, seen.r, seen.g, seen.b);
            };
            for (int y = static_cast<int>(std::ceil(bottom)); y + 1 <= static_cast<int>(std::floor(top)); ++y) {
                for (int x = static_cast<int>(std::ceil(left)); x + 1 <= static_cast<int>(std::floor(right)); ++x) {
                    check(x, y);
                }
            }
            EXPECT_EQ(wrong, 0) << "step " << step << ", tint green " << tint.g << ": first seam pixel " << first;
        }
    }
}

TEST_F(OffscreenRenderTest, AFrameWithNothingToDrawIsCleared) {
    Render();
    // The frame before has left the shapes behind, and with the root inactive nothing paints over
    // them, so only clearing can remove them.
    root->SetActive(false);
    Render();
    const Rgb seen = At(-300, 600);
    EXPECT_TRUE(seen.r < 2 && seen.g < 2 && seen.b < 2) << "left over: " << seen.r << "," << seen.g << "," << seen.b;
}

TEST_F(OffscreenRenderTest, AMaskedViewShowsOnlyInsideItsAreaAtAnyEdge) {
    // The group's left half, a node beside it that stays put, masks the group's red picture.
    Node* group = root->Find("Group");
    Node* area = Node::Create("LeftHalf", root);
    area->transform()->SetAnchoredPosition({-375, 0});
    area->transform()->SetSizeDelta({150, 300});
    group->AddComponent<RectMask2D>()->area = area;
    Render();
    ExpectColour("inside the area", -400, 0, {128, 0, 128});
    ExpectColour("just inside its right edge", -305, 100, {128, 0, 128});
    ExpectColour("just past its right edge", -295, 100, {0, 0, 255});
    ExpectColour("far past it", -200, 0, {0, 0, 255});
    group->GetComponent<RectMask2D>()->SetEnabled(false);
    Render();
    ExpectColour("unmasked again", -200, 0, {128, 0, 128});
}

}  // namespace

TEST_F(OffscreenRenderTest, ATintedWhitePictureBlendsExactlyAsSdlFillsOnAndOverTheEdge) {
    // A plain white picture coloured by its tint, as masks and panels are: drawn wholly on
    // screen by our own blend, half over the edge by SDL's. Both must give the same pixels.
    Image* image = ImageAt("Picture");
    image->sprite = Sprite::FromTexture(Plain(255, 255, 255), "white");
    image->color = {0.2f, 0.6f, 0.4f, 0.5f};
    Render();
    const Rgb inside = At(300, -600);
    ExpectColour("half-transparent green over blue", 300, -600, {26, 77, 178});

    image->node()->transform()->SetAnchoredPosition({520, -600});
    Render();
    const Rgb overTheEdge = At(460, -650);
    EXPECT_EQ(inside.r, overTheEdge.r);
    EXPECT_EQ(inside.g, overTheEdge.g);
    EXPECT_EQ(inside.b, overTheEdge.b);
}

// A frame is drawn only when something visible changed; a screenshot is always drawn.
TEST_F(OffscreenRenderTest, DrawsAFrameOnlyWhenSomethingVisibleChanged) {
    auto dot = std::make_shared<Texture>();
    dot->width = dot->height = 1;
    dot->pixels = {9, 9, 9, 255};
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool drawn;
    };
    const Case cases[] = {
        {"the first frame", [] {}, true},
        {"nothing", [] {}, false},
        {"a move", [&] { root->Find("Red")->transform()->SetAnchoredPosition({-310, 600}); }, true},
        {"the same place again", [&] { root->Find("Red")->transform()->SetAnchoredPosition({-310, 600}); }, false},
        {"a colour", [&] { ImageAt("Red")->color = {0.5f, 0.0f, 0.0f, 1.0f}; }, true},
        {"a fill", [&] { ImageAt("Fill")->SetFillAmount(0.25f); }, true},
        {"a group's alpha", [&] { root->Find("Group")->GetComponent<CanvasGroup>()->alpha = 0.75f; }, true},
        {"a node shown", [&] { root->Find("Hidden")->SetActive(true); }, true},
        {"a new picture", [&] { ImageAt("Picture")->sprite = Sprite::FromTexture(dot, "dot"); }, true},
        {"nothing after changes", [] {}, false},
    };
    for (const Case& c : cases) {
        const long long shownBefore = renderer.shownCount();
        c.apply();
        EXPECT_EQ(renderer.DrawFrame(), c.drawn) << c.change;
        EXPECT_EQ(renderer.lastFrameDrawn(), c.drawn) << c.change;
        EXPECT_EQ(renderer.shownCount() - shownBefore, c.drawn ? 1 : 0) << c.change;
    }
    Render();
    ExpectColour("a screenshot of an unchanged frame is drawn", -420, 600, {128, 0, 0});
    renderer.RedrawNextFrame();
    EXPECT_TRUE(renderer.DrawFrame()) << "asked to draw again";
}

// A picture that can decode its pixels again keeps only the backend's copy once drawn, is
// decoded again for another look, and is let go by the backend while it is not drawn.
TEST_F(OffscreenRenderTest, APictureThatCanBeDecodedAgainKeepsOnlyTheBackendsCopy) {
    const std::vector<std::uint8_t> red{255, 0, 0, 255};
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 1;
    texture->pixels = red;
    int decoded = 0;
    texture->reload = [&] {
        ++decoded;
        return red;
    };
    Image* image = ImageAt("Picture");
    image->sprite = Sprite::FromTexture(texture, "red");
    Render();
    ExpectColour("drawn", 300, -600, {255, 0, 0});
    EXPECT_TRUE(texture->pixels.empty()) << "the backend holds the only copy";
    EXPECT_EQ(decoded, 0);

    image->material = std::make_shared<Material>();
    image->material->SetFloat(Material::GREY_AMOUNT, 1.0f);
    Render();
    ExpectColour("its grey look", 300, -600, {76, 76, 76});
    EXPECT_EQ(decoded, 1) << "decoded again for the grey look";
    EXPECT_TRUE(texture->pixels.empty());

    image->node()->SetActive(false);
    for (long long frame = 0; frame <= TextureCache::UNUSED_FRAMES; ++frame) renderer.DrawFrame();
    EXPECT_EQ(renderer.textures().size(), 0u) << "let go while not drawn";
    image->node()->SetActive(true);
    image->material = nullptr;
    Render();
    ExpectColour("drawn again", 300, -600, {255, 0, 0});
    EXPECT_EQ(decoded, 2);

    // At ten frames a second it is let go after two seconds, long before 120 frames.
    image->node()->SetActive(false);
    const auto drawTenthsOfASecond = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Time::Advance(0.1f);
            renderer.DrawFrame();
        }
    };
    drawTenthsOfASecond(19);
    EXPECT_EQ(renderer.textures().size(), 1u) << "kept for two seconds";
    drawTenthsOfASecond(2);
    EXPECT_EQ(renderer.textures().size(), 0u) << "let go after two seconds";
}
