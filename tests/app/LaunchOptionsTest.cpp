/*
 * Checks how a list of command line arguments becomes either launch options or one error text.
 * Parse is called without starting a game, and its result carries both parts: an empty error means
 * the arguments were accepted, and the options are then compared field by field. The second half
 * feeds it refused arguments and compares the complete message, so rewording an error means
 * changing the table here too.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchOptionsTest, ParsesEveryFlag) {
    auto result = LaunchOptions::Parse({"--headless", "--data-dir", "/tmp/q", "--offline", "--seed", "7", "--frames",
                                        "3", "--fps", "30", "--screenshot", "a.png", "--automation", "--preview-art"});
    // Stops here on an error, since the fields below would say nothing about a refused command
    // line.
    ASSERT_EQ(result.error, "");
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless && o.offline && o.automation && o.previewArt);
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(LaunchOptions::Parse({"--scene-template", "t.prefab.json"}).options.sceneTemplate, "t.prefab.json");
    EXPECT_EQ(LaunchOptions::Parse({"--open-form", "GalleryUI"}).options.openForm, "GalleryUI");
    // The one text is split at the x: 1080 becomes the width and 2400 the height.
    const LaunchOptions tall = LaunchOptions::Parse({"--screen", "1080x2400"}).options;
    EXPECT_EQ(tall.screenWidth, 1080);
    EXPECT_EQ(tall.screenHeight, 2400);
    // An absent flag leaves the field without a value instead of filling in a default; otherwise a
    // caller could not tell a chosen frame rate from none.
    EXPECT_FALSE(LaunchOptions::Parse({}).options.fps) << "the settings decide when no flag does";
    EXPECT_FALSE(LaunchOptions::Parse({}).options.screenWidth);
    EXPECT_EQ(LaunchOptions::Parse({"--autoplay", "1000", "--seed", "3"}).options.autoplay, 1000);
}

// Covers three kinds of refusal: a value that is missing, empty or out of range, an unknown flag,
// and flags that cannot go together or need another one.
TEST(LaunchOptionsTest, BadArgumentsNameTheirFlag) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Limits are probed just outside the range: 0 and 10000001 for 1 to 10000000. In 0x1920 the
    // width is 0 and the height 1920; it is not read as a hexadecimal number. When flags clash,
    // the message does not depend on which came first: --play-level 3 --autoplay 5 is reported
    // under --autoplay, though that flag is second.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
        {{"--fps", "fast"}, "--fps needs a whole number from 1 to 1000, not 'fast'"},
        {{"--seed", "-1"}, "--seed needs a whole number, not '-1'"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--screen", "1080"}, "--screen needs a size WIDTHxHEIGHT of 1 to 8192 pixels each, not '1080'"},
        {{"--screen", "0x1920"}, "--screen needs a size WIDTHxHEIGHT of 1 to 8192 pixels each, not '0x1920'"},
        {{"--screen", "1080x99999"}, "--screen needs a size WIDTHxHEIGHT of 1 to 8192 pixels each, not '1080x99999'"},
        {{"--data-dir", ""}, "--data-dir needs a folder name, not an empty text"},
        {{"--scene-template", "t.prefab.json", "--preview-art"},
         "--preview-art and --scene-template both choose the scene; give one of them"},
        {{"--open-form", "SettingUI", "--play-level", "2"},
         "--open-form chooses the scene; give it without --preview-art, --scene-template or --play-level"},
        {{"--preview-art", "--open-form", "SettingUI"},
         "--open-form chooses the scene; give it without --preview-art, --scene-template or --play-level"},
        {{"--autoplay", "0"}, "--autoplay needs a number of levels from 1 to 10000000, not '0'"},
        {{"--autoplay", "10000001"}, "--autoplay needs a number of levels from 1 to 10000000, not '10000001'"},
        {{"--autoplay", "many"}, "--autoplay needs a number of levels from 1 to 10000000, not 'many'"},
        {{"--autoplay", "5", "--automation"},
         "--autoplay plays the game from its start; give it without --automation, --preview-art, --scene-template, "
         "--open-form or --play-level"},
        {{"--play-level", "3", "--autoplay", "5"},
         "--autoplay plays the game from its start; give it without --automation, --preview-art, --scene-template, "
         "--open-form or --play-level"},
        {{"--play-level", "1000001"}, "--play-level needs a level number from 1 to 1000000, not '1000001'"},
        {{"--play-level", "0"}, "--play-level needs a level number from 1 to 1000000, not '0'"},
        {{"--play-level", "3", "--scene-template", "t.prefab.json"},
         "--play-level chooses the scene; give it without --preview-art or --scene-template"},
        {{"--preview-art", "--play-level", "3"},
         "--play-level chooses the scene; give it without --preview-art or --scene-template"},
        {{"--with-ads"}, "--with-ads goes only with --play-level, whose level it brings the ad services up for"},
        {{"--scene-template", ""}, "--scene-template needs a template file, not an empty text"},
        {{"--open-form", ""}, "--open-form needs a form name, not an empty text"},
        {{"--screenshot", ""}, "--screenshot needs a file name, not an empty text"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows all the messages that differ.
    for (const Case& c : cases) EXPECT_EQ(LaunchOptions::Parse(c.arguments).error, c.error);
}

}  // namespace
