// The executable driven as a tool drives it: `quorvane --headless --automation` over a test
// template or the game itself, commands on standard input, one answer a line on standard output.
#include "platform/resources/TextureDecoder.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class AutomationTest : public ::testing::Test {
protected:
    // Runs the executable over the counter template with `commands` as its input; the
    // answers, one per line.
    std::vector<Json> Run(const std::vector<std::string>& commands, const std::string& flags = "") {
        std::ofstream input(folder / "commands.jsonl");
        for (const std::string& command : commands) input << command << '\n';
        input.close();
        const std::string line = fmt::format("'{}' --headless --automation --data-dir '{}' {} {} < '{}' > '{}' 2> '{}'",
                                     QUORVANE_EXECUTABLE, (folder / "data").string(), scene, flags,
                                     (folder / "commands.jsonl").string(), (folder / "answers.jsonl").string(),
                                     (folder / "log.txt").string());
        exitCode = std::system(line.c_str());
        std::vector<Json> answers;
        std::istringstream lines(ReadFile(folder / "answers.jsonl"));
        for (std::string answer; std::getline(lines, answer);) answers.push_back(Json::parse(answer, nullptr, false));
        return answers;
    }
    TempFolder folder;
    int exitCode = -1;
    // The counter template; empty runs the game's own scenes.
    std::string scene = "--scene-template '" + std::string(QUORVANE_FIXTURES) + "/automation/Counter.prefab.json'";
};

TEST_F(AutomationTest, TapsThroughTheEventSystemAndReadsTheStateBack) {
    // A count kept from an earlier run.
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "prefs.json") << R"({"Taps": 4})";
    const std::string shot = (folder / "shot.png").string();
    const auto answers = Run({
        R"({"cmd": "tick", "id": 1})",
        R"({"cmd": "find", "path": "Canvas/Panel/Count"})",
        R"({"cmd": "tap", "path": "Canvas/Panel/Add"})",
        R"({"cmd": "find", "path": "Canvas/Panel/Count"})",
        R"({"cmd": "tap", "path": "Canvas/Panel/Covered"})",
        R"({"cmd": "find", "path": "Canvas/Panel/Count"})",
        R"({"cmd": "prefs"})",
        R"({"cmd": "log", "after": 0})",
        R"({"cmd": "tree"})",
        R"({"cmd": "screenshot", "file": ")" + shot + R"("})",
        R"({"cmd": "find", "path": "Canvas/Panel/Add"})",
        R"({"cmd": "quit"})",
        R"({"cmd": "tick"})",
    });
    ASSERT_EQ(answers.size(), 12u) << "nothing is read after quit";
    for (const Json& answer : answers) EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    EXPECT_EQ(answers[0]["id"], 1);
    EXPECT_EQ(answers[0]["frame"], 1);
    EXPECT_EQ(answers[1]["text"], "4") << "the count carried over from the stored preferences";

    EXPECT_EQ(answers[2]["hit"], "Canvas/Panel/Add");
    EXPECT_EQ(answers[3]["text"], "5");
    EXPECT_EQ(answers[4]["hit"], "Canvas/Panel/Cover") << "a finger there touches the cover";
    EXPECT_EQ(answers[5]["text"], "5") << "the covered button was not clicked";

    EXPECT_EQ(answers[6]["prefs"], Json({{"Taps", 5}}));
    bool logged = false;
    for (const Json& line : answers[7]["lines"]) logged = logged || line["message"] == "ClickCounter Canvas: 5";
    EXPECT_TRUE(logged) << answers[7].dump();
    EXPECT_NE(answers[8]["tree"].dump().find(R"("name":"Count","text":"5")"), std::string::npos) << answers[8].dump();

    // The button's on-screen rectangle (1080 x 1920 pixels, y up) and its colour in the shot.
    const Json rect = answers[10]["rect"];
    EXPECT_FLOAT_EQ(rect["x"].get<float>(), 540.0f - 300.0f);
    EXPECT_FLOAT_EQ(rect["y"].get<float>(), 960.0f - 100.0f - 70.0f);
    EXPECT_FLOAT_EQ(rect["width"].get<float>(), 300.0f);
    auto picture = TextureDecoder::Decode(ReadFile(shot), "shot");
    ASSERT_NE(picture, nullptr);
    const std::uint8_t* pixel = &picture->pixels[(static_cast<size_t>(960 - 100 - 50) * picture->width + 540 - 260) * 4];
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{0x33, 0xAA, 0x55}));

    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(ReadFile(folder / "data" / "prefs.json").find("\"Taps\": 5"), std::string::npos)
        << "the orderly quit flushed the preference store";
}

TEST_F(AutomationTest, AnswersEveryBadCommandWithAnErrorAndGoesOn) {
    const auto answers = Run({
        R"({not json)",
        R"(["tick"])",
        R"({"cmd": "fly"})",
        R"({"cmd": "tick", "frames": 0})",
        R"({"cmd": "tick", "seconds": "soon"})",
        R"({"cmd": "tap", "path": "Canvas/Nowhere"})",
        R"({"cmd": "tap"})",
        R"({"cmd": "key", "key": "home"})",
        R"({"cmd": "find"})",
        R"({"cmd": "find", "path": "Canvas/Nowhere"})",
        R"({"cmd": "tick", "seconds": 0.5})",
        R"({"cmd": "key", "key": "back"})",
    }, "--fps 30");
    ASSERT_EQ(answers.size(), 12u);
    const char* errors[] = {
        "not a JSON object: {not json",
        "not a JSON object: [\"tick\"]",
        "unknown command 'fly'",
        "\"frames\" must be a whole number from 1 to 1000000",
        "\"seconds\" must be a positive number",
        "no node at 'Canvas/Nowhere'",
        "give \"path\", or \"x\" and \"y\" in screen pixels",
        "unknown key 'home'; the keys are: back",
        "\"path\" must be a non-empty text",
    };
    for (size_t i = 0; i < std::size(errors); ++i) {
        EXPECT_EQ(answers[i]["ok"], false) << i;
        EXPECT_EQ(answers[i]["error"], errors[i]) << i;
    }
    EXPECT_EQ(answers[9], Json({{"ok", true}, {"exists", false}}));
    EXPECT_EQ(answers[10]["frames"], 15) << "half a second at 30 frames a second";
    EXPECT_EQ(answers[11]["ok"], true);
    EXPECT_EQ(exitCode, 0) << "the end of the input ends the run";
}

TEST_F(AutomationTest, AFreshGameTicksThroughTheLoadingScreenToTheMainMenuAndPlays) {
    scene.clear();
    const auto answers = Run({
        R"({"cmd": "find", "path": "Loading/Percent"})",
        R"({"cmd": "tick", "seconds": 1})",
        R"({"cmd": "find", "path": "Loading/Percent"})",
        // A first run asks for consent over the loading screen.
        R"({"cmd": "tap", "path": "ConsentDialog/Panel/Agree"})",
        R"({"cmd": "tick", "seconds": 3})",
        R"({"cmd": "find", "path": "UICanvas/Normal/MainUI/Gold/Text"})",
        R"({"cmd": "tap", "path": "UICanvas/Normal/MainUI/PlayBtn"})",
        R"({"cmd": "log", "after": 0})",
        R"({"cmd": "quit"})",
    }, "--fps 20");  // every frame is drawn: few frames keep the run short
    ASSERT_EQ(answers.size(), 9u);
    EXPECT_EQ(answers[0]["text"], "%") << "the loading screen comes first, its bar empty";
    EXPECT_EQ(answers[2]["exists"], true) << "still loading after a second";
    EXPECT_EQ(answers[3]["hit"], "ConsentDialog/Panel/Agree");
    EXPECT_EQ(answers[5]["text"], "300") << "a new player's gold on the main menu";
    EXPECT_EQ(answers[6]["hit"], "UICanvas/Normal/MainUI/PlayBtn");
    bool tutorialAsked = false;
    for (const Json& line : answers[7]["lines"]) {
        tutorialAsked = tutorialAsked || line["message"] == "NoviceGuideUI is not in the game yet";
    }
    EXPECT_TRUE(tutorialAsked) << "a first Play goes to the tutorial";
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "prefs.json")) << "the new record was stored";
    EXPECT_EQ(exitCode, 0);
}

TEST_F(AutomationTest, TheArtPreviewIsBehindItsFlag) {
    scene.clear();
    const auto answers = Run({R"({"cmd": "find", "path": "Canvas/Sheet"})", R"({"cmd": "find", "path": "Loading"})"},
                             "--preview-art");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["exists"], true) << "the art sheet";
    EXPECT_EQ(answers[1]["exists"], false) << "no loading screen";
}

}  // namespace
