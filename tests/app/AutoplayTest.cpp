// The game playing itself: `quorvane --headless --autoplay N` from a fresh player through the
// consent dialog, the tutorial and the levels, one line per result; the same game for the
// same seed; a restart on the same data folder going on from the stored level; and the
// watchdog ending a run whose pop-up cannot be closed.
#include "support/AutoplayRun.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

class AutoplayTest : public ::testing::Test {
protected:
    Json StoredPlayer() const {
        const Json prefs = Json::parse(FileBytes(folder / "data" / "prefs.json"), nullptr, false);
        if (!prefs.is_object() || !prefs.contains("USER_SAVE")) return Json();
        return Json::parse(prefs["USER_SAVE"].get<std::string>(), nullptr, false);
    }

    TempFolder folder;
    AutoplayRun run{folder / "data", folder.path()};
};

TEST_F(AutoplayTest, AFreshPlayerIsPlayedThroughItsLevelsWithOneLinePerResultAndASummary) {
    ASSERT_EQ(run.Play(6, "--seed 11 --fps 10"), 0) << run.Output() << run.Log();
    const auto levels = run.Lines("level");
    ASSERT_EQ(levels.size(), 6u) << run.Output();
    const std::regex line(R"(autoplay level=\d+ result=(win|lose) stars=\d+ seconds=\d+\.\d gold=\d+)");
    std::istringstream output(run.Output());
    for (std::string text; std::getline(output, text);) {
        if (text.starts_with("autoplay summary")) continue;
        EXPECT_TRUE(std::regex_match(text, line)) << text;
    }
    EXPECT_EQ(levels.front().at("level"), "1") << "a new player starts at the first level";
    int wins = 0;
    for (size_t k = 1; k < levels.size(); ++k) {
        // A win goes on to the next level; a loss restarts the same one.
        const int before = std::stoi(levels[k - 1].at("level"));
        EXPECT_EQ(std::stoi(levels[k].at("level")), levels[k - 1].at("result") == "win" ? before + 1 : before);
    }
    for (const auto& result : levels) wins += result.at("result") == "win";
    const auto summary = run.Lines("summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].at("result"), "ok");
    EXPECT_EQ(summary[0].at("levels"), "6");
    EXPECT_EQ(std::stoi(summary[0].at("wins")), wins);
    EXPECT_EQ(std::stoi(summary[0].at("losses")), 6 - wins);

    const Json player = StoredPlayer();
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["gold"].dump(), summary[0].at("gold")) << "the summary's gold is the stored gold";
    const bool lastWon = levels.back().at("result") == "win";
    EXPECT_EQ(player["level"], std::stoi(levels.back().at("level")) + (lastWon ? 1 : 0));
    EXPECT_TRUE(player["guide"].get<bool>()) << "the tutorial was seen";
    EXPECT_EQ(run.Log().find("[error]"), std::string::npos) << run.Log();
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGameAndARestartGoesOnFromTheStoredLevel) {
    ASSERT_EQ(run.Play(3, "--seed 5 --fps 10"), 0) << run.Log();
    const std::string first = run.Output();
    const Json stored = StoredPlayer();

    TempFolder again;
    AutoplayRun replay(again / "data", again.path());
    ASSERT_EQ(replay.Play(3, "--seed 5 --fps 10"), 0) << replay.Log();
    EXPECT_EQ(replay.Output(), first) << "headless frames and one seed: the same game";

    // The player of the first run plays on where the record says.
    ASSERT_EQ(run.Play(2, "--seed 6 --fps 10"), 0) << run.Log();
    const auto levels = run.Lines("level");
    ASSERT_EQ(levels.size(), 2u) << run.Output();
    EXPECT_EQ(std::stoi(levels[0].at("level")), stored["level"].get<int>());
}

TEST_F(AutoplayTest, AWinFormThatCannotBeClosedEndsTheRunAsStuckAndAFrameLimitAsStopped) {
    // The game's win form with its continue button hidden: nothing a player can tap leads on.
    Json form = Json::parse(FileBytes(std::filesystem::path(QUORVANE_RESOURCES) / "Prefabs/PopUps/WinUI.prefab.json"));
    int hidden = 0;
    for (Json& child : form["children"][0]["children"]) {
        if (child["name"] == "ReStartBtn") child["active"] = false, ++hidden;
    }
    ASSERT_EQ(hidden, 1);
    std::filesystem::create_directories(folder / "overlay/Prefabs/PopUps");
    std::ofstream(folder / "overlay/Prefabs/PopUps/WinUI.prefab.json") << form.dump();
    const std::string folders =
        fmt::format("QUORVANE_RESOURCE_DIRS='{}:{}:{}'", (folder / "overlay").string(), QUORVANE_RESOURCES, QUORVANE_BUILD_RESOURCES);

    EXPECT_EQ(run.Play(5, "--seed 11 --fps 10", folders), 3) << run.Output();
    const auto stuck = run.Lines("stuck");
    ASSERT_EQ(stuck.size(), 1u) << run.Output();
    EXPECT_NE(stuck[0].at("reason").find("UICanvas/PopUp/WinUI/Panel/ReStartBtn"), std::string::npos) << stuck[0].at("reason");
    ASSERT_EQ(run.Lines("summary").size(), 1u);
    EXPECT_EQ(run.Lines("summary")[0].at("result"), "stuck");
    EXPECT_EQ(run.Lines("summary")[0].at("levels"), "1") << "the win itself was played";

    TempFolder other;
    AutoplayRun limited(other / "data", other.path());
    EXPECT_EQ(limited.Play(5, "--fps 10 --frames 50"), 4);
    ASSERT_EQ(limited.Lines("summary").size(), 1u) << limited.Output();
    EXPECT_EQ(limited.Lines("summary")[0].at("result"), "stopped");
}

// Stopped on the loading screen, before the record was loaded: the summary must neither make
// nor store a player of its own over the stored one.
TEST_F(AutoplayTest, ARunStoppedBeforeTheRecordLoadedLeavesTheStoredPlayerAsItWas) {
    std::filesystem::create_directories(folder / "data");
    const Json player = {{"name", "returning"}, {"level", 12},          {"gold", 4321},
                         {"guide", true},       {"galleryIds", {1, 2, 5}}, {"currentGalleryIds", {5, 1}}};
    const std::string prefs = Json{{"USER_SAVE", player.dump()}, {"GDPRConsent", 1}}.dump(2);
    std::ofstream(folder / "data" / "prefs.json", std::ios::binary) << prefs;
    EXPECT_EQ(run.Play(5, "--fps 10 --frames 20"), 4) << run.Log();
    ASSERT_EQ(run.Lines("summary").size(), 1u) << run.Output();
    EXPECT_EQ(run.Lines("summary")[0].at("gold"), "none");
    EXPECT_EQ(StoredPlayer(), player) << FileBytes(folder / "data" / "prefs.json");
}

}  // namespace
