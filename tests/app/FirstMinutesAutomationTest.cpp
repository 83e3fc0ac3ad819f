// A new player's first minutes, in one run of the executable from an empty data folder, as
// a finger plays them: the loading screen and the consent, the main menu, the first-play
// tutorial, the first level after the fake loading, the pause form with the music off and
// home, the gallery where advertisements pay for the gold a set costs, and Play through the
// theme chooser back into the level as it was left.
#include "app/GameProcess.h"
#include "app/ShownBoard.h"
#include "support/AutomationRun.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Json = nlohmann::json;

class FirstMinutesAutomationTest : public ::testing::Test {
protected:
    // Two frames a second: the advertisements are slow to draw in software, and the run is
    // a long one.
    FirstMinutesAutomationTest()
        : game(QUORVANE_EXECUTABLE, {"--data-dir", (folder / "data").string(), "--fps", "2"}, folder / "log.txt") {}

    Json Ask(const Json& command) { return game.AskChecked(command); }
    Json Find(const std::string& path) { return Ask({{"cmd", "find"}, {"path", path}}); }
    std::string Text(const std::string& path) { return Find(path).value("text", ""); }
    bool Shows(const std::string& path) { return Find(path).value("activeInHierarchy", false); }
    bool Exists(const std::string& path) { return Find(path).value("exists", false); }
    // The path the tap touched.
    std::string Tap(const std::string& path) { return Ask({{"cmd", "tap"}, {"path", path}}).value("hit", ""); }
    void Tick(double seconds) { Ask({{"cmd", "tick"}, {"seconds", seconds}}); }
    // Lets game time pass a second at a time until the node at `path` shows; false after
    // `limit` seconds.
    bool WaitFor(const std::string& path, int limit) {
        for (int second = 0; second < limit; ++second) {
            if (game.Ask({{"cmd", "find"}, {"path", path}}).value("activeInHierarchy", false)) return true;
            Tick(1);
        }
        return false;
    }
    Json Record() { return Json::parse(Ask({{"cmd", "prefs"}})["prefs"].value("USER_SAVE", std::string("{}")), nullptr, false); }
    // Every tile as (row, column, picture), in the order the screen lists them.
    std::vector<std::tuple<int, int, std::string>> Board() {
        std::vector<std::tuple<int, int, std::string>> tiles;
        for (const ShownTile& tile : ShownBoard(Ask({{"cmd", "tree"}, {"detail", true}})).tiles) tiles.emplace_back(tile.row, tile.col, tile.picture);
        return tiles;
    }
    // Closes the full-screen advertisement once its close button comes.
    void CloseTheAdvertisement() {
        ASSERT_TRUE(WaitFor("AdOverlay/Close", 15));
        EXPECT_EQ(Tap("AdOverlay/Close"), "AdOverlay/Close");
        Tick(0.5);
    }

    TempFolder folder;
    GameProcess game;
};

TEST_F(FirstMinutesAutomationTest, FromTheLoadingScreenThroughTheTutorialTheLevelThePauseAndTheGalleryBackIntoTheLevel) {
    const std::string menu = "UICanvas/Normal/MainUI/";
    const std::string tutorial = "UICanvas/Normal/NoviceGuide/";
    const std::string level = "UICanvas/Normal/GameUI/";
    const std::string pause = "UICanvas/PopUp/PauseUI/Panel/";
    const std::string gallery = "UICanvas/PopUp/GalleryUI/";
    const std::string sport = gallery + "Scroll/Content/GalleryItem4/";
    const std::string shortage = "UICanvas/PopUp/GoldNotEnoughUI/";

    // The loading screen, its bar empty, and over it the consent form of a first run.
    EXPECT_EQ(Text("Loading/Percent"), "%");
    // The loading screen counts frames as well as seconds: at two frames a second it takes a while.
    ASSERT_TRUE(WaitFor("ConsentDialog/Panel/Agree", 30));
    EXPECT_TRUE(Exists("Loading/Percent")) << "still loading";
    EXPECT_EQ(Tap("ConsentDialog/Panel/Agree"), "ConsentDialog/Panel/Agree");
    // The start-up advertisement, once the service is up, over the main menu.
    CloseTheAdvertisement();
    ASSERT_TRUE(WaitFor(menu + "PlayBtn", 60));
    EXPECT_EQ(Text(menu + "Gold/Text"), "300") << "a new player's gold";

    // A first Play goes to the tutorial; its three steps, then OK.
    EXPECT_EQ(Tap(menu + "PlayBtn"), menu + "PlayBtn");
    EXPECT_EQ(Text(tutorial + "Title"), "HOW TO PLAY");
    for (const char* step : {"Step1/Item2", "Step2/Item4", "Step3/Item3"}) EXPECT_EQ(Tap(tutorial + step), tutorial + step);
    EXPECT_TRUE(Shows(tutorial + "ErrTipLabel")) << "the forbidden third turn is explained";
    EXPECT_EQ(Tap(tutorial + "OKBtn"), tutorial + "OKBtn");

    // Five seconds of fake loading over the dealing, then the interstitial.
    // The tap's release frame has run half a second of it.
    EXPECT_TRUE(Shows("AdServices/FakeLoading"));
    Tick(4);
    EXPECT_TRUE(Shows("AdServices/FakeLoading"));
    Tick(1);
    EXPECT_FALSE(Shows("AdServices/FakeLoading"));
    CloseTheAdvertisement();
    EXPECT_EQ(Text(level + "TopArea/Level/Text"), "1");
    const auto dealt = Board();
    ASSERT_EQ(dealt.size(), 24u);
    for (const auto& [row, col, picture] : dealt) EXPECT_TRUE(picture.starts_with("img_fruit_")) << "gallery 1: " << picture;
    Json prefs = Ask({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["Theme"], 1);
    const Json started = Json::parse(prefs["USER_SAVE"].get<std::string>());
    EXPECT_TRUE(started["guide"].get<bool>());
    EXPECT_EQ(started["level"], 1);

    // The pause form: the music off, then home; the form is gone before the menu shows.
    EXPECT_EQ(Tap(level + "PauseBtn"), level + "PauseBtn");
    Tick(1);
    EXPECT_TRUE(Shows(pause + "Music/SwitchBtn/OnImage"));
    Tap(pause + "Music/SwitchBtn");
    EXPECT_TRUE(Shows(pause + "Music/SwitchBtn/OffImage")) << "the music switch shows off";
    EXPECT_FALSE(Shows(pause + "Music/SwitchBtn/OnImage"));
    EXPECT_EQ(Tap(pause + "HomeBtn"), pause + "HomeBtn");
    Tick(1);
    EXPECT_FALSE(Exists("UICanvas/PopUp/PauseUI"));
    EXPECT_TRUE(Shows(menu + "PlayBtn")) << "the menu is back";
    EXPECT_FALSE(Record()["musicSwitch"].get<bool>());

    // The gallery: "Sport" costs 600 and the player has 300. Each time the price is tapped
    // the shortage pop-up offers 50 gold for an advertisement; six of them pay for the set.
    EXPECT_EQ(Tap(menu + "GalleryBtn"), menu + "GalleryBtn");
    Tick(1);
    EXPECT_EQ(Text(gallery + "Header/Gold/Text"), "300");
    // Drags the list up until the fourth set shows.
    auto showSport = [&] {
        Ask({{"cmd", "drag"}, {"x", 540}, {"y", 500}, {"toX", 540}, {"toY", 1700}});
        EXPECT_EQ(Text(sport + "Title"), "Sport");
    };
    for (int watched = 1; watched <= 6; ++watched) {
        SCOPED_TRACE(watched);
        showSport();
        const Json price = Find(sport + "ButtonGroup/PayBtn/Value");
        EXPECT_EQ(price["text"], "600");
        EXPECT_EQ(price["color"], Json::array({1.0, 0.0, 0.0, 1.0})) << "too dear: red";
        EXPECT_EQ(Tap(sport + "ButtonGroup/PayBtn").rfind(sport + "ButtonGroup/PayBtn", 0), 0u);
        EXPECT_EQ(Text(shortage + "Panel/TitleText"), "GOLD SHORTAGE");
        EXPECT_EQ(Text(shortage + "Panel/AdBtn/Text"), "+50");
        EXPECT_EQ(Tap(shortage + "Panel/AdBtn"), shortage + "Panel/AdBtn");
        EXPECT_TRUE(Exists("AdOverlay")) << "the advertisement shows";
        Tick(10.1);
        CloseTheAdvertisement();
        EXPECT_EQ(Text("UICanvas/PopUp/GetGoldUI/Value"), "x50");
        EXPECT_FALSE(Exists(shortage)) << "paid out, the shortage pop-up closed";
        EXPECT_EQ(Record()["gold"], 300 + 50 * watched);
        EXPECT_EQ(Record()["galleryIds"], Json::array({1, 2, 3})) << "nothing bought yet";
        EXPECT_EQ(Tap("UICanvas/PopUp/GetGoldUI"), "UICanvas/PopUp/GetGoldUI");
        Tick(0.5);
        EXPECT_EQ(Text(gallery + "Header/Gold/Text"), std::to_string(300 + 50 * watched)) << "the gallery shows again, anew";
    }
    showSport();
    EXPECT_EQ(Find(sport + "ButtonGroup/PayBtn/Value")["color"], Json::array({1.0, 1.0, 1.0, 1.0})) << "affordable: white";
    Tap(sport + "ButtonGroup/PayBtn");
    EXPECT_FALSE(Exists(shortage));
    EXPECT_FALSE(Shows(sport + "ButtonGroup/PayBtn"));
    EXPECT_TRUE(Shows(sport + "Choose")) << "bought and selected";
    EXPECT_EQ(Text(gallery + "Header/Gold/Text"), "0") << "the label follows the purchase at once";
    const Json bought = Record();
    EXPECT_EQ(bought["gold"], 0);
    EXPECT_EQ(bought["galleryIds"], Json::array({1, 2, 3, 4}));
    EXPECT_EQ(bought["currentGalleryIds"], Json::array({1, 2, 3, 4}));
    Tap(gallery + "Header/CloseBtn");
    Tick(1);
    EXPECT_FALSE(Exists(gallery));
    EXPECT_EQ(Tap(menu + "GalleryBtn"), menu + "GalleryBtn");
    Tick(1);
    EXPECT_EQ(Text(gallery + "Header/Gold/Text"), "0") << "opened again, the label follows";
    Tap(gallery + "Header/CloseBtn");
    Tick(1);

    // Play now goes through the theme chooser, into the level in progress as it was left.
    EXPECT_EQ(Tap(menu + "PlayBtn"), menu + "PlayBtn");
    EXPECT_TRUE(Shows("Hall/ThemeChooser/Panel/Grid/Theme4")) << "the bought set is offered";
    EXPECT_EQ(Tap("Hall/ThemeChooser/Panel/Grid/Theme1"), "Hall/ThemeChooser/Panel/Grid/Theme1");
    Tick(5.5);
    if (Exists("AdOverlay")) CloseTheAdvertisement();
    EXPECT_EQ(Text(level + "TopArea/Level/Text"), "1");
    EXPECT_EQ(Board(), dealt) << "the board as it was";
    const Json resumed = Record();
    EXPECT_EQ(resumed["currentLevel"]["level"], 1);
    EXPECT_EQ(resumed["currentLevel"]["itemTypeList"], started["currentLevel"]["itemTypeList"]);
    EXPECT_FALSE(resumed["musicSwitch"].get<bool>());
}

// The tutorial counts as seen once it shows: a player who quits there with the back key
// finds the theme chooser behind Play in the next run.
TEST(FirstMinutesQuitTest, QuittingDuringTheTutorialGivesTheThemeChooserInTheNextRun) {
    AutomationRun run;
    std::filesystem::create_directories(run.folder / "data");
    std::ofstream(run.folder / "data" / "prefs.json") << R"({"GDPRConsent": 1})";
    const std::string play = R"({"cmd": "tap", "path": "UICanvas/Normal/MainUI/PlayBtn"})";
    // The start-up advertisement shows from about 2.5 seconds on and may be closed 2 seconds later.
    const std::string pastTheAdvertisement[] = {R"({"cmd": "tick", "seconds": 5})",
                                                R"({"cmd": "tap", "path": "AdOverlay/Close"})",
                                                R"({"cmd": "tick", "seconds": 0.5})"};
    std::vector<std::string> commands(std::begin(pastTheAdvertisement), std::end(pastTheAdvertisement));
    commands.insert(commands.end(), {play, R"({"cmd": "find", "path": "UICanvas/Normal/NoviceGuide/Title"})",
                                     R"({"cmd": "key", "key": "back"})", R"({"cmd": "tick"})"});
    auto answers = run.Run(commands, "--fps 20");
    ASSERT_EQ(answers.size(), 6u) << "nothing is read after the game quits";
    EXPECT_EQ(answers[4]["text"], "HOW TO PLAY");
    EXPECT_EQ(answers[5]["quitting"], true);
    EXPECT_EQ(run.exitCode, 0);

    commands.assign(std::begin(pastTheAdvertisement), std::end(pastTheAdvertisement));
    commands.insert(commands.end(), {play, R"({"cmd": "find", "path": "Hall/ThemeChooser/Panel/Grid/Theme1"})",
                                     R"({"cmd": "find", "path": "UICanvas/Normal/NoviceGuide"})"});
    answers = run.Run(commands, "--fps 20");
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[3]["hit"], "UICanvas/Normal/MainUI/PlayBtn");
    EXPECT_EQ(answers[4]["activeInHierarchy"], true) << "the chooser this time";
    EXPECT_EQ(answers[5]["exists"], false);
}

// With the packaged settings and frame rate: the service starts a second after the consent is
// answered, and the loading screen waits for the app-open advertisement it then loads.
TEST(StartUpAdvertisementTest, AFirstStartAnsweredOnSightAndAReturningStartShowTheAppOpenAdAndTheInstallIsSentOnce) {
    TempFolder folder;
    auto start = [&](bool first) {
        GameProcess game(QUORVANE_EXECUTABLE, {"--data-dir", (folder / "data").string()}, folder / "log.txt");
        auto shows = [&](const std::string& path) {
            return game.Ask({{"cmd", "find"}, {"path", path}}).value("activeInHierarchy", false);
        };
        // Waits in steps of a tenth of a second; false after `seconds`.
        auto waitFor = [&](const std::string& path, double seconds) {
            for (double waited = 0.0; waited < seconds; waited += 0.1) {
                if (shows(path)) return true;
                game.Ask({{"cmd", "tick"}, {"seconds", 0.1}});
            }
            return false;
        };
        if (first) {
            ASSERT_TRUE(waitFor("ConsentDialog/Panel/Agree", 3));
            EXPECT_EQ(game.Ask({{"cmd", "tap"}, {"path", "ConsentDialog/Panel/Agree"}})["hit"], "ConsentDialog/Panel/Agree");
        }
        ASSERT_TRUE(waitFor("AdOverlay", 8)) << FileBytes(folder / "log.txt");
        const std::string lines = game.Ask({{"cmd", "log"}})["lines"].dump();
        EXPECT_NE(lines.find("App open ad opened."), std::string::npos) << "the start-up advertisement shows";
        EXPECT_EQ(lines.find("Requesting Banner ad."), std::string::npos) << "not the banner in its place";
        ASSERT_TRUE(waitFor("AdOverlay/Close", 5));
        game.Ask({{"cmd", "tap"}, {"path", "AdOverlay/Close"}});
        ASSERT_TRUE(waitFor("UICanvas/Normal/MainUI/PlayBtn", 3));
    };
    auto installs = [&] {
        const std::string records = FileBytes(folder / "data" / "app_analytics.jsonl");
        int count = 0;
        for (size_t at = records.find("App_First_Install"); at != std::string::npos; at = records.find("App_First_Install", at + 1)) {
            ++count;
        }
        return count;
    };
    start(true);
    EXPECT_EQ(installs(), 1) << "sent at the first close";
    start(false);
    EXPECT_EQ(installs(), 1) << "once per installation";
}

}  // namespace
