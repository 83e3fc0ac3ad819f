// Relaxed mode, undo and the statistics played through the automation protocol as a player
// plays them: a level won relaxed (no clock, the win form's badges), the next one switched
// to timed in the pause form and lost to the clock, the statistics screen read after both;
// and an undo on a sliding level that puts back the arrangement of before the removal, on
// the screen and in the stored snapshot.
#include "app/GameProcess.h"
#include "app/ShownBoard.h"
#include "support/ReferenceLinkSearch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <vector>
#include <set>
#include <string>
#include <tuple>

namespace {

using Json = nlohmann::json;

const std::string GAME = "UICanvas/Normal/GameUI/";
const std::string POP_UPS = "UICanvas/PopUp/";

class RelaxedUndoStatsAutomationTest : public ::testing::Test {
protected:
    void Start(int level, const std::string& prefs) {
        std::filesystem::create_directories(folder / "data");
        std::ofstream(folder / "data" / "prefs.json") << prefs;
        game = std::make_unique<GameProcess>(
            QUORVANE_EXECUTABLE,
            std::vector<std::string>{"--data-dir", (folder / "data").string(), "--play-level", std::to_string(level),
                                     "--seed", "9", "--fps", "10"},
            folder / "log.txt");
        Ask({{"cmd", "tick"}, {"seconds", 1}});
    }
    Json Ask(const Json& command) { return game->AskChecked(command); }
    Json Find(const std::string& path) { return Ask({{"cmd", "find"}, {"path", path}}); }
    bool Shown(const std::string& path) { return Find(path).value("activeInHierarchy", false); }
    std::string Text(const std::string& path) { return Find(path).value("text", ""); }
    void Tap(const std::string& path, double settle = 1.0) {
        EXPECT_EQ(Ask({{"cmd", "tap"}, {"path", path}})["hit"].dump().find(path), 1u) << path;
        Ask({{"cmd", "tick"}, {"seconds", settle}});
    }
    ShownBoard Board() { return ShownBoard(Ask({{"cmd", "tree"}, {"detail", true}})); }
    // Taps the two tiles of a pair at their places on the screen.
    void RemovePair(const std::pair<ShownTile, ShownTile>& pair) {
        for (const ShownTile& tile : {pair.first, pair.second}) Ask({{"cmd", "tap"}, {"x", tile.x}, {"y", tile.y}});
        Ask({{"cmd", "tick"}, {"seconds", 1.5}});
    }
    bool RemoveAPair() {
        const auto pair = Board().LinkablePair();
        if (pair) RemovePair(*pair);
        return pair.has_value();
    }
    Json Stored(const std::string& key) {
        return Json::parse(Ask({{"cmd", "prefs"}})["prefs"].value(key, "{}"), nullptr, false);
    }
    static std::set<std::tuple<int, int, std::string>> Arrangement(const ShownBoard& board) {
        std::set<std::tuple<int, int, std::string>> cells;
        for (const ShownTile& tile : board.tiles) cells.insert({tile.row, tile.col, tile.picture});
        return cells;
    }

    TempFolder folder;
    std::unique_ptr<GameProcess> game;
};

TEST_F(RelaxedUndoStatsAutomationTest, ARelaxedWinAndATimedLossAfterASwitchShowInTheStatistics) {
    Start(1, R"({"GDPRConsent": 1, "RelaxedMode": 1})");
    EXPECT_EQ(Text(GAME + "TopArea/Time/Text"), "--:--");
    for (int k = 0; k < 40 && !Shown(POP_UPS + "WinUI"); ++k) {
        if (!RemoveAPair()) Ask({{"cmd", "tick"}, {"seconds", 1}});
    }
    Ask({{"cmd", "tick"}, {"seconds", 2}});
    ASSERT_TRUE(Shown(POP_UPS + "WinUI")) << Board().tiles.size() << " tiles left";
    EXPECT_EQ(Text(POP_UPS + "WinUI/Panel/ModeBadge/Text"), "Relaxed");
    EXPECT_TRUE(Shown(POP_UPS + "WinUI/Panel/NewBestBadge")) << "the first relaxed win of its size";
    EXPECT_EQ(Text(POP_UPS + "WinUI/Panel/TimeBg/GoldValue"), "+0");
    Tap(POP_UPS + "WinUI/Panel/ReStartBtn", 3);
    for (int k = 0; k < 10 && Shown("AdOverlay"); ++k) {
        if (Shown("AdOverlay/Close")) Tap("AdOverlay/Close"); else Ask({{"cmd", "tick"}, {"seconds", 1}});
    }

    // Level 2, relaxed too, switched to timed in the pause form after its first removal.
    EXPECT_EQ(Text(GAME + "TopArea/Time/Text"), "--:--");
    ASSERT_TRUE(RemoveAPair());
    Tap(GAME + "PauseBtn");
    Tap(POP_UPS + "PauseUI/Panel/Relaxed/SwitchBtn", 0.2);
    EXPECT_TRUE(Shown(POP_UPS + "PauseUI/Panel/Relaxed/SwitchBtn/OffImage"));
    EXPECT_EQ(Text(GAME + "TopArea/Time/Text"), "01:50") << "the countdown shows again, held by the pause";
    Tap(POP_UPS + "PauseUI/Panel/ContinueBtn");
    for (int k = 0; k < 10 && Shown("AdOverlay"); ++k) {
        if (Shown("AdOverlay/Close")) Tap("AdOverlay/Close"); else Ask({{"cmd", "tick"}, {"seconds", 1}});
    }
    Ask({{"cmd", "tick"}, {"seconds", 112}});  // 110 s, and the revive offer lasts 5
    ASSERT_TRUE(Shown(POP_UPS + "RebornUI")) << "lost to the clock once timed";
    Tap(POP_UPS + "RebornUI/Panel/CloseBtn");
    ASSERT_TRUE(Shown(POP_UPS + "LoseUI"));
    EXPECT_EQ(Ask({{"cmd", "prefs"}})["prefs"]["RelaxedMode"], 0) << "the pause form's switch is the player's too";

    const Json stats = Stored("PlayerStats");
    EXPECT_EQ(stats["played"], 2);
    EXPECT_EQ(stats["won"], 1);
    EXPECT_EQ(stats["lost"], 1);
    EXPECT_EQ(stats["currentStreak"], 0);
    EXPECT_TRUE(stats["bestRelaxed"].contains("6x4"));
    EXPECT_TRUE(stats["bestTimed"].empty());

    // To the menu as a player goes: restart, pause, home; then the statistics.
    Tap(POP_UPS + "LoseUI/Panel/ReStartBtn", 3);
    Tap(GAME + "PauseBtn");
    Tap(POP_UPS + "PauseUI/Panel/HomeBtn", 2);
    Tap("UICanvas/Normal/MainUI/StatsBtn", 1.5);
    const std::string screen = POP_UPS + "StatsUI/Panel/";
    EXPECT_EQ(Text(screen + "Played/Value"), "2");
    EXPECT_EQ(Text(screen + "Won/Value"), "1");
    EXPECT_EQ(Text(screen + "Lost/Value"), "1");
    EXPECT_EQ(Text(screen + "WinRate/Value"), "50%");
    EXPECT_EQ(Text(screen + "BestStreak/Value"), "1");
    EXPECT_NE(Text(screen + "Best/Size1/Relaxed"), "--");
    EXPECT_EQ(Text(screen + "Best/Size1/Timed"), "--");
}

TEST_F(RelaxedUndoStatsAutomationTest, AnUndoOnASlidingLevelPutsBackTheArrangementOfBeforeTheRemoval) {
    Start(8, R"({"GDPRConsent": 1})");  // its tiles slide down after each removal
    const ShownBoard before = Board();
    ASSERT_TRUE(before.found);
    const Json storedBefore = Stored("USER_SAVE")["currentLevel"]["itemTypeList"];
    // A linkable pair with another tile right above its second tile, so that the removal
    // slides that tile down.
    std::vector<std::string> picture(before.rows + 2, std::string(before.cols + 2, '.'));
    for (const ShownTile& tile : before.tiles) picture[tile.row][tile.col] = '#';
    const ReferenceLinkSearch search(picture);
    const std::set<std::tuple<int, int, std::string>> cells = Arrangement(before);
    std::optional<std::pair<ShownTile, ShownTile>> sliding;
    for (const ShownTile& a : before.tiles) {
        for (const ShownTile& b : before.tiles) {
            const bool above = b.row > 1 && picture[b.row - 1][b.col] == '#' && !(a.row == b.row - 1 && a.col == b.col);
            if (sliding || &a == &b || a.picture != b.picture || !above) continue;
            if (search.HasLink(a.row, a.col, b.row, b.col)) sliding = std::pair{a, b};
        }
    }
    ASSERT_TRUE(sliding) << "no pair on this deal slides a tile";
    RemovePair(*sliding);
    const ShownBoard after = Board();
    ASSERT_EQ(after.tiles.size(), before.tiles.size() - 2);
    EXPECT_EQ(Text(GAME + "UndoBtn/Text"), "FREE");

    Tap(GAME + "UndoBtn");
    EXPECT_EQ(Arrangement(Board()), cells) << "every tile back in its cell with its picture";
    EXPECT_EQ(Stored("USER_SAVE")["currentLevel"]["itemTypeList"], storedBefore) << "stored as the undo left it";
    EXPECT_EQ(Text(GAME + "TopArea/Star/Text"), "0");
    EXPECT_EQ(Text(GAME + "UndoBtn/Text"), "40") << "the next undo costs gold";
    EXPECT_EQ(Stored("LevelPlay")["freeUndoUsed"], true);
}

}  // namespace
