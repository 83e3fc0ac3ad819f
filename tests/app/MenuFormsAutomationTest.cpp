// The main menu's pop-ups driven as a tool drives them (`--open-form`): a switch and a page
// of the settings, and in the gallery an advertisement unlock that shows the advertisement
// and the short hint that keeps the last three sets selected, all through taps on the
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

// (A purchase with gold is part of a new player's first minutes, FirstMinutesAutomationTest.)
TEST_F(MenuFormsAutomationTest, GalleryUnlocksAnAdvertisementSetAtOnceAndShowsTheAdvertisement) {
    Returning();
    // The fifth set, "Vehicles", unlocked by a rewarded advertisement, lies below the
    // list's visible area: a tap on it is refused, as no finger can reach it there, until a
    // finger drags the list up. Then the set is owned and selected at once.
    const std::string vehicles = "GalleryUI/Scroll/Content/GalleryItem5";
    const auto refused = run.Run({R"({"cmd": "tick", "seconds": 1})", Tap(vehicles + "/ButtonGroup/AdBtn"),
                                  R"({"cmd": "tap", "x": 540, "y": -10})", R"({"cmd": "tap", "x": 1080, "y": 900})",
                                  R"({"cmd": "drag", "x": 540, "y": 500, "toX": 540, "toY": 1920})"},
                                 "--fps 10 --open-form GalleryUI");
    ASSERT_EQ(refused.size(), 5u);
    EXPECT_EQ(refused[1]["error"], "the node at 'UICanvas/PopUp/" + vehicles +
                                       "/ButtonGroup/AdBtn' is outside the visible area of the scroll view "
                                       "'UICanvas/PopUp/GalleryUI/Scroll'; drag it into view first");
    EXPECT_EQ(refused[2]["error"], "the point (540, -10) is off the screen of 1080 x 1920 pixels");
    EXPECT_EQ(refused[3]["error"], "the point (1080, 900) is off the screen of 1080 x 1920 pixels");
    EXPECT_EQ(refused[4]["error"], "the point (540, 1920) is off the screen of 1080 x 1920 pixels");
    EXPECT_EQ(Record().value("galleryIds", Json::array({1, 2, 3})), Json::array({1, 2, 3})) << "nothing unlocked";

    const auto answers = Open("GalleryUI", {R"({"cmd": "drag", "x": 540, "y": 500, "toX": 540, "toY": 1700})",
                                            Find(vehicles + "/Title"), R"({"cmd": "tick", "seconds": 3})",
                                            Tap(vehicles + "/ButtonGroup/AdBtn"), R"({"cmd": "find", "path": "AdOverlay"})",
                                            Find(vehicles + "/Choose")});
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_EQ(answers[1]["hit"], "UICanvas/PopUp/GalleryUI/Scroll/Content/GalleryItem3") << "the finger started on the list";
    EXPECT_EQ(answers[1]["frames"], 12) << "a press, ten moves and a release, a frame each";
    EXPECT_EQ(answers[2]["text"], "Vehicles");
    EXPECT_EQ(answers[5]["exists"], true);
    EXPECT_EQ(answers[6]["activeSelf"], true);
    EXPECT_EQ(Record()["galleryIds"], Json::array({1, 2, 3, 5}));
}

TEST_F(MenuFormsAutomationTest, DeselectingOneOfTheLastThreeSetsShowsTheShortHintForTwoSeconds) {
    Returning();
    const std::string fruit = "GalleryUI/Scroll/Content/GalleryItem1";
    const auto answers = Open("GalleryUI", {Tap(fruit + "/Title"), R"({"cmd": "find", "path": "UICanvas/Front/HintUI/Content"})",
                                            Find(fruit + "/Choose"), R"({"cmd": "tick", "seconds": 1.5})",
                                            R"({"cmd": "find", "path": "UICanvas/Front/HintUI"})",
                                            R"({"cmd": "tick", "seconds": 0.6})",
                                            R"({"cmd": "find", "path": "UICanvas/Front/HintUI"})"});
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(answers[1]["hit"], "UICanvas/PopUp/" + fruit);
    EXPECT_EQ(answers[2]["text"], "At least 3 atlases need to be selected");
    EXPECT_EQ(answers[3]["activeSelf"], true) << "still selected";
    EXPECT_EQ(answers[5]["exists"], true);
    EXPECT_EQ(answers[7]["exists"], false) << "the hint closes itself after two seconds";
    EXPECT_EQ(Record()["currentGalleryIds"], Json::array({1, 2, 3}));
}

TEST_F(MenuFormsAutomationTest, AnUnknownFormIsRefusedWithTheNamesOfTheKnownOnes) {
    EXPECT_TRUE(run.Run({R"({"cmd": "tick"})"}, "--open-form MainUI").empty());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(FileBytes(run.folder / "log.txt")
                  .find("--open-form: there is no form 'MainUI'; the forms are GalleryUI, IntroductionUI, SettingUI"),
              std::string::npos);
}

}  // namespace
