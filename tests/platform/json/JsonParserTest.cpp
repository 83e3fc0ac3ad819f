// JsonParser: number kinds, round trips, and clean errors for malformed documents.
#include "platform/json/JsonParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Binary mode hands over the bytes unaltered, so a malformed fixture reaches the parser exactly as
// it is stored. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order of a directory_iterator is unspecified, so the paths are sorted to give failures the
// same order on every machine. A folder that does not exist throws instead of returning an empty
// list.
std::vector<std::filesystem::path> FixtureFiles(const char* folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUORVANE_FIXTURES) / "json" / folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct NumberCase {
    const char* text;
    JsonKind kind;  // JsonKind::None: the number is refused
    // Expected ToJson() output. It is compared only when the parse succeeds, so refused numbers
    // leave it empty.
    const char* written;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumberCase. Failures then name the number instead of dumping the bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.text; }

class JsonParserNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonParserNumberTest, ChoosesTheNodeKindFromTheText) {
    const NumberCase& c = GetParam();
    JsonResult<JsonNodePtr> result = JsonParser::Parse(c.text);
    // Refused numbers return from this branch, because the checks further down dereference a value
    // that is null here.
    if (c.kind == JsonKind::None) {
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.value, nullptr);
        EXPECT_NE(result.error.find("does not fit in 64 bits"), std::string::npos) << result.error;
        return;
    }
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.value->Kind(), c.kind);
    EXPECT_EQ(result.value->ToJson(), c.written);
}

// The rows sit on both sides of each limit: 2147483647 is still an Int and one more becomes a
// Long, while 9223372036854775808 is refused rather than rounded to a Double. A fraction or an
// exponent is enough to choose Double, so 1e2 is written as 100.0. The sign of zero is lost in -0,
// an Int, but kept in -0.0.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, JsonParserNumberTest,
    ::testing::Values(NumberCase{"0", JsonKind::Int, "0"},
                      NumberCase{"-0", JsonKind::Int, "0"},
                      NumberCase{"2147483647", JsonKind::Int, "2147483647"},
                      NumberCase{"-2147483648", JsonKind::Int, "-2147483648"},
                      NumberCase{"2147483648", JsonKind::Long, "2147483648"},
                      NumberCase{"-2147483649", JsonKind::Long, "-2147483649"},
                      NumberCase{"9223372036854775807", JsonKind::Long, "9223372036854775807"},
                      NumberCase{"-9223372036854775808", JsonKind::Long, "-9223372036854775808"},
                      NumberCase{"9223372036854775808", JsonKind::None, ""},
                      NumberCase{"-9223372036854775809", JsonKind::None, ""},
                      NumberCase{"18446744073709551616", JsonKind::None, ""},
                      NumberCase{"1.0", JsonKind::Double, "1.0"},
                      NumberCase{"1e2", JsonKind::Double, "100.0"},
                      NumberCase{"1E-2", JsonKind::Double, "0.01"},
                      NumberCase{"-0.0", JsonKind::Double, "-0.0"},
                      NumberCase{"1e20", JsonKind::Double, "1e+20"}));

TEST(JsonParserTest, DoublesReadBackEqual) {
    // Among these are the smallest subnormal, the smallest normal and the largest finite double, a
    // value that needs 17 significant digits, and a float widened to double. The whole number 3.0
    // must keep a mark of its kind in the text, or it would read back as an Int.
    const double values[] = {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-10, 5e-324, 2.2250738585072014e-308,
                             1.7976931348623157e308, -123456789.125, 3.0, 0.30000000000000004,
                             static_cast<double>(2.7F)};
    for (double value : values) {
        const std::string text = JsonNode::NewDouble(value)->ToJson();
        JsonResult<JsonNodePtr> result = JsonParser::Parse(text);
        ASSERT_TRUE(result.Ok()) << text;
        ASSERT_TRUE(result.value->IsDouble()) << text;
        // Exact equality is meant here: a text with too few digits would give a neighbouring
        // double.
        EXPECT_EQ(result.value->AsDouble(), value) << text;
    }
    // -0.0 compares equal to 0.0, so the equality check in the loop could not notice a lost sign;
    // signbit does.
    JsonResult<JsonNodePtr> negativeZero = JsonParser::Parse(JsonNode::NewDouble(-0.0)->ToJson());
    EXPECT_TRUE(std::signbit(negativeZero.value->AsDouble()));
}

TEST(JsonParserTest, DocumentsReadBackAsWritten) {
    const std::string text =
        R"({"z":{"nested":[1,2147483648,2.5,"x",true,null,{}]},"a":[],"m":"caf\u00e9","":-1})";
    JsonResult<JsonNodePtr> first = JsonParser::Parse(text);
    ASSERT_TRUE(first.Ok()) << first.error;
    EXPECT_EQ(first.value->Keys(), (std::vector<std::string>{"z", "a", "m", ""}));
    EXPECT_EQ(first.value->Get("m")->AsString(), "caf\xC3\xA9");
    EXPECT_TRUE(first.value->Get("z")->Get("nested")->At(5)->IsNone());

    const std::string written = first.value->ToJson();
    // The writer puts out the character itself, not the escape, which is the one place where the
    // output differs from the input.
    EXPECT_EQ(written, R"({"z":{"nested":[1,2147483648,2.5,"x",true,null,{}]},"a":[],"m":"café","":-1})");
    // The other output form of ToJson may differ in its text, but it must parse to a document with
    // the same compact form.
    JsonResult<JsonNodePtr> second = JsonParser::Parse(first.value->ToJson(true));
    ASSERT_TRUE(second.Ok()) << second.error;
    EXPECT_EQ(second.value->ToJson(), written);
}

TEST(JsonParserTest, ALaterDuplicateMemberWinsAtTheFirstPosition) {
    JsonResult<JsonNodePtr> result = JsonParser::Parse(R"({"a":1,"b":2,"a":{"c":3}})");
    ASSERT_TRUE(result.Ok());
    // The second "a" replaces the value 1 but keeps the place ahead of "b".
    EXPECT_EQ(result.value->ToJson(), R"({"a":{"c":3},"b":2})");
}

TEST(JsonParserTest, NestingIsLimited) {
    const int limit = JsonParser::MAX_DEPTH;
    // nested(3) gives [[[]]], so the argument is exactly the number of open arrays.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };

    JsonResult<JsonNodePtr> atLimit = JsonParser::Parse(nested(limit));
    EXPECT_TRUE(atLimit.Ok()) << atLimit.error;

    JsonResult<JsonNodePtr> beyond = JsonParser::Parse(nested(limit + 1));
    EXPECT_FALSE(beyond.Ok());
    EXPECT_EQ(beyond.value, nullptr);
    // The message spells out the limit, so a change of MAX_DEPTH needs a change here as well.
    EXPECT_EQ(beyond.error, "Json nesting is deeper than 256 levels");
}

TEST(JsonParserTest, ValidFixturesParse) {
    for (const auto& path : FixtureFiles("valid")) {
        JsonResult<JsonNodePtr> result = JsonParser::Parse(ReadFile(path));
        EXPECT_TRUE(result.Ok()) << path.filename() << ": " << result.error;
        EXPECT_NE(result.value, nullptr) << path.filename();
    }
}

TEST(JsonParserTest, MalformedFixturesGiveAnErrorAndNoNode) {
    const auto files = FixtureFiles("malformed");
    // An empty folder would let the loop pass without having checked anything.
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        JsonResult<JsonNodePtr> result = JsonParser::Parse(ReadFile(path));
        EXPECT_FALSE(result.Ok()) << path.filename() << " parsed";
        EXPECT_EQ(result.value, nullptr) << path.filename();
        EXPECT_FALSE(result.error.empty()) << path.filename();
    }
}

TEST(JsonParserTest, ErrorsSayWhatWentWrong) {
    // Column 9 is the closing brace: the comma in column 8 is legal until no member follows it.
    EXPECT_NE(JsonParser::Parse(R"({"a": 1,})").error.find("parse error at line 1, column 9"), std::string::npos);
    // The byte FF cannot occur anywhere in UTF-8.
    EXPECT_NE(JsonParser::Parse("[\"\xff\"]").error.find("ill-formed UTF-8"), std::string::npos);
    // 1e400 is beyond the largest double, about 1.8e308, and has to be an error rather than
    // infinity.
    EXPECT_NE(JsonParser::Parse("[1e400]").error.find("number overflow"), std::string::npos);
}

} // namespace
