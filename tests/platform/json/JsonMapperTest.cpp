// JsonMapper: records from and to JSON by member name, defaults, skipped members, errors.
#include "platform/json/JsonMapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The defaults differ from zero, so a test can tell a member that was left alone from one that was
// reset.
struct BoardSize {
    int row = 8;
    int col = 5;

    // Pairs each JSON name with a pointer to the member. The mapper works from this list, and its
    // order is the order of the written text.
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"row", &BoardSize::row}, JsonMember{"col", &BoardSize::col}};
    }
};

// Brings together the field types the tests map: text, numbers, flags, lists, a nested record, a
// string-keyed map and a raw JSON node.
struct Profile {
    std::string name = "nobody";
    int level = 1;
    std::int64_t playedMs = 0;
    double ratio = 0.5;
    float speed = 1.0F;
    bool sound = true;
    std::vector<int> ids{7};
    std::vector<bool> flags;
    BoardSize board;
    std::map<std::string, BoardSize> sizes;
    std::vector<BoardSize> history;
    JsonNodePtr extra;
    // Left out of JsonMembers on purpose, so it must keep its value on reading and stay absent
    // from the written text.
    int notListed = 42;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"name", &Profile::name},         JsonMember{"level", &Profile::level},
                          JsonMember{"playedMs", &Profile::playedMs}, JsonMember{"ratio", &Profile::ratio},
                          JsonMember{"speed", &Profile::speed},       JsonMember{"sound", &Profile::sound},
                          JsonMember{"ids", &Profile::ids},           JsonMember{"flags", &Profile::flags},
                          JsonMember{"board", &Profile::board},       JsonMember{"sizes", &Profile::sizes},
                          JsonMember{"history", &Profile::history},   JsonMember{"extra", &Profile::extra}};
    }
};

TEST(JsonMapperTest, MissingAndNullMembersKeepDefaultsAndUnknownMembersAreSkipped) {
    JsonResult<Profile> result =
        JsonMapper::FromText<Profile>(R"({"level": 9, "unknown": {"deep": [1]}, "name": null, "board": {"col": 3}})");
    ASSERT_TRUE(result.Ok()) << result.error;
    const Profile& profile = result.value;
    EXPECT_EQ(profile.level, 9);
    // An explicit null counts as no value, so the default name survives.
    EXPECT_EQ(profile.name, "nobody");
    // The nested record is filled in place: col comes from the text while row keeps its default of
    // 8.
    EXPECT_EQ(profile.board.row, 8);
    EXPECT_EQ(profile.board.col, 3);
    EXPECT_EQ(profile.ids, std::vector<int>{7});
    EXPECT_TRUE(profile.sound);
    EXPECT_EQ(profile.extra, nullptr);
    EXPECT_EQ(profile.notListed, 42);
}

TEST(JsonMapperTest, ReadsEveryFieldType) {
    JsonResult<Profile> result = JsonMapper::FromText<Profile>(R"({
        "name": "ann", "level": -3, "playedMs": 5000000000, "ratio": 2, "speed": 0.25, "sound": false,
        "ids": [3, 1, 2], "flags": [true, false], "sizes": {"b": {"row": 2}, "a": {"col": 9}},
        "history": [{"row": 1, "col": 1}, {}], "extra": {"any": ["thing"]}})");
    ASSERT_TRUE(result.Ok()) << result.error;
    const Profile& profile = result.value;
    EXPECT_EQ(profile.name, "ann");
    EXPECT_EQ(profile.level, -3);
    // The value exceeds 32 bits, so it would be damaged if it passed through an int on the way.
    EXPECT_EQ(profile.playedMs, 5000000000LL);
    // A whole number is accepted for a double member, whereas a double is refused for an int
    // member even when it is whole, as the error cases show.
    EXPECT_EQ(profile.ratio, 2.0);
    EXPECT_EQ(profile.speed, 0.25F);
    EXPECT_FALSE(profile.sound);
    EXPECT_EQ(profile.ids, (std::vector<int>{3, 1, 2})) << "a list replaces the default list";
    EXPECT_EQ(profile.flags, (std::vector<bool>{true, false}));
    ASSERT_EQ(profile.sizes.size(), 2U);
    EXPECT_EQ(profile.sizes.at("b").row, 2);
    // Entries of a map begin as default records, so a member missing from the entry has its
    // default, here 5.
    EXPECT_EQ(profile.sizes.at("b").col, 5);
    EXPECT_EQ(profile.sizes.at("a").col, 9);
    ASSERT_EQ(profile.history.size(), 2U);
    // The second list element is an empty object and still yields a complete record.
    EXPECT_EQ(profile.history[1].row, 8);
    ASSERT_NE(profile.extra, nullptr);
    // The member receives the node as parsed, without being mapped to a record.
    EXPECT_EQ(profile.extra->ToJson(), R"({"any":["thing"]})");
}

TEST(JsonMapperTest, WritesMembersInDeclaredOrderAndReadsThemBack) {
    Profile profile;
    profile.name = "bo";
    profile.playedMs = -5000000000LL;
    profile.ids = {4, 5};
    profile.sizes["1"] = BoardSize{6, 4};
    profile.history.push_back(BoardSize{});

    const std::string text = JsonMapper::ToText(profile);
    // The float 1 is written as 1.0, which keeps it a double in the text; an empty list gives []
    // and a null node gives null.
    EXPECT_EQ(text, R"({"name":"bo","level":1,"playedMs":-5000000000,"ratio":0.5,"speed":1.0,"sound":true,)"
                    R"("ids":[4,5],"flags":[],"board":{"row":8,"col":5},"sizes":{"1":{"row":6,"col":4}},)"
                    R"("history":[{"row":8,"col":5}],"extra":null})");

    JsonResult<Profile> back = JsonMapper::FromText<Profile>(text);
    ASSERT_TRUE(back.Ok()) << back.error;
    // Profile defines no equality, so the two records are compared through their texts.
    EXPECT_EQ(JsonMapper::ToText(back.value), text);
}

// A text that parses but does not fit Profile, with the exact message expected for it.
struct ErrorCase {
    const char* json;
    const char* error;
};

// GoogleTest finds this by argument lookup and shows the JSON text in place of the raw bytes of
// the struct.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.json; }

class JsonMapperErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonMapperErrorTest, AMemberOfTheWrongKindIsAnErrorNamingItsPath) {
    JsonResult<Profile> result = JsonMapper::FromText<Profile>(GetParam().json);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error, GetParam().error);
}

// The path joins members with dots and list positions with brackets, as in history[1].row; an
// error at the top has no path. Kinds follow the written form: 3.0 is a double although whole, and
// 2147483648, one above the largest int, becomes a long and is refused for level.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonMapperErrorTest,
    ::testing::Values(ErrorCase{R"({"level": "3"})", "level: expected int, found string"},
                      ErrorCase{R"({"level": 3.0})", "level: expected int, found double"},
                      ErrorCase{R"({"level": 2147483648})", "level: expected int, found long"},
                      ErrorCase{R"({"playedMs": 1.5})", "playedMs: expected long, found double"},
                      ErrorCase{R"({"ratio": "0.5"})", "ratio: expected number, found string"},
                      ErrorCase{R"({"sound": 1})", "sound: expected bool, found int"},
                      ErrorCase{R"({"name": 5})", "name: expected string, found int"},
                      ErrorCase{R"({"ids": {"0": 1}})", "ids: expected array, found object"},
                      ErrorCase{R"({"ids": [1, "x"]})", "ids[1]: expected int, found string"},
                      ErrorCase{R"({"board": []})", "board: expected object, found array"},
                      ErrorCase{R"({"board": {"row": true}})", "board.row: expected int, found bool"},
                      ErrorCase{R"({"sizes": {"a": {"col": "5"}}})", "sizes.a.col: expected int, found string"},
                      ErrorCase{R"({"history": [{}, {"row": []}]})", "history[1].row: expected int, found array"},
                      ErrorCase{R"([1, 2])", "expected object, found array"}));

TEST(JsonMapperTest, NoNodeOrBadTextIsAnError) {
    // A null pointer carries no type to deduce from, and the record type appears only in the
    // result, so it is named explicitly.
    JsonResult<BoardSize> noNode = JsonMapper::FromNode<BoardSize>(nullptr);
    EXPECT_EQ(noNode.error, "no JSON node to map");
    // Even a failed result holds a default record.
    EXPECT_EQ(noNode.value.row, 8);

    JsonResult<BoardSize> badText = JsonMapper::FromText<BoardSize>(R"({"row": )");
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // parser's own wording open.
    EXPECT_EQ(badText.error.rfind("Json parse error: ", 0), 0U) << badText.error;
    EXPECT_EQ(badText.value.row, 8);
}

} // namespace
