// Characters a label's font lacks: drawn from the fallback fonts in their order (the hint's
// first), on one line height; and Measure, which lays a text out as Rasterize does.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlTextRasterizer.h"
#include "platform/render/TextFallbackHint.h"
#include "platform/resources/TextureDecoder.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks which font face draws a character, how the language hint reorders the fallbacks, and that
// Measure and Rasterize agree on a layout. Most tests ask the rasterizer directly, through
// FaceNameFor, Measure and Rasterize with a style from Style(). The last one goes through the
// Renderer and its label cache, where the hint is set globally by TextFallbackHint instead of in a
// style. Expected widths are taken from measured characters, so they follow the installed fonts.
const std::string DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string DISPLAY = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
const std::string CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const std::string CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int CJK_JP = 0;  // the faces of the collections
constexpr int CJK_SC = 2;

// As the game's settings have them: the Chinese face first, the Japanese face first for "ja".
TextFonts CjkFonts() {
    TextFonts fonts;
    fonts.defaultFont = DEJAVU;
    fonts.emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    fonts.resolve = [](const std::string& name) { return name == "Fonts/Display" ? DISPLAY : std::string(); };
    // Each entry holds a regular face, a bold face and the hints that move it to the front; the
    // order of the list decides otherwise. A face is a file and an index, since one collection
    // file holds several.
    fonts.fallbacks = {{{CJK, CJK_SC}, {CJK_BOLD, CJK_SC}, {}}, {{CJK, CJK_JP}, {CJK_BOLD, CJK_JP}, {"ja"}}};
    return fonts;
}

// The defaults mean the default font, no wrapping and no hint. The size is the same for every
// style, so widths measured with one can serve as wrap widths in another.
TextStyle Style(const std::string& font = "", int wrapWidth = 0, const std::string& hint = "") {
    TextStyle style;
    style.font = font;
    style.pixelSize = 40;
    style.wrapWidth = wrapWidth;
    style.fallbackHint = hint;
    return style;
}

TEST(TextFallbackTest, MixedScriptsDrawEveryCharacterOnTheLabelsLineHeight) {
    SdlTextRasterizer rasterizer(CjkFonts());
    // UTF-32 gives one element per character, so the loop can ask for each in turn. The same
    // sentence is repeated as UTF-8 below for Rasterize, where the apple alone takes four bytes.
    const std::u32string mixed = U"Level 5 Уровень 关卡 レベル「開始」ー！🍎";
    struct Case {
        const char* what;
        std::string font;
        const char* latinFace;
        const char* hanFace;
    };
    const Case cases[] = {
        {"the sentence face", "", "DejaVu Sans Book", "Noto Sans CJK SC"},
        {"the bold display face takes the bold CJK face", "Fonts/Display", "Comfortaa Bold", "Noto Sans CJK SC Bold"},
    };
    for (const Case& c : cases) {
        const TextStyle style = Style(c.font);
        for (char32_t code : mixed) {
            EXPECT_NE(rasterizer.FaceNameFor(code, style), "") << c.what << ": U+" << std::hex << static_cast<int>(code);
        }
        EXPECT_EQ(rasterizer.FaceNameFor(U'L', style), c.latinFace) << c.what;
        // A Cyrillic letter stays with the label's own face, which has it; fallbacks serve only
        // what that face lacks.
        EXPECT_EQ(rasterizer.FaceNameFor(U'У', style), c.latinFace) << c.what;
        EXPECT_EQ(rasterizer.FaceNameFor(U'关', style), c.hanFace) << c.what;
        EXPECT_EQ(rasterizer.FaceNameFor(U'🍎', style), "Noto Color Emoji") << c.what;
        EXPECT_EQ(rasterizer.FaceNameFor(U'\U000F0000', style), "") << c.what << ": no font has a private-use character";

        const std::string text = "Level 5 Уровень 关卡 レベル「開始」ー！🍎";
        auto picture = rasterizer.Rasterize(text, style);
        // Plain Latin text, drawn by the label's font alone, sets the height that the mixed line
        // must keep.
        auto latin = rasterizer.Rasterize("Level", style);
        ASSERT_NE(picture, nullptr) << c.what;
        ASSERT_NE(latin, nullptr) << c.what;
        EXPECT_EQ(picture->height, latin->height) << c.what << ": the label font's line height, whatever draws the characters";
    }
}

TEST(TextFallbackTest, TheHintChangesWhichFaceDrawsHan) {
    SdlTextRasterizer rasterizer(CjkFonts());
    struct Case {
        const char* hint;
        const char* face;
    };
    // No entry lists "de", so it leaves the order as it is, just like the empty hint.
    const Case cases[] = {{"", "Noto Sans CJK SC"}, {"ja", "Noto Sans CJK JP"}, {"de", "Noto Sans CJK SC"}};
    for (const Case& c : cases) {
        EXPECT_EQ(rasterizer.FaceNameFor(U'直', Style("", 0, c.hint)), c.face) << c.hint;
        // Hint and weight are chosen independently: the hint picks the entry, the bold label font
        // picks the bold face in it, so "ja" gives "Noto Sans CJK JP Bold".
        EXPECT_EQ(rasterizer.FaceNameFor(U'直', Style("Fonts/Display", 0, c.hint)), std::string(c.face) + " Bold") << c.hint;
    }
    // The Chinese and Japanese forms of this character differ visibly.
    auto chinese = rasterizer.Rasterize("直", Style());
    auto japanese = rasterizer.Rasterize("直", Style("", 0, "ja"));
    ASSERT_NE(chinese, nullptr);
    ASSERT_NE(japanese, nullptr);
    EXPECT_NE(chinese->pixels, japanese->pixels);
}

TEST(TextFallbackTest, AFallbackFontThatCannotBeOpenedIsWarnedAboutOnce) {
    CapturingLogSink log;
    TextFonts fonts = CjkFonts();
    // The first entry points to a missing file and the second to a real one. Empty braces leave
    // out the bold face and the hints.
    fonts.fallbacks = {{{"/gone/cjk.ttc", 2}, {}, {}}, {{CJK, CJK_JP}, {}, {}}};
    SdlTextRasterizer rasterizer(fonts);
    // The default font has none of these characters, so both texts run into the missing fallback;
    // the second must pass it without another warning.
    for (const char* text : {"关卡", "开始"}) ASSERT_NE(rasterizer.Rasterize(text, Style()), nullptr);
    EXPECT_EQ(rasterizer.FaceNameFor(U'关', Style()), "Noto Sans CJK JP") << "the next fallback draws it";
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot open the fallback font /gone/cjk.ttc (face 2)"), 1);
}

TEST(TextFallbackTest, MeasureLaysOutAsRasterizeDraws) {
    SdlTextRasterizer rasterizer(CjkFonts());
    // Widths of one word and one Chinese character, used below as units for the wrap widths.
    const int quorvane = rasterizer.Measure("Quorvane", Style()).width;
    const int han = rasterizer.Measure("天", Style()).width;
    struct Case {
        const char* what;
        std::string text;
        int wrapWidth;
        int lineCount;
    };
    // Eleven characters at four to a line make 4 + 4 + 3, so three lines. In the mixed text the
    // word stands alone between the two characters before it and the one after it, which also
    // makes three. The last row shows that wrapWidth is no upper limit: a single word wider than
    // it stays whole and the picture is wider too.
    const Case cases[] = {
        {"one line", "Tap two tiles", 0, 1},
        {"line feeds", "one\ntwo\nthree", 0, 3},
        {"Latin broken at spaces", "Tap two tiles", quorvane, 2},
        {"Chinese broken between characters", "今天天气很好我们去玩吧", han * 4, 3},
        {"no line starts with a closing mark", "天天天。", han * 3, 2},
        {"a Latin word in Chinese stays whole", "来玩Quorvane吧", han * 2, 3},
        {"a word wider than the line is not broken", "Quorvane", quorvane / 2, 1},
    };
    for (const Case& c : cases) {
        const TextStyle style = Style("", c.wrapWidth);
        const TextLayout layout = rasterizer.Measure(c.text, style);
        auto picture = rasterizer.Rasterize(c.text, style);
        ASSERT_NE(picture, nullptr) << c.what;
        EXPECT_EQ(layout.lineCount, c.lineCount) << c.what;
        EXPECT_EQ(layout.width, picture->width) << c.what;
        EXPECT_EQ(layout.height, picture->height) << c.what;
    }
    // The line count cannot prove the rule: three characters and then a lone mark would be two
    // lines as well. The width can, since the wider of the two lines is now two characters long,
    // not three.
    EXPECT_EQ(rasterizer.Measure("天天天。", Style("", han * 3)).width,
              std::max(rasterizer.Measure("天天", Style()).width, rasterizer.Measure("天。", Style()).width))
        << "the closing mark takes the character before it to the next line";
    // The widest line is the unbroken word, though only two characters' width was allowed.
    EXPECT_EQ(rasterizer.Measure("来玩Quorvane吧", Style("", han * 2)).width, quorvane);
    EXPECT_EQ(rasterizer.Measure("", Style()), TextLayout{});
    // Two characters at half the size are as wide as one at full size. The same rasterizer has
    // already used this face at 40, so the width must follow the new size.
    TextStyle half = Style();
    half.pixelSize /= 2;
    EXPECT_EQ(rasterizer.Measure("天天", half).width, han) << "a fallback face serves every size";
}

// Rows of the picture (top-down) that hold dark ink.
int InkedRows(const Texture& shot) {
    int rows = 0;
    for (int y = 0; y < shot.height; ++y) {
        bool inked = false;
        // Stops at the first dark pixel of a row. Red alone is enough for black text on white.
        for (int x = 0; x < shot.width && !inked; ++x) inked = shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 4] < 100;
        rows += inked ? 1 : 0;
    }
    return rows;
}

// Chinese, Japanese and mixed labels as the renderer draws them, in the default order and
// with the Japanese face first, written to the build folder for a look
// (text-fallback.png, text-fallback-ja.png). Changing the hint draws the labels again.
TEST(TextFallbackTest, TheRendererDrawsLabelsAgainInTheHintsOrder) {
    Screen::SetResolution(540, 960);
    Engine engine;
    OffscreenRenderBackend backend{{540, 960}};
    SdlTextRasterizer rasterizer(CjkFonts());
    Renderer renderer{backend, &rasterizer};
    // InkedRows counts dark pixels, so the background has to be light.
    renderer.clearColor = Color::white();
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    const std::pair<const char*, const char*> lines[] = {
        {"简体中文：点击两块相同的图块，它们就会消失。", ""},
        {"日本語：同じ絵のタイルを二つタップすると、消えます。", ""},
        {"开始游戏 · ゲーム開始「スタート」", "Fonts/Display"},
        {"Level 5 · Уровень 5 · 关卡 5 · レベル 5 🍎", ""},
    };
    // Label centres lie at 700, 300, -100 and -500. With boxes 300 high this leaves 100 units
    // between neighbours and keeps all four inside the canvas.
    float y = 700;
    for (const auto& [text, font] : lines) {
        Node* node = Node::Create("Label", canvas);
        node->transform()->SetAnchoredPosition({0, y});
        node->transform()->SetSizeDelta({960, 300});
        Text* label = node->AddComponent<Text>();
        label->text = text;
        label->font = font;
        label->fontSize = 64;
        label->color = Color::black();
        label->alignment = TextAnchor::UpperCenter;
        y -= 400;
    }
    const auto folder = std::filesystem::path(QUORVANE_BUILD_RESOURCES).parent_path();
    std::shared_ptr<Texture> shots[2];
    const char* hints[] = {"", "ja"};
    for (int i = 0; i < 2; ++i) {
        // Between the two shots only this global hint changes, not the labels, so a cache that
        // looked at the label alone would show the old pictures again.
        TextFallbackHint::Use(hints[i]);
        const auto path = folder / (i == 0 ? "text-fallback.png" : "text-fallback-ja.png");
        ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
        shots[i] = TextureDecoder::Decode(FileBytes(path), "shot");
        ASSERT_NE(shots[i], nullptr);
    }
    // Hint and resolution are both global; they are set back so that later tests do not start with
    // the Japanese order or the smaller screen.
    TextFallbackHint::Use("");
    Screen::SetResolution(1080, 1920);
    // Four labels, each drawn once for each of the two orders.
    EXPECT_EQ(renderer.labels()->rasterCount(), 8) << "every label drawn again for the new order";
    EXPECT_NE(shots[0]->pixels, shots[1]->pixels);
    // Two lines of the wrapped sentences, one of the others: 6 lines of about 35 pixels.
    EXPECT_GT(InkedRows(*shots[0]), 6 * 25);
}

}  // namespace
