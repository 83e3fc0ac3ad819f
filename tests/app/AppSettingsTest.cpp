/*
 * Feeds settings documents to the parser and checks both the values that come out and the warnings
 * written on the way. A bad value costs only itself: it falls back to its default with a warning
 * that names its key, and the rest of the document is still read. The last test goes further and
 * hands the packaged settings to the text rasterizer, to see which font face draws a character.
 * Each test sets up its log capture before parsing, since the warnings are written during the
 * parse.
 */
#include "app/AppSettings.h"
#include "platform/engine/CapturingLogSink.h"
#include "support/FileBytes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

TEST(AppSettingsTest, ReadsTheDocumentAndKeepsDefaultsForBadValues) {
    CapturingLogSink log;
    const AppSettings read = AppSettings::Parse(R"({
        "version": "2.3.4",
        "window": {"title": "Q", "width": 600, "height": "tall"},
        "headless": {"fps": 30, "width": 720, "height": 1280},
        "fonts": {"default": "/fonts/a.ttf", "emoji": "/fonts/e.ttf", "emojiSize": -5}
    })", "Settings");
    EXPECT_EQ(read.version, "2.3.4");
    EXPECT_EQ(read.window.title, "Q");
    EXPECT_EQ(read.window.width, 600);
    // The height is a text, so the default stands, while the title and width beside it are kept.
    EXPECT_EQ(read.window.height, 960);
    EXPECT_EQ(read.headlessFps, 30);
    EXPECT_EQ(read.headlessWidth, 720);
    EXPECT_EQ(read.fonts.defaultFont, "/fonts/a.ttf");
    EXPECT_EQ(read.fonts.emojiFontSize, 109);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings: \"window.height\" must be a whole number from 1 to 100000; using 960"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings: \"fonts.emojiSize\" must be a whole number from 1 to 100000; using 109"));

    const AppSettings missing = AppSettings::Parse(R"({"window": {"width": 400}})", "Settings");
    EXPECT_EQ(missing.window.width, 400);
    EXPECT_EQ(missing.headlessFps, 60);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings: \"headless.fps\" is missing; using the default"));

    // The headless frame rate has the limit --fps has.
    const AppSettings fast = AppSettings::Parse(R"({"headless": {"fps": 5000}})", "Settings");
    // A value over the limit gives the default of 60; it is not cut down to 1000.
    EXPECT_EQ(fast.headlessFps, 60);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings: \"headless.fps\" must be a whole number from 1 to 1000; using 60"));

    const AppSettings broken = AppSettings::Parse("{not json", "Settings");
    EXPECT_EQ(broken.window.width, 540);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings: not a JSON object; using the defaults"));
}

TEST(AppSettingsTest, ReadsTheFallbackFontsAndLeavesOutMisshapenOnes) {
    CapturingLogSink log;
    const AppSettings read = AppSettings::Parse(R"({"fonts": {"fallbacks": [
        {"file": "/f/cjk.ttc", "face": 2, "bold": {"file": "/f/cjk-bold.ttc", "face": 2}},
        {"file": "/f/cjk.ttc", "firstFor": ["ja"]},
        {"face": 1},
        {"file": "/f/x.ttf", "face": -1},
        {"file": "/f/x.ttf", "firstFor": "ja"},
        "/f/x.ttf"
    ]}})", "Settings");
    // Entries 0 and 1 of the six are kept. The others lack a file, have a negative face, give
    // "firstFor" as a bare text, or are no object.
    ASSERT_EQ(read.fonts.fallbacks.size(), 2u);
    const FallbackFont& chinese = read.fonts.fallbacks[0];
    EXPECT_EQ(chinese.regular.file, "/f/cjk.ttc");
    EXPECT_EQ(chinese.regular.index, 2);
    EXPECT_EQ(chinese.bold.file, "/f/cjk-bold.ttc");
    EXPECT_EQ(chinese.bold.index, 2);
    EXPECT_TRUE(chinese.firstFor.empty());
    const FallbackFont& japanese = read.fonts.fallbacks[1];
    // Without "face" the index is 0, and without "bold" the bold file stays empty.
    EXPECT_EQ(japanese.regular.index, 0);
    EXPECT_EQ(japanese.bold.file, "");
    EXPECT_EQ(japanese.firstFor, std::vector<std::string>{"ja"});
    // The warnings count positions in the document, not among the fonts kept.
    for (int left : {2, 3, 4, 5}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, fmt::format("Settings: \"fonts.fallbacks[{}]\" must be a font face", left)))
            << left;
    }

}

TEST(AppSettingsTest, ThePackagedFontsDrawChineseAndJapaneseInTheLanguagesOrder) {
    CapturingLogSink log;
    const std::string path = std::string(QUORVANE_RESOURCES) + "/Settings/Settings.json";
    SdlTextRasterizer rasterizer(AppSettings::Parse(FileBytes(path), "Settings").fonts);
    TextStyle style;
    // Both fonts hold this character, so the language hint alone decides between them; without one
    // the Chinese face comes first.
    EXPECT_EQ(rasterizer.FaceNameFor(U'直', style), "Noto Sans CJK SC");
    style.fallbackHint = "ja";
    EXPECT_EQ(rasterizer.FaceNameFor(U'直', style), "Noto Sans CJK JP");
    style.fontStyle = Text::FontStyle::Bold;
    EXPECT_EQ(rasterizer.FaceNameFor(U'直', style), "Noto Sans CJK JP Bold");
    // The packaged settings must parse without a single warning.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
