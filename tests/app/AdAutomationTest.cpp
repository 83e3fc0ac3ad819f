// The advertising path driven from outside, as a player meets it: the consent dialog is
// agreed to, a rewarded ad asked for through the facade shows its overlay above the scene,
// pays once it has run its full length, and closes; offline, nothing shows and nothing is
// paid. The executable runs over the ad probe template of the tests.
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Each test gets a temporary folder of its own, so consent and preferences do not carry over. A
// session is written out in full before the executable starts and read back after it ends, which
// is why the tests find their answers by position.
class AdAutomationTest : public ::testing::Test {
protected:
    // One session over the template; the answers in order.
    std::vector<Json> Session(const std::vector<std::string>& commands, const std::string& flags = "") {
        const auto input = folder.path() / "commands.jsonl";
        const auto output = folder.path() / "answers.jsonl";
        // The stream is a temporary that closes at the end of this statement, so the commands are
        // on disk before the executable opens them.
        std::ofstream(input) << [&] {
            std::string lines;
            for (const std::string& command : commands) lines += command + '\n';
            return lines;
        }();
        // The paths are quoted for the shell, but the flags are not, so one string can hold
        // several, as "--lang ru" does. Standard error goes to its own file to keep log lines out
        // of the answers.
        const std::string line = fmt::format("'{}' --headless --automation --fps 20 {} --data-dir '{}' --scene-template '{}/automation/AdProbe.prefab.json' < '{}' > '{}' 2> '{}'",
                                             QUORVANE_EXECUTABLE, flags, (folder.path() / "data").string(), QUORVANE_FIXTURES,
                                             input.string(), output.string(), (folder.path() / "log.txt").string());
        // A fatal assertion needs a function that returns nothing, so the checks in here record a
        // failure and let the session go on.
        EXPECT_EQ(std::system(line.c_str()), 0);
        std::vector<Json> answers;
        std::ifstream file(output);
        for (std::string answer; std::getline(file, answer);) answers.push_back(Json::parse(answer, nullptr, false));
        // Each command of a session must succeed. A test that expects a refusal has to start the
        // executable itself.
        for (const Json& answer : answers) EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
        return answers;
    }

    // Agrees to the consent dialog and waits for the service and its first loads.
    static std::vector<std::string> AgreedAndLoaded() {
        // These three commands take answers 0 to 2, so the first command a test adds is answered
        // at index 3.
        return {R"({"cmd": "tick", "seconds": 1})", R"({"cmd": "tap", "path": "ConsentDialog/Panel/Agree"})",
                R"({"cmd": "tick", "seconds": 3})"};
    }

    TempFolder folder;
};

TEST_F(AdAutomationTest, ARewardedAdCoversTheSceneAndPaysWhenClosedAfterItsFullLength) {
    std::vector<std::string> commands = AgreedAndLoaded();
    // The second tap on Watch aims at the button while the overlay covers it. The two waits of 5
    // seconds split the advertisement's length, so the reward can be read both halfway and at the
    // end.
    commands.insert(commands.end(), {
        R"({"cmd": "tap", "path": "Canvas/Panel/Watch"})",
        R"({"cmd": "find", "path": "AdOverlay/Close"})",
        R"({"cmd": "tap", "path": "Canvas/Panel/Watch"})",
        R"({"cmd": "tick", "seconds": 5})",
        R"({"cmd": "find", "path": "Canvas/Panel/Rewards"})",
        R"({"cmd": "tick", "seconds": 5})",
        R"({"cmd": "find", "path": "AdOverlay/Panel/Countdown"})",
        R"({"cmd": "tap", "path": "AdOverlay/Close"})",
        R"({"cmd": "find", "path": "AdOverlay"})",
        R"({"cmd": "find", "path": "Canvas/Panel/Rewards"})",
        R"({"cmd": "prefs"})",
        R"({"cmd": "quit"})",
    });
    const std::vector<Json> answers = Session(commands);
    // Stops the test here if an answer is missing, since the indices below would then be wrong or
    // out of range.
    ASSERT_EQ(answers.size(), commands.size());
    EXPECT_EQ(answers[1]["hit"], "ConsentDialog/Panel/Agree");
    EXPECT_EQ(answers[3]["hit"], "Canvas/Panel/Watch");
    EXPECT_EQ(answers[4]["exists"], true) << "the overlay is on the screen";
    // A hidden node still counts as existing, so only this value tells that the close button
    // cannot be used yet.
    EXPECT_EQ(answers[4]["activeInHierarchy"], false) << "closing is not allowed yet";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(answers[5]["hit"].get<std::string>().rfind("AdOverlay/", 0), 0u)
        << "a tap meant for the scene lands on the overlay: " << answers[5]["hit"];
    EXPECT_EQ(answers[7]["text"], "0") << "halfway through, nothing is paid";
    EXPECT_EQ(answers[9]["text"], "Reward earned");
    EXPECT_EQ(answers[10]["hit"], "AdOverlay/Close");
    EXPECT_EQ(answers[11]["exists"], false);
    // Watch was tapped twice, yet the count is 1: the tap that landed on the overlay asked for no
    // second advertisement.
    EXPECT_EQ(answers[12]["text"], "1") << "paid once, through the facade's completion";
    EXPECT_EQ(answers[13]["prefs"]["GDPRConsent"], 1);
}

TEST_F(AdAutomationTest, TheOverlaySpeaksThePlayersLanguage) {
    std::vector<std::string> commands = AgreedAndLoaded();
    commands.insert(commands.end(), {
        R"({"cmd": "tap", "path": "Canvas/Panel/Watch"})",
        R"({"cmd": "tick", "seconds": 1})",
        R"({"cmd": "find", "path": "AdOverlay/Panel/Kind"})",
        R"({"cmd": "find", "path": "AdOverlay/Panel/Card/Tip"})",
        R"({"cmd": "find", "path": "AdOverlay/Panel/Countdown"})",
        R"({"cmd": "tick", "seconds": 10})",
        R"({"cmd": "find", "path": "AdOverlay/Panel/Countdown"})",
        R"({"cmd": "quit"})",
    });
    // The commands are tied to node paths, which stay the same in any language; only the texts
    // read back differ.
    const std::vector<Json> answers = Session(commands, "--lang ru");
    ASSERT_EQ(answers.size(), commands.size());
    EXPECT_EQ(answers[5]["text"], "Видео с наградой: досмотрите до конца, чтобы получить награду");
    EXPECT_EQ(answers[6]["text"], "Две одинаковые плитки соединяются, если их связывает линия максимум с двумя изгибами через пустые клетки.");
    // The number depends on the frame at which it is read, so it is left open. The whole text must
    // match the pattern, not just a part of it.
    EXPECT_TRUE(std::regex_match(answers[7]["text"].get<std::string>(), std::regex("До награды [0-9]+ с")))
        << "the seconds left, in Russian: " << answers[7]["text"];
    // By now 11 seconds have gone by since the tap, past the advertisement's 10, so the countdown
    // has given way to this text.
    EXPECT_EQ(answers[9]["text"], "Награда получена");
}

TEST_F(AdAutomationTest, OfflineNoOverlayShowsAndNothingIsPaid) {
    std::vector<std::string> commands = AgreedAndLoaded();
    // The network goes only after the service has started and loaded, so this covers a loss of
    // connection in mid-session. The 11 seconds would be enough for a whole advertisement to pay.
    commands.insert(commands.end(), {
        R"({"cmd": "network", "reachable": false})",
        R"({"cmd": "tap", "path": "Canvas/Panel/Watch"})",
        R"({"cmd": "tick", "seconds": 11})",
        R"({"cmd": "find", "path": "AdOverlay"})",
        R"({"cmd": "find", "path": "Canvas/Panel/Rewards"})",
        R"({"cmd": "network", "reachable": true})",
        R"({"cmd": "quit"})",
    });
    const std::vector<Json> answers = Session(commands);
    ASSERT_EQ(answers.size(), commands.size());
    EXPECT_EQ(answers[3]["reachable"], false);
    // The tap did reach the button, so the missing overlay below is the facade's doing and not a
    // missed tap.
    EXPECT_EQ(answers[4]["hit"], "Canvas/Panel/Watch");
    EXPECT_EQ(answers[6]["exists"], false);
    EXPECT_EQ(answers[7]["text"], "0");
    EXPECT_EQ(answers[8]["reachable"], true);
}

TEST_F(AdAutomationTest, TheNetworkCommandNeedsAYesOrNo) {
    // The text "no" stands in for a boolean, which must be refused and not converted.
    const std::vector<std::string> commands = {R"({"cmd": "network", "reachable": "no"})"};
    std::ofstream(folder.path() / "commands.jsonl") << commands[0] << '\n';
    const std::string line = fmt::format("'{}' --headless --automation --data-dir '{}' < '{}' > '{}' 2> /dev/null", QUORVANE_EXECUTABLE,
                                         (folder.path() / "data").string(), (folder.path() / "commands.jsonl").string(),
                                         (folder.path() / "answers.jsonl").string());
    // A refused command is no failure of the run: the executable still ends with code 0 when its
    // input ends.
    ASSERT_EQ(std::system(line.c_str()), 0);
    std::ifstream file(folder.path() / "answers.jsonl");
    std::string answer;
    std::getline(file, answer);
    const Json parsed = Json::parse(answer, nullptr, false);
    EXPECT_EQ(parsed["ok"], false);
    EXPECT_EQ(parsed["error"], "\"reachable\" must be true or false");
}

}  // namespace
