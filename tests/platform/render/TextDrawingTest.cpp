// Labels: the picture cache (rasterised again only when the look changes) and what the
// SDL_ttf rasterizer draws: lines, wrapping, colour emoji.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlTextRasterizer.h"
#include "platform/resources/TextureDecoder.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Tests label drawing at two levels: the SDL_ttf rasterizer alone, given a string and a TextStyle,
// and the Renderer with its label cache, driven through a small node tree. The fixture draws one
// frame in SetUp, so a cache test starts with one label already rasterised and counts on from
// there. Rasterizer tests judge a picture by its size and by the proportions InkOf takes from its
// pixels, not by exact pixels. Fonts are read from fixed system paths, so the expectations rest on
// those files being installed.
const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The resolver knows one name and gives an empty path for the rest, so a style that names no font
// is drawn with defaultFont.
TextFonts TestFonts() {
    TextFonts fonts;
    fonts.defaultFont = DEJAVU;
    fonts.emojiFont = EMOJI;
    fonts.resolve = [](const std::string& name) { return name == "Fonts/Bold" ? DEJAVU_BOLD : std::string(); };
    return fonts;
}

class LabelCacheTest : public ::testing::Test {
protected:
    // 270 x 480 is a quarter of 1080 x 1920 in both directions, so the 800 x 200 label covers 200
    // x 50 pixels. The frame drawn last is the one raster that the tests find in the counters.
    void SetUp() override {
        Screen::SetResolution(270, 480);
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        labelNode = Node::Create("Label", canvas);
        labelNode->transform()->SetSizeDelta({800, 200});
        label = labelNode->AddComponent<Text>();
        label->text = "Level 12";
        label->fontSize = 60;
        label->color = Color::black();
        renderer.DrawFrame();
    }
    // The resolution is static state that outlives the fixture; without this the next test would
    // start at 270 x 480.
    void TearDown() override { Screen::SetResolution(1080, 1920); }

    // Members are built in this order and destroyed in reverse. The renderer is given the
    // addresses of the backend and the rasterizer, so it has to stay below both.
    Engine engine;
    OffscreenRenderBackend backend{{270, 480}};
    SdlTextRasterizer rasterizer{TestFonts()};
    Renderer renderer{backend, &rasterizer};
    // Both point into the node tree and own nothing; once labelNode is destroyed, neither may be
    // used.
    Node* labelNode = nullptr;
    Text* label = nullptr;
};

TEST_F(LabelCacheTest, RasterisesAgainOnlyWhenTheLookChanges) {
    ASSERT_EQ(renderer.labels()->rasterCount(), 1);
    struct Case {
        const char* change;
        std::function<void(Node&, Text&)> apply;
        bool rasterisesAgain;
    };
    // The rows build on each other, as nothing is reset between them. "colour" keeps the alpha of
    // 0.4 that "alpha" set, so only the red channel tells its look from the one before. The last
    // row shows that the look left by all the changes is itself cached. A new row has to differ
    // from the state the rows above it leave.
    const Case cases[] = {
        {"nothing", [](Node&, Text&) {}, false},
        {"position", [](Node& n, Text&) { n.transform()->SetAnchoredPosition({120, -40}); }, false},
        {"scale", [](Node& n, Text&) { n.transform()->SetLocalScale({1.3f, 1.3f, 1}); }, false},
        {"rotation", [](Node& n, Text&) { n.transform()->SetLocalEulerAngles({0, 0, 15}); }, false},
        {"alpha", [](Node&, Text& t) { t.color.a = 0.4f; }, false},
        {"text", [](Node&, Text& t) { t.text = "Level 13"; }, true},
        {"colour", [](Node&, Text& t) { t.color = {1, 0, 0, 0.4f}; }, true},
        {"size", [](Node&, Text& t) { t.fontSize = 48; }, true},
        {"font", [](Node&, Text& t) { t.font = "Fonts/Bold"; }, true},
        {"style", [](Node&, Text& t) { t.fontStyle = Text::FontStyle::Italic; }, true},
        {"alignment", [](Node&, Text& t) { t.alignment = TextAnchor::MiddleCenter; }, true},
        {"nothing after changes", [](Node&, Text&) {}, false},
    };
    for (const Case& c : cases) {
        // The counters run on for the renderer's whole life, so each row compares differences.
        // With one label in the tree, a frame adds one to exactly one of them: a raster or a hit.
        const long long rastersBefore = renderer.labels()->rasterCount();
        const long long hitsBefore = renderer.labels()->hitCount();
        c.apply(*labelNode, *label);
        renderer.DrawFrame();
        EXPECT_EQ(renderer.labels()->rasterCount() - rastersBefore, c.rasterisesAgain ? 1 : 0) << c.change;
        EXPECT_EQ(renderer.labels()->hitCount() - hitsBefore, c.rasterisesAgain ? 0 : 1) << c.change;
    }
}

// Ten labels with the fixture's own. Rasters: 1 from SetUp and 9 in the first frame here. Hits:
// the fixture's label in that first frame, then all 10 in each of the 4 frames after it, 41
// together.
TEST_F(LabelCacheTest, ManyFramesOfManyLabelsRasteriseEachOnce) {
    for (int i = 0; i < 9; ++i) {
        Text* other = Node::Create("Other", labelNode->parent())->AddComponent<Text>();
        other->text = "Label " + std::to_string(i);
    }
    for (int frame = 0; frame < 5; ++frame) renderer.DrawFrame();
    EXPECT_EQ(renderer.labels()->rasterCount(), 10);
    EXPECT_EQ(renderer.labels()->hitCount(), 4 * 10 + 1);
}

TEST_F(LabelCacheTest, DrawsTheLabelInItsRectangleByItsAlignment) {
    // White behind the label, which sits right-aligned in the upper half of the screen.
    Node* back = Node::Create("Back", labelNode->parent());
    // Anchors in opposite corners with a size delta of zero stretch the picture over the whole
    // canvas.
    back->transform()->SetAnchorMin({0, 0});
    back->transform()->SetAnchorMax({1, 1});
    back->transform()->SetSizeDelta({0, 0});
    back->AddComponent<Image>();
    // Created after the label, it would otherwise be painted over it.
    back->SetSiblingIndex(0);
    labelNode->transform()->SetAnchoredPosition({0, 400});
    label->alignment = TextAnchor::MiddleRight;
    TempFolder folder;
    // SaveScreenshot draws the frame itself, so the changes above need no DrawFrame first.
    ASSERT_TRUE(renderer.SaveScreenshot((folder / "label.png").string()));
    std::ifstream file(folder / "label.png", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    auto shot = TextureDecoder::Decode(bytes.str(), "label");
    ASSERT_NE(shot, nullptr);
    // Canvas units to pixels: a quarter. The label spans x 35..235, y 315..365 in pixels.
    int darkInLeftHalf = 0;
    int darkInRightHalf = 0;
    int darkElsewhere = 0;
    for (int y = 0; y < shot->height; ++y) {
        for (int x = 0; x < shot->width; ++x) {
            // Black on white needs one channel only: red above 100 counts as background, which
            // also leaves out the paler edge pixels. Rows run bottom-up, as the label's y range
            // does. A dark pixel at x 200, y 340 lies inside the rectangle and, being past 135,
            // counts for the right half.
            if (shot->pixels[(static_cast<size_t>(y) * shot->width + x) * 4] > 100) continue;
            const bool inside = x >= 35 && x < 235 && y >= 315 && y < 365;
            (inside ? (x < 135 ? darkInLeftHalf : darkInRightHalf) : darkElsewhere)++;
        }
    }
    EXPECT_GT(darkInRightHalf, 50);
    EXPECT_EQ(darkInLeftHalf, 0) << "a short right-aligned label leaves the left half empty";
    EXPECT_EQ(darkElsewhere, 0);
}

// The cache entry is checked after one more frame, drawn without the label.
TEST_F(LabelCacheTest, ForgetsDestroyedLabels) {
    ASSERT_EQ(renderer.labels()->size(), 1u);
    DestroyImmediate(labelNode);
    renderer.DrawFrame();
    EXPECT_EQ(renderer.labels()->size(), 0u);
}

// Share of pixels that are visible, and of those that are clearly coloured (not grey).
struct Ink {
    // The two shares have different bases: covered is a part of the whole picture, coloured a part
    // of the visible pixels.
    double covered = 0;
    double coloured = 0;
};
Ink InkOf(const Texture& picture) {
    Ink ink;
    int visible = 0;
    int coloured = 0;
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        const std::uint8_t* p = &picture.pixels[i];
        if (p[3] < 128) continue;
        ++visible;
        // The spread between the strongest and the weakest channel measures colour: a grey of 90,
        // 90, 90 gives 0, a red of 200, 30, 40 gives 170.
        if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 80) ++coloured;
    }
    const double total = static_cast<double>(picture.width) * picture.height;
    ink.covered = visible / total;
    // A picture with nothing visible counts as uncoloured instead of dividing by zero.
    ink.coloured = visible ? static_cast<double>(coloured) / visible : 0;
    return ink;
}

TEST(SdlTextRasterizerTest, DrawsLinesWrapsAndColourEmoji) {
    SdlTextRasterizer rasterizer(TestFonts());
    TextStyle style;
    style.pixelSize = 40;
    style.color = {0, 0, 0, 255};

    auto line = rasterizer.Rasterize("Tap two tiles", style);
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->width, 150);
    EXPECT_LT(line->height, 60);
    EXPECT_GT(InkOf(*line).covered, 0.05);
    EXPECT_EQ(InkOf(*line).coloured, 0.0) << "black text has no colour";

    // Half the width of the unwrapped line forces a break. The heights below are measured against
    // that line too: if it is 46 pixels high, two lines must exceed 69 and three must exceed 115.
    style.wrapWidth = line->width / 2;
    auto wrapped = rasterizer.Rasterize("Tap two tiles", style);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->width, style.wrapWidth);
    EXPECT_GT(wrapped->height, line->height * 3 / 2) << "two lines";

    // Zero turns wrapping off; the style is reused, and the old width would break the later texts
    // as well.
    style.wrapWidth = 0;
    auto feeds = rasterizer.Rasterize("one\ntwo\nthree", style);
    ASSERT_NE(feeds, nullptr);
    EXPECT_GT(feeds->height, line->height * 5 / 2) << "three lines";

    auto emoji = rasterizer.Rasterize("\xF0\x9F\x8D\x8E", style);  // red apple
    ASSERT_NE(emoji, nullptr);
    EXPECT_LT(emoji->height, 60) << "scaled to the line";
    // The style asks for black, so any colour here comes from the glyph.
    EXPECT_GT(InkOf(*emoji).coloured, 0.5) << "drawn in colour from the emoji font";

    // An empty text gives null, not an empty picture, so callers have to check the result.
    EXPECT_EQ(rasterizer.Rasterize("", style), nullptr);
}

TEST(SdlTextRasterizerTest, OversizedLabelsAreCutToABoundedPicture) {
    SdlTextRasterizer rasterizer(TestFonts());
    struct Case {
        const char* what;
        std::string text;
        int pixelSize;
        float lineSpacing;
    };
    std::string manyLines;
    for (int i = 0; i < 20000; ++i) manyLines += "line\n";
    // Each row grows the picture in its own way: glyph size, width, number of lines, distance
    // between lines. A spacing of 1e30 is far beyond int, and converting such a float to int is
    // undefined in C++.
    const Case cases[] = {
        {"huge text at a huge size", std::string(200000, 'W'), 100000, 1.0f},
        {"long text at a normal size", std::string(20000, 'W'), 60, 1.0f},
        {"many lines", manyLines, 60, 1.0f},
        {"a line spacing beyond any screen", "one\ntwo", 60, 1e30f},
        {"a cut through a character", std::string(20000, 'W') + "\xC3\xA9", 20, 1.0f},
    };
    for (const Case& c : cases) {
        // A new sink for each row, so that the count of one warning holds for that row alone
        // although the rasterizer is shared.
        CapturingLogSink log;
        TextStyle style;
        style.pixelSize = c.pixelSize;
        style.lineSpacing = c.lineSpacing;
        auto picture = rasterizer.Rasterize(c.text, style);
        ASSERT_NE(picture, nullptr) << c.what;
        EXPECT_LE(picture->width, 8192) << c.what;
        EXPECT_LE(picture->height, 8192) << c.what;
        // The area limit is tighter than the two side limits together: a picture 8192 wide may be
        // only 2048 high. The product is taken in 64 bits.
        EXPECT_LE(static_cast<long long>(picture->width) * picture->height, 4096LL * 4096) << c.what;
        EXPECT_GT(InkOf(*picture).covered, 0.01) << c.what << ": what fits is still drawn";
        EXPECT_EQ(log.Entries().size(), 1u) << c.what << ": one warning";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is too large to draw whole")) << c.what;
    }
}

// The second frame finds the look unchanged and does not rasterise it, so it adds no warning. The
// message quotes just the start of the text, which keeps 200000 characters out of the log.
TEST_F(LabelCacheTest, AnOversizedLabelInTheTreeIsWarnedAboutOnce) {
    CapturingLogSink log;
    label->text = std::string(200000, 'x');
    label->fontSize = 100000;
    renderer.DrawFrame();
    renderer.DrawFrame();
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The label \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" is too large"));
}

TEST(SdlTextRasterizerTest, AFontFileThatCannotBeOpenedFallsBackWithOneWarning) {
    struct Case {
        const char* what;
        std::string defaultFont;
        std::string labelFont;
        std::string warning;
    };
    const Case cases[] = {
        {"a label's font file is gone", DEJAVU, "Fonts/Gone", "Cannot open the font /gone/font.ttf"},
        {"the default font file is gone", "/gone/default.ttf", "", "Cannot open the font /gone/default.ttf"},
    };
    for (const Case& c : cases) {
        CapturingLogSink log;
        TextFonts fonts = TestFonts();
        fonts.defaultFont = c.defaultFont;
        // Only "Fonts/Gone" gets a path, to a file that does not exist; the second row leaves the
        // label's font empty and so reaches the broken default.
        fonts.resolve = [](const std::string& name) { return name == "Fonts/Gone" ? "/gone/font.ttf" : std::string(); };
        // Made anew for each row, so a failure met in one row cannot silence the warning of the
        // next.
        SdlTextRasterizer rasterizer(fonts);
        TextStyle style;
        style.font = c.labelFont;
        // Two different texts need the same missing font: both must be drawn, but only the first
        // may warn.
        for (const char* text : {"Play", "Gallery"}) {
            auto picture = rasterizer.Rasterize(text, style);
            ASSERT_NE(picture, nullptr) << c.what;
            EXPECT_GT(InkOf(*picture).covered, 0.05) << c.what << ": the label is drawn in the fallback font";
        }
        EXPECT_EQ(log.Entries().size(), 1u) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.what;
    }
}

}  // namespace

// A glyph that rises above its font's ascent (an accented capital in the display face) makes
// SDL_ttf's picture of the run taller at the top; the run still sits on the line's baseline.
TEST(SdlTextRasterizerTest, AccentedCapitalsKeepTheLinesBaseline) {
    TextFonts fonts = TestFonts();
    // The name is ignored: whatever font the style asks for becomes the display face.
    fonts.resolve = [](const std::string&) { return std::string("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"); };
    SdlTextRasterizer rasterizer(fonts);
    TextStyle style;
    style.font = "Fonts/Display";
    style.pixelSize = 48;
    style.color = {0, 0, 0, 255};
    // The lowest row with ink, counted from the top (the texture's rows run bottom-up).
    const auto lowestInk = [](const Texture& picture) {
        // Row 0 is the bottom of the picture, so the first row with ink is the lowest one. It is
        // turned into a distance from the top: row 12 of a picture 60 high gives 47. Without ink
        // the result is -1.
        for (int row = 0; row < picture.height; ++row) {
            for (int column = 0; column < picture.width; ++column) {
                if (picture.pixels[(static_cast<size_t>(row) * picture.width + column) * 4 + 3] > 128) {
                    return picture.height - 1 - row;
                }
            }
        }
        return -1;
    };
    const auto plain = rasterizer.Rasterize("ESTATIST", style);
    // The escape \x8D ends by itself before the S, which is no hex digit; a letter from A to F
    // there would be read as part of it.
    const auto accented = rasterizer.Rasterize("ESTAT\xC3\x8DST", style);  // ESTATÍST
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(accented, nullptr);
    // Equal heights come first: they show that the taller accent did not stretch the line, and
    // they make the two distances from the top comparable.
    EXPECT_EQ(accented->height, plain->height);
    EXPECT_EQ(lowestInk(*accented), lowestInk(*plain)) << "the capitals stand on the same baseline";
}
