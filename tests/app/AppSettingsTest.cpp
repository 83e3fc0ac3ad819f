#include "app/AppSettings.h"
#include "platform/engine/CapturingLogSink.h"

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
    EXPECT_EQ(fast.headlessFps, 60);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings: \"headless.fps\" must be a whole number from 1 to 1000; using 60"));

    const AppSettings broken = AppSettings::Parse("{not json", "Settings");
    EXPECT_EQ(broken.window.width, 540);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Settings: not a JSON object; using the defaults"));
}

}  // namespace
