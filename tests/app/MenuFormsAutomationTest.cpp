// The main menu's pop-ups driven as a tool drives them (`--open-form`): a switch and a page
// of the settings, and a purchase in the gallery whose gold label changes only in the next
// run and an advertisement unlock that shows the advertisement, all through taps on the
// screen and read back from the screen and the stored record.
#include "support/AutomationRun.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

class MenuFormsAutomationTest : public ::testing::Test {
protected:
    std::vector<Json> Open(const std::string& form, const std::vector<std::string>& commands) {
        // A second of game time at 10 frames a second lets the entrance end; fewer frames drawn
        // keep the run short.
        std::vector<std::string> all = {R"({"cmd": "tick", "seconds": 1})"};
        all.insert(all.end(), commands.begin(), commands.end());
        const std::vector<Json> answers = run.Run(all, "--fps 10 --open-form " + form);
        EXPECT_EQ(run.exitCode, 0) << FileBytes(run.folder / "log.txt");
        for (const Json& answer : answers) EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
        return answers;
    }
    static std::string Find(const std::string& path) { return R"({"cmd": "find", "path": "UICanvas/PopUp/)" + path + R"("})"; }
    static std::string Tap(const std::string& path) { return R"({"cmd": "tap", "path": "UICanvas/PopUp/)" + path + R"("})"; }
    // The stored player record, parsed.
    Json Record() {
        const Json prefs = Json::parse(FileBytes(run.folder / "data" / "prefs.json"), nullptr, false);
        return Json::parse(prefs.value("USER_SAVE", "{}"), nullptr, false);
    }

    // A player who agreed to the consent form in an earlier run, so no consent dialog covers
    // the form; `record` is the stored player record's text, when given.
    void Returning(const std::string& record = "") {
        Json prefs = {{"GDPRConsent", 1}};
        if (!record.empty()) prefs["USER_SAVE"] = record;
        std::filesystem::create_directories(run.folder / "data");
        std::ofstream(run.folder / "data" / "prefs.json") << prefs.dump();
    }

    AutomationRun run;
};

TEST_F(MenuFormsAutomationTest, SettingsSwitchMusicOffForTheNextRunAndOpenThePrivacyPage) {
    Returning();
    auto answers = Open("SettingUI", {
        Find("SettingUI/Panel/Music/SwitchBtn/OnImage"),
        Tap("SettingUI/Panel/Music/SwitchBtn"),
        Find("SettingUI/Panel/Music/SwitchBtn/OffImage"),
        Tap("SettingUI/Panel/PrivacyBtn"),
        R"({"cmd": "log"})",
    });
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[1]["activeSelf"], true);
    EXPECT_EQ(answers[2]["hit"], "UICanvas/PopUp/SettingUI/Panel/Music/SwitchBtn/OnImage");
    EXPECT_EQ(answers[3]["activeSelf"], true);
    const std::string lines = answers[5]["lines"].dump();
    EXPECT_NE(lines.find(R"(\"name\":\"clickswitch\")"), std::string::npos) << lines;
    EXPECT_NE(lines.find("OpenURL: https://quorvane.example/privacy"), std::string::npos) << lines;
    EXPECT_EQ(Record()["musicSwitch"], false);

    answers = Open("SettingUI", {Find("SettingUI/Panel/Music/SwitchBtn/OffImage"),
                                 Find("SettingUI/Panel/Sound/SwitchBtn/OnImage")});
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[1]["activeSelf"], true);
    EXPECT_EQ(answers[2]["activeSelf"], true);
}

TEST_F(MenuFormsAutomationTest, GalleryBuysASetUnlocksAnAdvertisementSetAndItsGoldLabelFollowsInTheNextOpening) {
    Returning(R"({"gold": 600})");
    const std::string sport = "GalleryUI/Scroll/Content/GalleryItem4";
    // The list is dragged up until the fourth set, the 600-gold "Sport", shows.
    const std::vector<std::string> showSport = {R"({"cmd": "press", "x": 540, "y": 500})",
                                                R"({"cmd": "release", "x": 540, "y": 1700})"};
    std::vector<std::string> commands = {Find("GalleryUI/Header/Gold/Text")};
    commands.insert(commands.end(), showSport.begin(), showSport.end());
    commands.insert(commands.end(), {Find(sport + "/Title"), Find(sport + "/ButtonGroup/PayBtn/Value"),
                                     Tap(sport + "/ButtonGroup/PayBtn"), Find(sport + "/ButtonGroup/PayBtn"),
                                     Find(sport + "/Choose"), Find("GalleryUI/Header/Gold/Text")});
    auto answers = Open("GalleryUI", commands);
    ASSERT_EQ(answers.size(), 10u);
    EXPECT_EQ(answers[1]["text"], "600");
    EXPECT_EQ(answers[4]["text"], "Sport");
    EXPECT_EQ(answers[5]["text"], "600");
    EXPECT_EQ(answers[5]["color"], Json::array({1.0, 1.0, 1.0, 1.0})) << "affordable: white";
    EXPECT_EQ(answers[6]["hit"].get<std::string>().rfind("UICanvas/PopUp/" + sport + "/ButtonGroup/PayBtn", 0), 0u)
        << answers[6].dump();
    EXPECT_EQ(answers[7]["activeSelf"], false);
    EXPECT_EQ(answers[8]["activeSelf"], true);
    EXPECT_EQ(answers[9]["text"], "600") << "the label keeps the amount of the opening";
    EXPECT_EQ(Record()["gold"], 0);
    EXPECT_EQ(Record()["currentGalleryIds"], Json::array({1, 2, 3, 4}));

    // Next to it, "Vehicles" is unlocked by a rewarded advertisement, which shows; the set is
    // owned at once.
    const std::string vehicles = "GalleryUI/Scroll/Content/GalleryItem5";
    commands = {Find("GalleryUI/Header/Gold/Text")};
    commands.insert(commands.end(), showSport.begin(), showSport.end());
    commands.insert(commands.end(), {Find(sport + "/Choose"), R"({"cmd": "tick", "seconds": 3})",
                                     Tap(vehicles + "/ButtonGroup/AdBtn"), R"({"cmd": "find", "path": "AdOverlay"})",
                                     Find(vehicles + "/Choose")});
    answers = Open("GalleryUI", commands);
    ASSERT_EQ(answers.size(), 9u);
    EXPECT_EQ(answers[1]["text"], "0");
    EXPECT_EQ(answers[4]["activeSelf"], true);
    EXPECT_EQ(answers[7]["exists"], true);
    EXPECT_EQ(answers[8]["activeSelf"], true);
    EXPECT_EQ(Record()["galleryIds"], Json::array({1, 2, 3, 4, 5}));
}

TEST_F(MenuFormsAutomationTest, AnUnknownFormIsRefusedWithTheNamesOfTheKnownOnes) {
    EXPECT_TRUE(run.Run({R"({"cmd": "tick"})"}, "--open-form MainUI").empty());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(FileBytes(run.folder / "log.txt")
                  .find("--open-form: there is no form 'MainUI'; the forms are GalleryUI, IntroductionUI, SettingUI"),
              std::string::npos);
}

}  // namespace
