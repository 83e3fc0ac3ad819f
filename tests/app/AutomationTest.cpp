// The executable driven as a tool drives it: `quorvane --headless --automation` over a test
// template or the game itself, commands on standard input, one answer a line on standard output.
#include "app/GameProcess.h"
#include "app/ShownBoard.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/TextureDecoder.h"
#include "support/AutomationRun.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Holds what a test shares with the executable it starts. Run uses a small test template and
// RunGame the real game, and both can be called several times in one test. The folder stays the
// same between runs, so a test can lay out a data folder beforehand and inspect it afterwards.
class AutomationTest : public ::testing::Test {
protected:
    // Runs the executable over the test template `scene` with `commands` as its input; the
    // answers, one per line.
    std::vector<Json> Run(const std::vector<std::string>& commands, const std::string& flags = "") {
        // The template is looked up by the fixture's `scene`, so a test that wants another one
        // must set it before this call.
        return RunGame(commands, fmt::format("--scene-template '{}' {}",
                                             std::string(QUORVANE_FIXTURES) + "/automation/" + scene + ".prefab.json", flags));
    }
    // The same, with the game started as `flags` ask.
    std::vector<Json> RunGame(const std::vector<std::string>& commands, const std::string& flags) {
        std::vector<Json> answers = run.Run(commands, flags);
        exitCode = run.exitCode;
        return answers;
    }
    AutomationRun run;
    // Refers to the folder inside `run`, so `run` has to be declared first and built before it.
    const TempFolder& folder = run.folder;
    std::string scene = "Counter";
    // Starts at a value no normal exit gives, so a test that never ran the executable cannot pass
    // a check for 0.
    int exitCode = -1;
};

TEST_F(AutomationTest, TapsThroughTheEventSystemAndReadsTheStateBack) {
    // A count kept from an earlier run.
    std::filesystem::create_directories(folder / "data");
    // The stream closes with this statement, so the file is complete before the executable loads
    // it.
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
    // Thirteen commands go in and twelve answers come out: the tick after quit gets none.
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
    // The log also holds lines from the start of the run, so the message is looked for among them
    // all and not at a fixed place.
    bool logged = false;
    for (const Json& line : answers[7]["lines"]) logged = logged || line["message"] == "ClickCounter Canvas: 5";
    EXPECT_TRUE(logged) << answers[7].dump();
    // The dump sorts the keys and has no spaces, so name and text stand side by side and can be
    // found as one piece of text.
    EXPECT_NE(answers[8]["tree"].dump().find(R"("name":"Count","text":"5")"), std::string::npos) << answers[8].dump();

    // The button's on-screen rectangle (1080 x 1920 pixels, y up) and its colour in the shot.
    const Json rect = answers[10]["rect"];
    // Half the screen width less 300 puts the left edge at 240; 960 - 100 - 70 puts the bottom
    // edge at 790.
    EXPECT_FLOAT_EQ(rect["x"].get<float>(), 540.0f - 300.0f);
    EXPECT_FLOAT_EQ(rect["y"].get<float>(), 960.0f - 100.0f - 70.0f);
    EXPECT_FLOAT_EQ(rect["width"].get<float>(), 300.0f);
    auto picture = TextureDecoder::Decode(FileBytes(shot), "shot");
    ASSERT_NE(picture, nullptr);
    // Row 810 and column 280 lie 20 pixels above and 40 to the right of the button's lower left
    // corner. The decoded rows count upwards like the rectangle, so no flip is needed.
    const std::uint8_t* pixel = &picture->pixels[(static_cast<size_t>(960 - 100 - 50) * picture->width + 540 - 260) * 4];
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{0x33, 0xAA, 0x55}));

    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(FileBytes(folder / "data" / "prefs.json").find("\"Taps\": 5"), std::string::npos)
        << "the orderly quit flushed the preference store";
}

// A store keeping a number beyond any double (set aside at load) still answers "prefs"; a
// screenshot into the data folder is refused and the store stays as it was.
TEST_F(AutomationTest, PrefsAnswersWhatTheStoreHoldsAndAScreenshotNeverReplacesIt) {
    std::filesystem::create_directories(folder / "data");
    // 1e400 is too large for a double and a boolean is not a kind the store keeps, so each stands
    // for a value that is valid JSON yet cannot be used.
    std::ofstream(folder / "data" / "prefs.json") << R"({"Taps": 2, "huge": 1e400, "flag": true})";
    const auto answers = Run({
        R"({"cmd": "prefs"})",
        R"({"cmd": "prefs", "set": {"Taps": 3}})",
        R"({"cmd": "screenshot", "file": ")" + (folder / "data" / "prefs.json").string() + R"("})",
    });
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["prefs"], Json({{"Taps", 2}})) << answers[0].dump();
    // Values set aside come back as the text they had in the file, so nothing is lost by
    // converting them.
    EXPECT_EQ(answers[0]["setAside"], Json({{"huge", "1e400"}, {"flag", "true"}}));
    // Setting a value answers with the whole store as it is afterwards.
    EXPECT_EQ(answers[1]["prefs"], Json({{"Taps", 3}})) << answers[1].dump();
    EXPECT_EQ(answers[1]["saved"], true);
    EXPECT_EQ(answers[2]["ok"], false);
    // The store has been saved since it was loaded, so this also shows that a value set aside is
    // written back and not dropped.
    EXPECT_NE(FileBytes(folder / "data" / "prefs.json").find("\"huge\": 1e400"), std::string::npos);
}

// Write marks asked for on standard output would be mixed into the answers.
TEST_F(AutomationTest, WriteMarksAreNeverWrittenToTheStandardStreams) {
    ::setenv("QUORVANE_WRITE_MARKS_FD", "1", 1);
    // The executable inherits the variable and is asked to write its marks to descriptor 1, the
    // stream the answers are read from. The variable is removed right after the run so that later
    // tests do not inherit it.
    const auto answers = Run({R"({"cmd": "tap", "path": "Canvas/Panel/Add"})", R"({"cmd": "prefs"})"});
    ::unsetenv("QUORVANE_WRITE_MARKS_FD");
    ASSERT_EQ(answers.size(), 2u);
    for (const Json& answer : answers) EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    EXPECT_EQ(answers[1]["prefs"], Json({{"Taps", 1}}));
    // The request is turned down with a line in the log, so a tool that set the variable can find
    // out why no marks came.
    EXPECT_NE(FileBytes(folder / "log.txt").find("names standard input, output or error"), std::string::npos);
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
        R"({"cmd": "tick", "seconds": 1e12})",
        R"({"cmd": "tap", "x": 1e308, "y": 0})",
        R"({"cmd": "press", "x": 5, "y": "low"})",
        " \t ",
        R"({"cmd": "tick", "seconds": 0.5})",
        R"({"cmd": "key", "key": "back"})",
    }, "--fps 30");
    // The line of blanks counts as well: each line of input gets one answer, so a tool can pair
    // them by position.
    ASSERT_EQ(answers.size(), 16u);
    // Stands in step with the first fourteen commands. The null at index 9 marks a command that
    // succeeds. The limit in seconds follows from the frame rate: 1000000 frames at 30 a second
    // are 33333.33333 seconds.
    const char* errors[] = {
        "not a JSON object: {not json",
        "not a JSON object: [\"tick\"]",
        "unknown command 'fly'",
        "\"frames\" must be a whole number from 1 to 1000000",
        "\"seconds\" must be a positive number of at most 33333.33333 (1000000 frames)",
        "no node at 'Canvas/Nowhere'",
        "give \"path\", or \"x\" and \"y\" in screen pixels",
        "unknown key 'home'; the keys are: back",
        "\"path\" must be a non-empty text",
        nullptr,
        "\"seconds\" must be a positive number of at most 33333.33333 (1000000 frames)",
        "\"x\" must be a number from -1000000 to 1000000",
        "\"y\" must be a number from -1000000 to 1000000",
        "an empty line is not a command",
    };
    for (size_t i = 0; i < std::size(errors); ++i) {
        if (!errors[i]) continue;
        EXPECT_EQ(answers[i]["ok"], false) << i;
        EXPECT_EQ(answers[i]["error"], errors[i]) << i;
    }
    // Looking for a node that is not there is a valid question with the answer no, while tapping
    // one, at index 5, is an error.
    EXPECT_EQ(answers[9], Json({{"ok", true}, {"exists", false}}));
    EXPECT_EQ(answers[14]["frames"], 15) << "half a second at 30 frames a second";
    EXPECT_EQ(answers[15]["ok"], true);
    EXPECT_EQ(exitCode, 0) << "the end of the input ends the run";
}

TEST_F(AutomationTest, ATooDearToolOpensTheShortagePopUpWhoseAdvertisementPaysItsGoldOverTheBoardAndNothingOffline) {
    // A returning player down to 10 gold, in level 2, where a hint costs 60.
    auto returning = [&] {
        // The first run leaves 60 gold in the store, so the folder is cleared to let the offline
        // run start from 10 again.
        std::filesystem::remove_all(folder / "data");
        std::filesystem::create_directories(folder / "data");
        // The player's record is a JSON text kept inside a JSON string. Building the outer object
        // in code lets dump do the escaping.
        std::ofstream(folder / "data" / "prefs.json") << Json({{"GDPRConsent", 1}, {"USER_SAVE", R"({"gold": 10})"}}).dump();
    };
    const std::string form = "UICanvas/Normal/GameUI/";
    const std::string shortage = "UICanvas/PopUp/GoldNotEnoughUI";
    // Both runs share these eleven commands, at indices 0 to 10, and differ only in the flags. The
    // pop-up is closed once and opened again before its advertisement is taken, so closing it must
    // not use up the offer.
    const std::vector<std::string> untilTheAdEnds = {
        R"({"cmd": "tick", "frames": 2})",
        R"({"cmd": "tap", "path": ")" + form + R"(HintBtn"})",
        R"({"cmd": "find", "path": ")" + shortage + R"(/Panel/TitleText"})",
        R"({"cmd": "find", "path": ")" + shortage + R"(/Panel/AdBtn/Text"})",
        R"({"cmd": "tap", "path": ")" + shortage + R"(/Panel/CloseBtn"})",
        R"({"cmd": "tick"})",
        R"({"cmd": "find", "path": ")" + shortage + R"("})",
        R"({"cmd": "tap", "path": ")" + form + R"(HintBtn"})",
        R"({"cmd": "tap", "path": ")" + shortage + R"(/Panel/AdBtn"})",
        R"({"cmd": "find", "path": "AdOverlay"})",
        R"({"cmd": "tick", "seconds": 10.1})",
    };
    std::vector<std::string> online = untilTheAdEnds;
    // The list needs one element type, and the joined commands are already std::string, so the
    // plain literals are wrapped to match.
    for (const std::string& command : {
             std::string(R"({"cmd": "tap", "path": "AdOverlay/Close"})"), std::string(R"({"cmd": "tick"})"),
             std::string(R"({"cmd": "find", "path": "UICanvas/PopUp/GetGoldUI/Value"})"),
             R"({"cmd": "find", "path": ")" + shortage + R"("})",
             // The counter runs up to the new balance, a step a frame at the least.
             std::string(R"({"cmd": "tick", "seconds": 30})"),
             R"({"cmd": "find", "path": ")" + form + R"(TopArea/Gold/Text"})",
             std::string(R"({"cmd": "tap", "x": 60, "y": 60})"), std::string(R"({"cmd": "tick"})"),
             std::string(R"({"cmd": "find", "path": "UICanvas/PopUp/GetGoldUI"})"), std::string(R"({"cmd": "prefs"})")}) {
        online.push_back(command);
    }
    // Two frames a second: the ten seconds of a full-screen advertisement are slow to draw.
    returning();
    // The seed fixes the board that is dealt, so both runs see the same level.
    auto answers = RunGame(online, "--play-level 2 --with-ads --seed 5 --fps 2");
    ASSERT_EQ(answers.size(), online.size());
    for (const Json& answer : answers) EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    EXPECT_EQ(answers[1]["hit"], form + "HintBtn");
    EXPECT_EQ(answers[2]["text"], "GOLD SHORTAGE");
    EXPECT_EQ(answers[3]["text"], "+50") << "the configured advertisement gold";
    EXPECT_EQ(answers[4]["hit"], shortage + "/Panel/CloseBtn") << "named as it was when touched, though the tap closed it";
    EXPECT_EQ(answers[6]["exists"], false);
    EXPECT_EQ(answers[9]["exists"], true) << "the advertisement shows";
    EXPECT_EQ(answers[13]["text"], "x50") << "the gold-gain pop-up waited behind the advertisement";
    EXPECT_EQ(answers[14]["exists"], false) << "paid out, the shortage pop-up closed";
    EXPECT_EQ(answers[16]["text"], "60") << "the game form's counter follows the credit";
    EXPECT_EQ(answers[17]["hit"], "UICanvas/PopUp/GetGoldUI") << "the gold-gain pop-up takes a tap anywhere";
    EXPECT_EQ(answers[19]["exists"], false);
    const Json stored = Json::parse(answers[20]["prefs"].value("USER_SAVE", std::string("{}")), nullptr, false);
    // 10 gold and the 50 from the advertisement make 60, exactly the price of a hint. Had the hint
    // been bought as well, 0 would be left.
    EXPECT_EQ(stored.value("gold", 0), 60) << "the hint was not bought";

    std::vector<std::string> offline = untilTheAdEnds;
    offline.push_back(R"({"cmd": "find", "path": ")" + form + R"(TopArea/Gold/Text"})");
    offline.push_back(R"({"cmd": "find", "path": ")" + shortage + R"("})");
    returning();
    answers = RunGame(offline, "--play-level 2 --with-ads --seed 5 --fps 2 --offline");
    ASSERT_EQ(answers.size(), offline.size());
    // Shares its index with the online check, where the same question is answered with true.
    EXPECT_EQ(answers[9]["exists"], false) << "no advertisement offline";
    EXPECT_EQ(answers[11]["text"], "10");
    EXPECT_EQ(answers[12]["exists"], true) << "the shortage pop-up stays";
}

TEST_F(AutomationTest, LinesOfAnyBytesOrDepthGetOneWellFormedAnswerAndLoseNothing) {
    // 100000 brackets would exhaust the stack of a parser that calls itself for each level, so the
    // depth has to be refused before that.
    const std::string deep = R"({"cmd": "tick", "id": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const auto answers = Run({
        R"({"cmd": "tap", "path": "Canvas/Panel/Add"})",
        "\xff",
        "{\"cmd\": \"find\", \"path\": \"Canvas/\xc3\"}",
        deep,
        R"({"cmd": "tick", "id": [[[1]]]})",
    });
    ASSERT_EQ(answers.size(), 5u);
    // A discarded value is what a line that failed to parse turns into. The test stops on one,
    // because the checks below index into the answers.
    for (const Json& answer : answers) ASSERT_FALSE(answer.is_discarded()) << "every answer is one JSON line";
    // Echoing the byte as it came would make the answer itself invalid UTF-8, and so unreadable as
    // JSON.
    EXPECT_EQ(answers[1]["error"], "not a JSON object: \xef\xbf\xbd") << "the bad byte comes back as U+FFFD";
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[3]["error"], "Json nesting is deeper than 256 levels");
    EXPECT_EQ(answers[4]["id"], Json::parse("[[[1]]]")) << "ids of a sane depth still come back";
    EXPECT_EQ(exitCode, 0);
    // The tap came first, so its count shows that none of the bad lines ended the process before
    // it could save.
    EXPECT_NE(FileBytes(folder / "data" / "prefs.json").find("\"Taps\": 1"), std::string::npos)
        << "the tap before the bad lines was stored at the end of the run";
}

// Lines a hostile or broken tool might send, drawn from a seeded generator so that a
// failure can be replayed.
class HostileLines {
public:
    // The same seed gives the same lines in the same order, as each choice below draws from this
    // one generator.
    explicit HostileLines(unsigned seed, std::string screenshotFolder) : random_(seed), folder_(std::move(screenshotFolder)) {}

    // Picks a kind of line with equal chances. The default case sends a good command about once in
    // nine lines, so the state keeps changing between the bad ones.
    std::string Next() {
        switch (Pick(9)) {
            case 0: return RandomBytes();
            case 1: return Nested();
            case 2: return WrongTypes();
            case 3: return HugeNumbers();
            case 4: return DottedPath();
            case 5: return Truncated();
            // Either an empty line or the first one to three characters of the blanks.
            case 6: return Pick(2) ? "" : std::string(" \t\r").substr(0, 1 + Pick(3));
            case 7: return BadText();
            default: return Valid();
        }
    }

private:
    // The upper bound is included, hence the count less one. The count must be at least 1, since 0
    // would wrap round to the largest size.
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    // The number of choices comes from the array's type, so adding an entry to a list is enough to
    // have it drawn.
    template <size_t N>
    std::string From(const char* const (&choices)[N]) { return choices[Pick(N)]; }

    std::string Value() {
        // Sits at the edges of the types: the largest unsigned and the smallest signed 64-bit
        // integer, a number too long for either, a double close to zero, an escaped zero character
        // and half of a surrogate pair.
        static const char* const values[] = {
            "null", "true", "0", "-1", "1.5", "1e308", "-1e308", "\"text\"", "\"\"", "[]", "{}", "[1,[2]]",
            "{\"a\":{\"b\":1}}", "18446744073709551615", "-9223372036854775808", "\"\\u0000\"", "\"Canvas/Panel/Add\"",
            "123456789012345678901234567890", "1e-320", "\"\\ud800\""};
        return From(values);
    }
    std::string Command() {
        // Mixes real commands with an unknown one, one in the wrong case and an empty one. Quit
        // must stay out: the lines after it would get no answer and the count at the end would
        // fail.
        static const char* const commands[] = {"tick", "tap", "press", "release", "drag", "key", "find", "tree", "prefs",
                                               "log", "fly", "TICK", ""};
        return From(commands);
    }
    std::string RandomBytes() {
        std::string line(Pick(200), ' ');
        for (char& c : line) {
            // A newline would split this into two lines and so two answers, which breaks the
            // pairing the test relies on; the byte is drawn again until it is another one.
            do c = static_cast<char>(Pick(256)); while (c == '\n');
        }
        return line;
    }
    std::string Nested() {
        // 255, 256 and 257 stand around the limit of 256 levels, and the last two are far beyond
        // it.
        static const size_t depths[] = {10, 255, 256, 257, 5000, 100000};
        const size_t depth = depths[Pick(std::size(depths))];
        // The second form opens an array and an object each time, so 255 repeats make 510 levels
        // and the real depth can be twice the number drawn.
        const std::string open = Pick(2) ? "[" : "[{\"a\":";
        const std::string close = open == "[" ? "]" : "}]";
        std::string nested;
        for (size_t i = 0; i < depth; ++i) nested += open;
        nested += "1";
        for (size_t i = 0; i < depth; ++i) nested += close;
        // Half of the lines carry the nesting as the id of a good command, which adds one more
        // level around it.
        return Pick(2) ? R"({"cmd": "tick", "id": )" + nested + "}" : nested;
    }
    std::string WrongTypes() {
        static const char* const members[] = {"cmd", "frames", "seconds", "path", "x", "y", "toX", "toY", "key", "after", "id"};
        // Two times in three the command is a name from the list, otherwise any value at all, such
        // as a number or an array.
        std::string line = "{\"cmd\": " + (Pick(3) ? "\"" + Command() + "\"" : Value());
        // Adds none to three members. The same name may come twice, which JSON parsers have to
        // cope with.
        for (size_t i = Pick(4); i > 0; --i) line += ", \"" + From(members) + "\": " + Value();
        return line + "}";
    }
    std::string HugeNumbers() {
        // 1e400 overflows a double and 1e39 a float, 4294967296 is one past 32 bits, and 1000001
        // is one past the frame limit. NaN and Infinity are not JSON at all.
        static const char* const numbers[] = {"1e12", "1e308", "-1e308", "1e400", "1e39", "-0", "9223372036854775807",
                                              "4294967296", "0.0000001", "1000001", "NaN", "Infinity"};
        switch (Pick(4)) {
            case 0: return R"({"cmd": "tick", "frames": )" + From(numbers) + "}";
            case 1: return R"({"cmd": "tick", "seconds": )" + From(numbers) + "}";
            case 2: return R"({"cmd": "tap", "x": )" + From(numbers) + R"(, "y": )" + From(numbers) + "}";
            default: return R"({"cmd": "log", "after": )" + From(numbers) + "}";
        }
    }
    std::string DottedPath() {
        static const char* const parts[] = {"Canvas", "..", "Panel", "Add", ".", "", "../..", "Count", "/"};
        std::string path = From(parts);
        for (size_t i = Pick(5); i > 0; --i) path += "/" + From(parts);
        // One line in eight asks for a screenshot by way of a folder the test never creates, with
        // the drawn path behind it.
        if (Pick(8) == 0) return R"({"cmd": "screenshot", "file": ")" + folder_ + "/missing/../" + path + R"(.png"})";
        return "{\"cmd\": \"" + std::string(Pick(2) ? "find" : "tap") + "\", \"path\": \"" + path + "\"}";
    }
    std::string Truncated() {
        const std::string line = Valid();
        // The length drawn is always short of the whole, so at least the closing brace is missing.
        return line.substr(0, Pick(line.size()));
    }
    std::string BadText() {
        // Five ways to break UTF-8: a byte that never occurs, a lead byte with nothing after it,
        // an encoded surrogate, a code point above U+10FFFF and an overlong slash.
        static const char* const bytes[] = {"\xff", "\xc3", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\xaf"};
        return R"({"cmd": "find", "path": "Canvas/)" + From(bytes) + R"("})";
    }
    std::string Valid() {
        // The press and the release share one point, so when both are drawn they can add up to a
        // click. The final count is therefore not known beforehand.
        static const char* const commands[] = {
            R"({"cmd": "tick"})",
            R"({"cmd": "tick", "frames": 2, "id": "two"})",
            R"({"cmd": "tap", "path": "Canvas/Panel/Add"})",
            R"({"cmd": "press", "x": 390, "y": 860})",
            R"({"cmd": "release", "x": 390, "y": 860})",
            R"({"cmd": "find", "path": "Canvas/Panel/Count", "id": [1, {"k": null}]})",
            R"({"cmd": "tree"})",
            R"({"cmd": "prefs"})",
            R"({"cmd": "log", "after": 3})",
        };
        return From(commands);
    }

    // Its state moves on with each draw, so one draw more or less in a method changes all the
    // lines after it for the same seed.
    std::mt19937 random_;
    std::string folder_;
};

TEST_F(AutomationTest, AFuzzedSessionAnswersEveryLineOnceAndLeavesTheStoreLoadable) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int LINES = 600;  // the sanitizers make every frame many times slower
#else
    constexpr int LINES = 3000;
#endif
    HostileLines hostile(20261224, folder.path().string());
    // The opening tap makes sure the count is at least 1, and the closing find reads what it came
    // to after all the lines between.
    std::vector<std::string> lines = {R"({"cmd": "tap", "path": "Canvas/Panel/Add"})"};
    for (int i = 0; i < LINES; ++i) lines.push_back(hostile.Next());
    lines.push_back(R"({"cmd": "find", "path": "Canvas/Panel/Count"})");

    const auto answers = Run(lines);
    // Everything below pairs an answer with the line of the same index, so a missing or extra
    // answer has to stop the test here.
    ASSERT_EQ(answers.size(), lines.size()) << "one answer a line";
    for (size_t i = 0; i < answers.size(); ++i) {
        const Json& answer = answers[i];
        ASSERT_TRUE(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean()) << i << ": " << lines[i];
        if (answer["ok"] == false) {
            EXPECT_TRUE(answer["error"].is_string()) << i << ": " << answer.dump();
        }
        // An infinite or undefined number is dumped as null, so this catches coordinates that
        // overflowed on their way through.
        if (answer.contains("at")) {
            EXPECT_TRUE(answer["at"][0].is_number() && answer["at"][1].is_number()) << answer.dump();
        }
    }
    EXPECT_EQ(exitCode, 0);

    // Whatever the count reached is what the store holds, and the store opens cleanly.
    CapturingLogSink log;
    // Opened after the executable has ended, with the log capture already in place, so a warning
    // raised while loading would be seen.
    PrefsStore store(folder / "data" / "prefs.json");
    EXPECT_EQ(std::to_string(store.GetInt("Taps")), answers.back()["text"]);
    EXPECT_GE(store.GetInt("Taps"), 1);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

// The node of `name` among the children of a tree entry; null when absent.
const Json* ChildNamed(const Json& entry, const std::string& name) {
    // The result points into the entry handed in, so that tree has to outlive it. With several
    // children of one name the first is returned.
    auto children = entry.find("children");
    if (children == entry.end()) return nullptr;
    for (const Json& child : *children) {
        if (child["name"] == name) return &child;
    }
    return nullptr;
}

bool Inside(const Json& inner, const Json& outer) {
    // Half a pixel absorbs rounding in the layout without letting a tile that is really out of
    // place pass.
    const double slack = 0.5;
    return inner["x"].get<double>() >= outer["x"].get<double>() - slack &&
           inner["y"].get<double>() >= outer["y"].get<double>() - slack &&
           inner["x"].get<double>() + inner["width"].get<double>() <= outer["x"].get<double>() + outer["width"].get<double>() + slack &&
           inner["y"].get<double>() + inner["height"].get<double>() <= outer["y"].get<double>() + outer["height"].get<double>() + slack;
}

TEST_F(AutomationTest, AFreshStartReachesALevelAndFindsEveryTileWithItsPicture) {
    // The main menu is not there yet: the developer aid opens the first level directly.
    const std::string board = "UICanvas/Normal/GameUI/ItemContent1";
    // The picture of the whole tree, at index 1, is compared with single nodes asked for by
    // number, at 2 and 3.
    const auto answers = RunGame({
        R"({"cmd": "tick", "frames": 2})",
        R"({"cmd": "tree", "detail": true})",
        R"({"cmd": "find", "path": ")" + board + R"(/GameItem#7"})",
        R"({"cmd": "find", "path": ")" + board + R"(/GameItem#48"})",
        R"({"cmd": "tree"})",
        R"({"cmd": "tap", "path": ")" + board + R"(/GameItem#7"})",
        R"({"cmd": "find", "path": ")" + board + R"(/GameItem#7/CheckMark"})",
        R"({"cmd": "prefs"})",
    }, "--play-level 1 --seed 5");
    ASSERT_EQ(answers.size(), 8u);
    for (const Json& answer : answers) ASSERT_EQ(answer.value("ok", false), true) << answer.dump();

    const Json* canvas = nullptr;
    for (const Json& root : answers[1]["tree"]) {
        if (root["name"] == "UICanvas") canvas = &root;
    }
    ASSERT_NE(canvas, nullptr);
    const Json* normal = ChildNamed(*canvas, "Normal");
    ASSERT_NE(normal, nullptr);
    const Json* form = ChildNamed(*normal, "GameUI");
    ASSERT_NE(form, nullptr);
    const Json* container = ChildNamed(*form, "ItemContent1");
    ASSERT_NE(container, nullptr);
    // Rectangles are listed only because the tree was asked for in detail; the plain tree at index
    // 4 must not have them.
    ASSERT_TRUE(container->contains("rect"));
    EXPECT_EQ(ChildNamed(*form, "ItemContent2"), nullptr) << "the other board containers are hidden";

    // The ring cells are hidden, so the tree lists the 6 x 4 tiles of the first level, beside
    // the pieces of the first level's free hint.
    Json tiles = Json::array();
    // Children are picked by name, since the pieces of the hint stand among the tiles in the same
    // container.
    for (const Json& child : (*container)["children"]) {
        if (child["name"] == "GameItem") tiles.push_back(child);
    }
    ASSERT_EQ(tiles.size(), 24u);
    // A set keeps equal positions once, so two tiles on the same spot would make it smaller than
    // 24.
    std::set<std::pair<double, double>> places;
    for (const Json& tile : tiles) {
        EXPECT_TRUE(Inside(tile["rect"], (*container)["rect"])) << tile["rect"].dump();
        EXPECT_EQ(tile["alpha"], 1.0);
        places.insert({tile["rect"]["x"].get<double>(), tile["rect"]["y"].get<double>()});
        // The picture's node carries the picture's name, and its image shows that picture.
        const Json* picture = nullptr;
        for (const Json& child : tile["children"]) {
            if (child["name"].get<std::string>().starts_with("img_fruit_")) picture = &child;
        }
        ASSERT_NE(picture, nullptr) << tile.dump();
        ASSERT_TRUE((*picture)["sprite"].is_string());
        // The sprite's name only has to contain the node's name, which leaves room for a folder or
        // an ending around it.
        EXPECT_NE((*picture)["sprite"].get<std::string>().find((*picture)["name"].get<std::string>()), std::string::npos);
        EXPECT_TRUE(Inside((*picture)["rect"], tile["rect"]));
    }
    EXPECT_EQ(places.size(), 24u) << "every tile in a place of its own";

    // Cell 7 counts the hidden ring cells before it: the first playing cell, the first tile listed.
    EXPECT_EQ(answers[2]["rect"], tiles[0]["rect"]);
    // The 48 cells are numbered from 0 to 47, so 48 is the first number past the end.
    EXPECT_EQ(answers[3], Json({{"ok", true}, {"exists", false}}));
    EXPECT_FALSE(answers[4]["tree"][0].contains("rect")) << "the plain tree is as it was";
    EXPECT_EQ(answers[6]["activeSelf"], true) << "a tapped tile shows its check mark";
    const Json stored = Json::parse(answers[7]["prefs"]["USER_SAVE"].get<std::string>());
    EXPECT_EQ(stored["level"], 1);
    EXPECT_EQ(stored["currentLevel"]["level"], 1);
    // The stored list covers the ring as well, so it has 48 entries for 24 tiles.
    EXPECT_EQ(stored["currentLevel"]["itemTypeList"].size(), 48u);
    EXPECT_EQ(answers[7]["prefs"]["Theme"], 1);
}

TEST_F(AutomationTest, AFreshStartPlaysTheFirstLevelToTheWinWatchesTheAdvertisementAndGoesOnToLevelTwo) {
    // Consent was given at an earlier start, so no dialog covers the board.
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "prefs.json") << R"({"GDPRConsent": 1})";
    // Stays running and answers one command at a time, unlike Run. The test needs that, because
    // which tiles to tap depends on the board it has just read.
    GameProcess game(QUORVANE_EXECUTABLE,
                     {"--data-dir", (folder / "data").string(), "--play-level", "1", "--seed", "9", "--with-ads",
                      "--fps", "10"},  // the full-screen advertisement is slow to draw in software
                     folder / "log.txt");
    ASSERT_EQ(game.Ask({{"cmd", "tick"}, {"frames", 2}}).value("ok", false), true);
    int removals = 0;
    // Reads the board afresh on each pass, since a removal changes which pairs can be linked. The
    // loop ends when no tiles are left.
    for (;;) {
        const Json answer = game.Ask({{"cmd", "tree"}, {"detail", true}});
        const ShownBoard board(answer);
        ASSERT_TRUE(board.found) << answer.dump();
        if (board.tiles.empty()) break;
        for (const ShownTile& tile : board.tiles) ASSERT_FALSE(tile.picture.empty());
        const auto pair = board.LinkablePair();
        ASSERT_TRUE(pair) << "the game leaves no board without a pair";
        // Both tiles are tapped by their place on the screen, so the taps go through the same hit
        // test as a finger. The hit has to be a tile, or something is lying over the board.
        for (const ShownTile& tile : {pair->first, pair->second}) {
            const Json tap = game.Ask({{"cmd", "tap"}, {"x", tile.x}, {"y", tile.y}});
            ASSERT_NE(tap.value("hit", Json()).dump().find("ItemContent1/GameItem"), std::string::npos) << tap.dump();
        }
        // Also keeps the loop from running on for ever if a tapped pair should stay on the board.
        ASSERT_LE(++removals, 12) << "24 tiles make 12 pairs";
    }
    EXPECT_EQ(removals, 12);
    // The last stars are still flying: the level is won, and the pause button does nothing.
    EXPECT_EQ(game.Ask({{"cmd", "tap"}, {"path", "UICanvas/Normal/GameUI/PauseBtn"}})["hit"], "UICanvas/Normal/GameUI/PauseBtn");
    EXPECT_EQ(game.Ask({{"cmd", "find"}, {"path", "UICanvas/PopUp/PauseUI"}})["exists"], false);
    ASSERT_EQ(game.Ask({{"cmd", "tick"}, {"seconds", 2}}).value("ok", false), true);

    const std::string win = "UICanvas/PopUp/WinUI/Panel/";
    // Every answer is checked: a game that stops answering shows its log.
    auto ask = [&](const Json& command) { return game.AskChecked(command); };
    auto text = [&](const std::string& path) { return ask({{"cmd", "find"}, {"path", win + path}}).value("text", ""); };
    auto storedRecord = [&] { return Json::parse(ask({{"cmd", "prefs"}})["prefs"]["USER_SAVE"].get<std::string>()); };
    // The three bytes are the full-width exclamation mark U+FF01, not the ASCII one.
    EXPECT_EQ(text("TitleText"), "YOU WIN\xEF\xBC\x81");
    EXPECT_EQ(text("CheckPointText"), "level 1");
    const int stars = std::stoi(text("StarBg/StarValue"));
    EXPECT_GE(stars, 24) << "at least both tiles of every pair";
    const Json counter = ask({{"cmd", "find"}, {"path", "UICanvas/Normal/GameUI/TopArea/Star/Text"}});
    EXPECT_EQ(counter["text"], std::to_string(stars));
    const std::string seconds = text("TimeBg/TimeValue");
    // The number is read up to the "s", so the ending is checked first and the conversion can then
    // stop at it.
    ASSERT_TRUE(seconds.ends_with("s")) << seconds;
    // Both divisions drop the remainder before the sum: 32 stars and 65 seconds give 10 + 10 = 20
    // gold.
    const int gold = stars / 3 + std::stoi(seconds) / 6;
    EXPECT_EQ(text("StarBg/GoldValue"), "+" + std::to_string(stars / 3));
    EXPECT_EQ(text("AdBtn/Text"), std::to_string(gold));

    const Json stored = storedRecord();
    EXPECT_EQ(stored["level"], 2);
    // A fresh player starts with 300 gold, so a win worth 20 would leave 320 here.
    EXPECT_EQ(stored["gold"], 300 + gold) << "the win's gold is paid at once";
    EXPECT_EQ(ask({{"cmd", "find"}, {"path", "UICanvas/Normal/GameUI/TopArea/Gold/Text"}})["text"], std::to_string(300 + gold))
        << "and shown at once on the board's counter under the win form";
    EXPECT_NE(stored["currentLevel"]["level"], 2) << "no level in progress";
    EXPECT_TRUE(stored["currentLevel"]["itemTypeList"].empty());
    EXPECT_EQ(stored["currentLevel"]["star"], 0) << "the won level's stars left the record with it";

    EXPECT_EQ(ask({{"cmd", "tap"}, {"path", win + "AdBtn"}})["hit"], win + "AdBtn");
    ASSERT_EQ(ask({{"cmd", "find"}, {"path", "AdOverlay"}})["exists"], true) << "the advertisement shows";
    // A little over the 10 seconds of the advertisement, so the close button can be used.
    ask({{"cmd", "tick"}, {"seconds", 10.2}});
    EXPECT_EQ(ask({{"cmd", "tap"}, {"path", "AdOverlay/Close"}})["hit"], "AdOverlay/Close");
    ask({{"cmd", "tick"}, {"seconds", 0.5}});
    EXPECT_EQ(ask({{"cmd", "find"}, {"path", "UICanvas/PopUp/GetGoldUI/Value"}})["text"], "x" + std::to_string(gold));
    // The advertisement pays the win's gold a second time: 300, then 320, then 340 for a win worth
    // 20.
    EXPECT_EQ(storedRecord()["gold"], 300 + 2 * gold) << "doubled";
    ask({{"cmd", "tap"}, {"path", "UICanvas/PopUp/GetGoldUI"}});
    ask({{"cmd", "tick"}, {"seconds", 0.5}});
    // The node is still there but switched off, so this reads its own state and not whether it
    // exists.
    EXPECT_EQ(ask({{"cmd", "find"}, {"path", win + "AdBtn"}})["activeSelf"], false) << "the button is used up";

    EXPECT_EQ(ask({{"cmd", "tap"}, {"path", win + "ReStartBtn"}})["hit"], win + "ReStartBtn");
    ask({{"cmd", "tick"}, {"seconds", 0.5}});
    EXPECT_EQ(ask({{"cmd", "find"}, {"path", "UICanvas/PopUp/WinUI"}})["exists"], false);
    EXPECT_EQ(ask({{"cmd", "find"}, {"path", "UICanvas/Normal/GameUI/TopArea/Level/Text"}})["text"], "2");
}

Json Centre(const Json& rect) {
    // Returned as JSON so that centres can be kept in a set and compared. A tile that shrinks
    // about its middle keeps the same centre.
    return Json::array({rect["x"].get<double>() + rect["width"].get<double>() / 2,
                        rect["y"].get<double>() + rect["height"].get<double>() / 2});
}

TEST_F(AutomationTest, ABombLeftAloneRunsOutTheReviveOfferRunsOutAndTheLoseFormShows) {
    // The bomb level of the first board size; every cell is asked whether it carries the bomb.
    const std::string board = "UICanvas/Normal/GameUI/ItemContent1/GameItem#";
    // Counts the hidden ring as well, since the node numbers run over all cells and not just those
    // with a tile.
    const int cells = 8 * 6;
    // The first bomb level opens with the bomb's spotlight; a tap anywhere closes it.
    std::vector<std::string> commands = {R"({"cmd": "tick", "frames": 2})",
                                         R"({"cmd": "tap", "path": "UICanvas/Novice/GuideUI/Button"})"};
    // Adds one question for each cell, always 48 in a row, so the answers form blocks that can be
    // found by offset.
    auto askEveryCell = [&](const std::string& below) {
        for (int k = 0; k < cells; ++k) {
            commands.push_back(R"({"cmd": "find", "path": ")" + board + std::to_string(k) + below + R"("})");
        }
    };
    askEveryCell("/Bg/Bomb");
    // The bomb has 40 seconds, so 9.5 are left after this wait. The 10 seconds further down take
    // it past its end.
    commands.push_back(R"({"cmd": "tick", "seconds": 30.5})");
    askEveryCell("/BombBadge/BombText");
    commands.push_back(R"({"cmd": "tick", "seconds": 10})");
    askEveryCell("/Bg/Bomb");
    commands.push_back(R"({"cmd": "find", "path": "UICanvas/PopUp/RebornUI/Panel/AdRebornBtn/Text"})");
    commands.push_back(R"({"cmd": "tick", "seconds": 5})");
    commands.push_back(R"({"cmd": "find", "path": "UICanvas/PopUp/RebornUI"})");
    commands.push_back(R"({"cmd": "find", "path": "UICanvas/PopUp/LoseUI/Panel/TitleText"})");
    commands.push_back(R"({"cmd": "prefs"})");
    // Ten frames a second: the bomb counts frame time, whatever its size.
    const auto answers = RunGame(commands, "--play-level 5 --seed 5 --fps 10");
    ASSERT_EQ(answers.size(), commands.size());
    for (const Json& answer : answers) ASSERT_EQ(answer.value("ok", false), true) << answer.dump();

    int bomb = -1;
    for (int k = 0; k < cells; ++k) {
        // The first block starts at index 2, behind the opening tick and the tap on the spotlight.
        if (answers[2 + k]["activeSelf"] == true) {
            EXPECT_EQ(bomb, -1) << "one bomb";
            bomb = k;
        }
    }
    ASSERT_GE(bomb, 0);
    EXPECT_EQ(answers[1]["hit"], "UICanvas/Novice/GuideUI/Button");
    EXPECT_EQ(answers[2 + bomb]["activeInHierarchy"], true) << "the spotlight closed, the bomb tile shows again";
    // The digits start at 2 + 48 + 1 = 51 and the last block at 51 + 48 + 1 = 100, each time one
    // further for the tick between. A command added above shifts them all.
    const size_t digitsAt = 2 + cells + 1;
    EXPECT_EQ(answers[digitsAt + bomb]["text"], "09") << "two digits below ten seconds";
    const size_t afterAt = digitsAt + cells + 1;
    EXPECT_EQ(answers[afterAt + bomb]["activeSelf"], false) << "the bomb mark goes when it runs out";

    // Index 148, right after the last block. The tick follows at 149 and the questions about the
    // two forms at 150 and 151.
    EXPECT_EQ(answers[afterAt + cells]["text"], "Free") << "the revive offer is up";
    EXPECT_EQ(answers[afterAt + cells + 2]["exists"], false) << "five seconds later it has answered by itself";
    EXPECT_EQ(answers[afterAt + cells + 3]["text"], "YOU LOSE!") << "the loss leads to the lose form";
    const Json stored = Json::parse(answers.back()["prefs"]["USER_SAVE"].get<std::string>());
    // Level 0 in the record stands for no level in progress.
    EXPECT_EQ(stored["currentLevel"]["level"], 0) << "a lost level is not resumed";
    // The key has to be spelt as the stored record spells it.
    EXPECT_TRUE(stored["bobmGuide"].get<bool>()) << "the spotlight was offered on the first bomb level";
}

TEST_F(AutomationTest, TheBombLosesNoSecondUnderTheLoadingPanelGoesOffUnderThePauseAndTheFormsSaySo) {
    std::filesystem::create_directories(folder / "data");
    // Puts the player on the bomb level with both guides already seen, so no spotlight covers the
    // board and the menu leads straight into play.
    std::ofstream(folder / "data" / "prefs.json")
        << Json({{"GDPRConsent", 1}, {"USER_SAVE", R"({"level": 5, "guide": true, "bobmGuide": true})"}}).dump();
    GameProcess game(QUORVANE_EXECUTABLE, {"--data-dir", (folder / "data").string(), "--seed", "5", "--fps", "10"},
                     folder / "log.txt");
    auto ask = [&](const Json& command) { return game.AskChecked(command); };
    auto find = [&](const std::string& path) { return ask({{"cmd", "find"}, {"path", path}}); };
    // Looks again every tenth of a second for at most 100 steps, so it gives up after ten seconds
    // of game time. A node that is missing counts as not shown. The last look decides the result.
    auto waitFor = [&](const std::string& path, bool shown) {
        for (int step = 0; step < 100 && find(path).value("activeInHierarchy", false) != shown; ++step) {
            ask({{"cmd", "tick"}, {"seconds", 0.1}});
        }
        return find(path).value("activeInHierarchy", false) == shown;
    };
    auto closeTheAdvertisement = [&] {
        // A failed assertion in here leaves only the lambda, not the test, so the steps after the
        // call still run.
        ASSERT_TRUE(waitFor("AdOverlay/Close", true));
        ask({{"cmd", "tap"}, {"path", "AdOverlay/Close"}});
    };
    // Past the start-up advertisement to the menu, then Play and the first set: five seconds
    // of the loading panel over the board, then an interstitial.
    ask({{"cmd", "tick"}, {"seconds", 2}});
    closeTheAdvertisement();
    ASSERT_TRUE(waitFor("UICanvas/Normal/MainUI/PlayBtn", true));
    ask({{"cmd", "tap"}, {"path", "UICanvas/Normal/MainUI/PlayBtn"}});
    ask({{"cmd", "tap"}, {"path", "Hall/ThemeChooser/Panel/Grid/Theme1"}});
    // The bomb must not have started yet: if these seconds counted, it would be further on than
    // the digits below allow.
    ASSERT_TRUE(waitFor("AdServices/FakeLoading", false));
    closeTheAdvertisement();

    // Now the board shows, and the bomb has all its forty seconds: its digits come ten
    // seconds before the end. The pause form does not hold it.
    const std::string form = "UICanvas/Normal/GameUI/";
    // Opened before the long wait, so the bomb's whole countdown runs under the pause form.
    ask({{"cmd", "tap"}, {"path", form + "PauseBtn"}});
    ask({{"cmd", "tick"}, {"seconds", 30.3}});
    std::vector<std::string> digits;
    // Cells without a bomb answer with an empty text or none, so the list ends up with the digits
    // of each bomb that shows them. One entry means one bomb.
    for (int k = 0; k < 8 * 6; ++k) {
        const std::string text = find(form + "ItemContent1/GameItem#" + std::to_string(k) + "/BombBadge/BombText").value("text", "");
        if (!text.empty()) digits.push_back(text);
    }
    // 30.3 of the 40 seconds have gone, which leaves 9.7 and shows as "09".
    EXPECT_EQ(digits, std::vector<std::string>{"09"});
    ask({{"cmd", "tick"}, {"seconds", 10}});

    const std::string popUps = "UICanvas/PopUp/";
    EXPECT_EQ(find(popUps + "PauseUI").value("exists", true), false) << "the loss closed the pause form";
    // A loss by the clock opens the same form with "Time is up!", so this text tells which of the
    // two ended the level.
    EXPECT_EQ(find(popUps + "RebornUI/Panel/HintText").value("text", ""), "The bomb went off!");
    EXPECT_EQ(find(form + "TopArea/Time/Text").value("text", ""), "01:40") << "the clock had time left";
    // Closing the offer declines it, and that leads on to the lose form.
    ask({{"cmd", "tap"}, {"path", popUps + "RebornUI/Panel/CloseBtn"}});
    ask({{"cmd", "tick"}, {"seconds", 1}});
    EXPECT_EQ(find(popUps + "LoseUI/Panel/TimeOutText").value("text", ""), "The bomb went off!");
}

TEST_F(AutomationTest, NoAdvertisementIsServedBeforeTheConsentIsAnsweredAndTheStartUpBannerComesOnceItIs) {
    // No preferences are laid out beforehand, so the consent question is open when the game
    // starts.
    GameProcess game(QUORVANE_EXECUTABLE, {"--data-dir", (folder / "data").string(), "--fps", "10"}, folder / "log.txt");
    auto ask = [&](const Json& command) { return game.AskChecked(command); };
    // Left unanswered, the loading screen stops waiting for the service, and the hall asks
    // for its banner.
    ask({{"cmd", "tick"}, {"seconds", 9}});
    EXPECT_EQ(ask({{"cmd", "find"}, {"path", "ConsentDialog/Panel/Agree"}})["activeInHierarchy"], true);
    std::string lines = ask({{"cmd", "log"}})["lines"].dump();
    // The failure line shows that a banner was really asked for and turned down, so the missing
    // impression below is not just a request that never came.
    EXPECT_NE(lines.find("Banner ad failed to load with error: The advertising service is not initialised yet."), std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("recorded an impression"), std::string::npos);
    EXPECT_EQ(ask({{"cmd", "find"}, {"path", "AdBanner"}})["exists"], false);

    ask({{"cmd", "tap"}, {"path", "ConsentDialog/Panel/Agree"}});
    ask({{"cmd", "tick"}, {"seconds", 3}});
    // The log is read again from its start and still holds the earlier failure, so only the new
    // line is looked for.
    lines = ask({{"cmd", "log"}})["lines"].dump();
    EXPECT_NE(lines.find("Banner ad recorded an impression."), std::string::npos) << "asked for again once the service is up";
    EXPECT_EQ(ask({{"cmd", "find"}, {"path", "AdBanner"}})["exists"], true);
}

TEST_F(AutomationTest, ATimedLevelRunsOutAfterItsFirstRemovalTheDeclinedReviveLeadsToTheLoseFormAndRestartDealsItAgain) {
    std::filesystem::create_directories(folder / "data");
    std::ofstream(folder / "data" / "prefs.json") << R"({"GDPRConsent": 1})";
    // Two frames a second: four minutes of game time go by.
    GameProcess game(QUORVANE_EXECUTABLE,
                     {"--data-dir", (folder / "data").string(), "--play-level", "1", "--seed", "9", "--fps", "2"},
                     folder / "log.txt");
    auto ask = [&](const Json& command) { return game.AskChecked(command); };
    const std::string popUps = "UICanvas/PopUp/";
    auto exists = [&](const std::string& path) { return ask({{"cmd", "find"}, {"path", path}}).value("exists", false); };
    auto text = [&](const std::string& path) { return ask({{"cmd", "find"}, {"path", path}}).value("text", ""); };

    ask({{"cmd", "tick"}, {"frames", 2}});
    // Level 1 gives 120 seconds, counted from the first removal only.
    ask({{"cmd", "tick"}, {"seconds", 130}});
    // 130 seconds are more than the level's 120, so a clock that ran from the start would have
    // opened the offer by now.
    EXPECT_FALSE(exists(popUps + "RebornUI")) << "an untouched level does not run out";

    const ShownBoard dealt(ask({{"cmd", "tree"}, {"detail", true}}));
    ASSERT_EQ(dealt.tiles.size(), 24u);
    // Removing a pair is what starts the clock, so the test needs one that can be linked on the
    // board as dealt.
    const auto pair = dealt.LinkablePair();
    ASSERT_TRUE(pair);
    for (const ShownTile& tile : {pair->first, pair->second}) {
        EXPECT_NE(ask({{"cmd", "tap"}, {"x", tile.x}, {"y", tile.y}}).value("hit", Json()).dump().find("ItemContent1/GameItem"),
                  std::string::npos);
    }
    // Gives the removal time to play out before the tiles are counted. These two seconds already
    // count on the clock.
    ask({{"cmd", "tick"}, {"seconds", 2}});
    EXPECT_EQ(ShownBoard(ask({{"cmd", "tree"}, {"detail", true}})).tiles.size(), 22u) << "one pair removed";
    EXPECT_FALSE(exists(popUps + "RebornUI"));

    // Together with the 2 seconds before, 122 have passed since the removal, just over the limit.
    ask({{"cmd", "tick"}, {"seconds", 120}});
    const std::string reborn = popUps + "RebornUI/Panel/";
    EXPECT_EQ(text(reborn + "TitleText"), "RESURRECTION") << "the time ran out";
    EXPECT_EQ(text(reborn + "HintText"), "Time is up!");
    EXPECT_EQ(ask({{"cmd", "tap"}, {"path", reborn + "CloseBtn"}})["hit"], reborn + "CloseBtn");
    ask({{"cmd", "tick"}, {"seconds", 1}});
    EXPECT_FALSE(exists(popUps + "RebornUI"));

    const std::string lose = popUps + "LoseUI/Panel/";
    EXPECT_EQ(text(lose + "TitleText"), "YOU LOSE!");
    EXPECT_EQ(text(lose + "CheckPointText"), "level 1");
    // The count is still 22, so losing neither clears the board nor deals a new one; that is left
    // to the restart.
    EXPECT_EQ(ShownBoard(ask({{"cmd", "tree"}, {"detail", true}})).tiles.size(), 22u) << "the board stays under the lose form";
    EXPECT_EQ(ask({{"cmd", "tap"}, {"path", lose + "ReStartBtn"}})["hit"], lose + "ReStartBtn");
    ask({{"cmd", "tick"}, {"seconds", 1}});
    EXPECT_FALSE(exists(popUps + "LoseUI"));
    EXPECT_EQ(text("UICanvas/Normal/GameUI/TopArea/Level/Text"), "1") << "the same level";
    // Read anew because the tiles were dealt again; the earlier board describes nodes that are no
    // longer current.
    const ShownBoard again(ask({{"cmd", "tree"}, {"detail", true}}));
    EXPECT_EQ(again.tiles.size(), 24u) << "dealt again in full";
    EXPECT_TRUE(again.LinkablePair());
    const Json stored = Json::parse(ask({{"cmd", "prefs"}})["prefs"].value("USER_SAVE", std::string("{}")));
    EXPECT_EQ(stored["level"], 1);
    EXPECT_EQ(stored["currentLevel"]["level"], 1);
    EXPECT_EQ(stored["currentLevel"]["itemTypeList"].size(), 48u) << "a fresh board is stored";
}

TEST_F(AutomationTest, ABoughtHintShowsOnScreenWithItsPriceTaken) {
    const std::string form = "UICanvas/Normal/GameUI";
    // The quarter second after the tap lets the hint start its twinkling, so the tree is taken
    // while the two tiles are smaller than the rest.
    const auto answers = RunGame({
        R"({"cmd": "tick", "frames": 2})",
        R"({"cmd": "tap", "path": ")" + form + R"(/HintBtn"})",
        R"({"cmd": "tick", "seconds": 0.25})",
        R"({"cmd": "find", "path": ")" + form + R"(/TopArea/Gold/Text"})",
        R"({"cmd": "tree", "detail": true})",
        R"({"cmd": "prefs"})",
    }, "--play-level 2 --seed 5");
    ASSERT_EQ(answers.size(), 6u);
    for (const Json& answer : answers) ASSERT_EQ(answer.value("ok", false), true) << answer.dump();
    EXPECT_EQ(answers[1]["hit"], form + "/HintBtn");
    // The 300 gold at the start less 60 for the hint.
    EXPECT_EQ(answers[3]["text"], "240");
    EXPECT_EQ(Json::parse(answers[5]["prefs"]["USER_SAVE"].get<std::string>())["gold"], 240);

    const Json* container = nullptr;
    for (const Json& root : answers[4]["tree"]) {
        if (root["name"] != "UICanvas") continue;
        const Json* game = ChildNamed(*ChildNamed(root, "Normal"), "GameUI");
        ASSERT_NE(game, nullptr);
        container = ChildNamed(*game, "ItemContent1");
    }
    ASSERT_NE(container, nullptr);
    // Tiles at full size, and the two that twinkle, smaller, where the path's ends stand.
    std::set<Json> shrunk;
    // A first pass finds the widest tile, so the size need not be written into the test. The
    // second takes any tile more than one pixel narrower as shrunk.
    double fullWidth = 0.0;
    for (const Json& child : (*container)["children"]) {
        if (child["name"] == "GameItem") fullWidth = std::max(fullWidth, child["rect"]["width"].get<double>());
    }
    for (const Json& child : (*container)["children"]) {
        if (child["name"] == "GameItem" && child["rect"]["width"].get<double>() < fullWidth - 1.0) shrunk.insert(Centre(child["rect"]));
    }
    std::set<Json> ends;
    int pieces = 0;
    for (const Json& child : (*container)["children"]) {
        // Other nodes in the container are passed over; only these are pieces of the path.
        if (child["name"] != "TipItem") continue;
        ++pieces;
        ASSERT_TRUE(child.contains("children")) << "every piece shows a segment";
        for (const Json& segment : child["children"]) EXPECT_GT(segment["rect"]["width"].get<double>(), 0.0);
        // A piece with a single segment is where the path stops, while one in the middle has a
        // segment on either side.
        if (child["children"].size() == 1) ends.insert(Centre(child["rect"]));
    }
    // Even two neighbouring tiles need a piece each, so a path has at least two.
    EXPECT_GE(pieces, 2);
    EXPECT_EQ(shrunk.size(), 2u);
    // Equal sets mean that each end lies on a twinkling tile and that neither tile is without an
    // end.
    EXPECT_EQ(ends, shrunk) << "the path runs from one twinkling tile to the other";
}

TEST_F(AutomationTest, TheArtPreviewIsBehindItsFlag) {
    // Both nodes are asked for, so the flag has to show the sheet and also keep the normal start
    // away.
    const auto answers = RunGame({R"({"cmd": "find", "path": "Canvas/Sheet"})", R"({"cmd": "find", "path": "Loading"})"},
                                 "--preview-art");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["exists"], true) << "the art sheet";
    EXPECT_EQ(answers[1]["exists"], false) << "no loading screen";
}

TEST_F(AutomationTest, PrefsStoresTheValuesGivenAndRefusesAnyOtherKindWhole) {
    // The second command pairs a good value with a bad one. A store that took values one by one
    // would have changed Level before it reached Sound.
    const auto answers = Run({
        R"({"cmd": "prefs", "set": {"Level": 3, "Volume": 0.5, "Name": "Ada"}})",
        R"({"cmd": "prefs", "set": {"Level": 4, "Sound": true}})",
        R"({"cmd": "prefs", "set": {"Level": 18446744073709551615}})",
        R"({"cmd": "prefs", "set": ["Level", 4]})",
        R"({"cmd": "prefs"})",
    });
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0]["prefs"], Json({{"Level", 3}, {"Name", "Ada"}, {"Volume", 0.5}}));
    EXPECT_EQ(answers[1]["error"], "\"set\": \"Sound\" must be an int, a float or a text");
    // The number is the largest unsigned 64-bit integer; it must be refused and not cut down to
    // fit.
    EXPECT_EQ(answers[2]["error"], "\"set\": \"Level\" is beyond the range of an int");
    EXPECT_EQ(answers[3]["error"], "\"set\" must be an object of keys and values");
    // Level is still 3, so neither the 4 beside the bad value nor anything from the later refusals
    // got in.
    EXPECT_EQ(answers[4]["prefs"], answers[0]["prefs"]) << "a refused set stores none of its values";
    EXPECT_NE(FileBytes(folder / "data" / "prefs.json").find("\"Name\": \"Ada\""), std::string::npos);
}

}  // namespace
