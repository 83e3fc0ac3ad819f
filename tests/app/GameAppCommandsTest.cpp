// The page's way into a running game: commands sent between the frame loop's frames.
#include "app/GameApp.h"
#include "platform/engine/Application.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Run returns once its three frames are done, yet the app stays usable: each HandleCommand call
// afterwards takes one JSON text and gives one JSON text back, and the commands act on the same
// scene in turn.
TEST(GameAppCommandsTest, AnswersCommandsAfterTheLoopHasRunItsFrames) {
    TempFolder folder;
    LaunchOptions options;
    options.headless = true;
    options.dataDir = (folder.path() / "data").string();
    options.sceneTemplate = std::string(QUORVANE_FIXTURES) + "/automation/Counter.prefab.json";
    options.frames = 3;
    GameApp app(options);
    ASSERT_EQ(app.Run(), 0);

    const Json tick = Json::parse(app.HandleCommand(R"({"cmd": "tick", "frames": 2})"));
    EXPECT_EQ(tick["frame"], 5) << "the loop's three frames, then these two";
    EXPECT_EQ(Json::parse(app.HandleCommand(R"({"cmd": "tap", "path": "Canvas/Panel/Add"})"))["hit"], "Canvas/Panel/Add");
    EXPECT_EQ(Json::parse(app.HandleCommand(R"({"cmd": "find", "path": "Canvas/Panel/Count"})"))["text"], "1");
    // The whole object is compared, so a further stored key would fail this as much as a wrong
    // count.
    EXPECT_EQ(Json::parse(app.HandleCommand(R"({"cmd": "prefs"})"))["prefs"], Json({{"Taps", 1}}));
    // Text that is not JSON must still get a parsable answer; an empty reply or plain text would
    // make this parse throw.
    EXPECT_EQ(Json::parse(app.HandleCommand("{not json"))["ok"], false);
}

TEST(GameAppCommandsTest, AutoplayAsksForTheStorePageAfterLevelFourButNeverReachesTheDevicesOpener) {
    TempFolder folder;
    // As a desktop window installs it.
    std::vector<std::string> opened;
    // The opener is static and holds a reference to the local vector, so it must be taken out
    // again before the test returns.
    Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    LaunchOptions options;
    options.headless = true;
    options.dataDir = (folder.path() / "data").string();
    options.autoplay = 5;  // with the first seed, level 4 is won at the fifth result
    options.seed = 1;
    options.fps = 10;
    GameApp app(options);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(Application::lastOpenedUrl(), "https://quorvane.example/store") << "the rate prompt after level 4 asked";
    EXPECT_TRUE(opened.empty()) << "nothing was opened";
    Application::SetUrlOpener(nullptr);
}

}  // namespace
