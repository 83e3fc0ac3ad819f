// JsonUtil: tolerant reads through the text form, setters, merging and JSON files.
#include "config/JsonUtil.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonParser.h"
#include "support/JsonTestHelpers.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Opens in binary mode so that the byte-order mark and line ends come back exactly as stored,
// which the byte-for-byte comparisons below rely on. A file that cannot be opened gives an empty
// string, not a failure of its own.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held before. Binary mode keeps a "\r\n" in the test data from being
// altered on the way to disk.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// One row of the parsed-read table. Results are held as text so that int, long, bool, float and
// double readers can share a single table and a single test body.
struct ParsedCase {
    const char* label;
    const char* member;  // the JSON text of member "v"
    // Gets the whole document rather than the member, because the JsonUtil getters do the lookup
    // of "v" themselves.
    std::function<std::string(const JsonNodePtr& document)> read;
    std::string result;
    // The complete expected log, level first and in order; an empty list means the read must be
    // silent.
    std::vector<std::string> logged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParsedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ParsedCase& c, std::ostream* out) { *out << c.label; }

class JsonUtilParsedReadTest : public ::testing::TestWithParam<ParsedCase> {};

TEST_P(JsonUtilParsedReadTest, ParsesTheTextForm) {
    const ParsedCase& c = GetParam();
    // Doubled braces are fmt's escape for literal ones. The member text goes in unquoted, so the
    // row decides the JSON kind: 3 gives {"v": 3}, while "3" with its quotes gives {"v": "3"}.
    JsonNodePtr document = Parse(fmt::format(R"({{"v": {}}})", c.member));
    // Created after parsing, so the comparison below is about the messages of the read alone.
    CapturingLogSink log;
    EXPECT_EQ(c.read(document), c.result);
    EXPECT_EQ(Logged(log), c.logged);
}

// These wrappers fix the fallback that a refused value shows up as: -1 for numbers, false for
// bools. A result equal to the fallback does not prove a refusal by itself; BoolMixedCaseFalse,
// for example, expects "false" from a successful read, and only its empty log tells the two apart.
std::string ReadInt(const JsonNodePtr& d) { return fmt::format("{}", JsonUtil::GetInt(d, "v", -1)); }
std::string ReadLong(const JsonNodePtr& d) { return fmt::format("{}", JsonUtil::GetLong(d, "v", -1)); }
std::string ReadBool(const JsonNodePtr& d) { return fmt::format("{}", JsonUtil::GetBool(d, "v", false)); }
std::string ReadFloat(const JsonNodePtr& d) { return fmt::format("{}", JsonUtil::GetFloat(d, "v", -1.0F)); }
std::string ReadDouble(const JsonNodePtr& d) { return fmt::format("{}", JsonUtil::GetDouble(d, "v", -1.0)); }

// The getters parse the text form of the member, which explains the less obvious rows. 3.0 is
// accepted as an int while 2.5 is not, and the bool true reads as "True", which GetBool accepts in
// any letter case but GetInt refuses. Limits are tested one step outside: 2147483648 is one more
// than the largest 32-bit int, and 1e39 is too large for a float yet fits a double. The lambda
// turns each label into the test name, so labels must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonUtilParsedReadTest,
    ::testing::Values(
        ParsedCase{"IntFromText", R"("3")", ReadInt, "3", {}},
        ParsedCase{"IntFromInt", "3", ReadInt, "3", {}},
        ParsedCase{"IntWithSpaceAndSign", R"(" +42 ")", ReadInt, "42", {}},
        ParsedCase{"NegativeInt", R"("-7")", ReadInt, "-7", {}},
        ParsedCase{"IntFromIntegralDouble", "3.0", ReadInt, "3", {}},
        ParsedCase{"IntFromFraction", "2.5", ReadInt, "-1", {"error: 2.5 is not a int, key:v"}},
        ParsedCase{"IntTwoSigns", R"("+-5")", ReadInt, "-1", {"error: +-5 is not a int, key:v"}},
        ParsedCase{"IntTrailingText", R"("5x")", ReadInt, "-1", {"error: 5x is not a int, key:v"}},
        ParsedCase{"IntOverflow", R"("2147483648")", ReadInt, "-1", {"error: 2147483648 is not a int, key:v"}},
        ParsedCase{"IntFromBool", "true", ReadInt, "-1", {"error: True is not a int, key:v"}},
        ParsedCase{"LongBeyondInt", R"("2147483648")", ReadLong, "2147483648", {}},
        ParsedCase{"LongFromLong", "-9223372036854775808", ReadLong, "-9223372036854775808", {}},
        ParsedCase{"LongOverflow", R"("9223372036854775808")", ReadLong, "-1",
                   {"error: 9223372036854775808 is not a long, key:v"}},
        ParsedCase{"BoolLowerCase", R"("true")", ReadBool, "true", {}},
        ParsedCase{"BoolUpperCase", R"("TRUE")", ReadBool, "true", {}},
        ParsedCase{"BoolMixedCaseFalse", R"(" fAlSe ")", ReadBool, "false", {}},
        ParsedCase{"BoolFromBool", "true", ReadBool, "true", {}},
        ParsedCase{"BoolFromNumber", "1", ReadBool, "false", {"error: 1 is not a bool, key:v"}},
        ParsedCase{"BoolFromWord", R"("yes")", ReadBool, "false", {"error: yes is not a bool, key:v"}},
        ParsedCase{"FloatFromText", R"(" 2.5 ")", ReadFloat, "2.5", {}},
        ParsedCase{"FloatFromInt", "7", ReadFloat, "7", {}},
        ParsedCase{"FloatWithoutLeadingDigit", R"(".5")", ReadFloat, "0.5", {}},
        ParsedCase{"FloatWithExponent", R"("-1.5e3")", ReadFloat, "-1500", {}},
        ParsedCase{"FloatOutOfRange", R"("1e39")", ReadFloat, "-1", {"error: 1e39 is not a float, key:v"}},
        ParsedCase{"FloatHex", R"("0x10")", ReadFloat, "-1", {"error: 0x10 is not a float, key:v"}},
        ParsedCase{"FloatInfinity", R"("inf")", ReadFloat, "-1", {"error: inf is not a float, key:v"}},
        ParsedCase{"DoubleBeyondFloat", R"("1e39")", ReadDouble, "1e+39", {}},
        ParsedCase{"DoubleFromDouble", "0.1", ReadDouble, "0.1", {}},
        ParsedCase{"DoubleNan", R"("nan")", ReadDouble, "-1", {"error: nan is not a double, key:v"}},
        ParsedCase{"DoubleLoneExponent", R"("1e")", ReadDouble, "-1", {"error: 1e is not a double, key:v"}},
        ParsedCase{"DoubleEmpty", R"("")", ReadDouble, "-1", {"error:  is not a double, key:v"}}),
    [](const ::testing::TestParamInfo<ParsedCase>& caseInfo) { return std::string(caseInfo.param.label); });

// Two stages each log a line: the lookup warns and yields empty text, then parsing that text
// fails. The empty text is why the error has two spaces after the colon.
TEST(JsonUtilTest, AMissingMemberWarnsThenFailsToParse) {
    JsonNodePtr document = Parse(R"({"level": "3"})");
    CapturingLogSink log;
    EXPECT_EQ(JsonUtil::GetInt(document, "gone", 6), 6);
    EXPECT_EQ(Logged(log), (std::vector<std::string>{"warning: Json key not found: gone", "error:  is not a int, key:gone"}));

    log.Clear();
    EXPECT_EQ(JsonUtil::GetInt(document, "gone", 6, true), 6);
    // Here the member exists but "3" is not a bool, so the flag is shown to silence the parse
    // error as well as the missing-key warning.
    EXPECT_EQ(JsonUtil::GetBool(document, "level", true, true), true);
    EXPECT_TRUE(log.Entries().empty()) << "ignoreError silences both";

    // A null document goes through the same two stages; only the wording of the warning differs.
    EXPECT_EQ(JsonUtil::GetInt(nullptr, "level", 6), 6);
    EXPECT_EQ(Logged(log), (std::vector<std::string>{"warning: Json data is null", "error:  is not a int, key:level"}));
}

// Scalars come out as their text form, with bools capitalised. An object gives only a description
// of its kind, so callers who want its JSON need GetJsonString.
TEST(JsonUtilTest, GetStringGivesTheTextFormOfAnyKind) {
    JsonNodePtr document = Parse(R"({"t": "x", "i": 5, "b": false, "d": 0.5, "o": {"a": 1}})");
    CapturingLogSink log;
    EXPECT_EQ(JsonUtil::GetString(document, "t"), "x");
    EXPECT_EQ(JsonUtil::GetString(document, "i"), "5");
    EXPECT_EQ(JsonUtil::GetString(document, "b"), "False");
    EXPECT_EQ(JsonUtil::GetString(document, "d"), "0.5");
    EXPECT_EQ(JsonUtil::GetString(document, "o"), "JsonNode(object)");
    EXPECT_TRUE(log.Entries().empty());
    // An int node has no members, so asking it for one counts as a missing key: a warning and the
    // fallback.
    EXPECT_EQ(JsonUtil::GetString(document->Get("i"), "t", "fallback"), "fallback");
    EXPECT_EQ(Logged(log), std::vector<std::string>{"warning: Json key not found: t"});
}

// Unlike the scalar getters, these log a missing key as an error, and there is no fallback: the
// result is a null node or an empty string.
TEST(JsonUtilTest, GetJsonLogsErrorsForMissingMembersAndNonObjects) {
    JsonNodePtr document = Parse(R"({"o": {"a": [1, 2]}, "list": [1]})");
    CapturingLogSink log;
    // Compares pointers: the caller gets the node held by the document, so changing it changes the
    // document.
    EXPECT_EQ(JsonUtil::GetJson(document, "o"), document->Get("o"));
    EXPECT_EQ(JsonUtil::GetJsonString(document, "o"), R"({"a":[1,2]})");
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(JsonUtil::GetJson(document, "gone"), nullptr);
    EXPECT_EQ(JsonUtil::GetJson(document->Get("list"), "a"), nullptr);
    EXPECT_EQ(JsonUtil::GetJsonString(document, "gone"), "");
    EXPECT_EQ(JsonUtil::GetJson(nullptr, "o", true), nullptr);
    EXPECT_EQ(JsonUtil::GetJson(document, "gone", true), nullptr);
    // Five failing calls leave four lines. The flag silences the missing key in the last call, but
    // the null document before it is still reported.
    EXPECT_EQ(Logged(log), (std::vector<std::string>{"error: Json key not found: gone", "error: Json key not found: a",
                                                     "error: Json key not found: gone", "error: Json data is null"}));
}

// GetStrValue returns its fallback for a missing key without logging, where GetString would warn.
// A null document does produce a warning.
TEST(JsonUtilTest, GetStrValueAndContainsKey) {
    JsonNodePtr document = Parse(R"({"i": 5, "list": []})");
    CapturingLogSink log;
    EXPECT_EQ(JsonUtil::GetStrValue(document, "i"), "5");
    EXPECT_EQ(JsonUtil::GetStrValue(document, "gone", "fallback"), "fallback");
    EXPECT_TRUE(JsonUtil::ContainsKey(document, "list"));
    EXPECT_FALSE(JsonUtil::ContainsKey(document, "gone"));
    EXPECT_TRUE(log.Entries().empty());

    // The query has a side effect to keep in mind: a node straight from New() is an object after
    // ContainsKey has looked into it.
    JsonNodePtr fresh = JsonNode::New();
    EXPECT_FALSE(JsonUtil::ContainsKey(fresh, "a"));
    EXPECT_TRUE(fresh->IsObject());

    EXPECT_EQ(JsonUtil::GetStrValue(nullptr, "i", "fallback"), "fallback");
    EXPECT_EQ(Logged(log), std::vector<std::string>{"warning: The jsondata is null"});
}

// The static type of the argument decides, not its value: the int64 3 would fit an int and is
// still dropped. Dropped values leave no member and no log line, so a caller gets no sign of them.
TEST(JsonUtilTest, SetValueStoresOnlyItsFiveTypes) {
    JsonNodePtr node = JsonNode::NewObject();
    JsonNodePtr child = JsonNode::NewArray();
    CapturingLogSink log;
    JsonUtil::SetValue(node, "int", 3);
    JsonUtil::SetValue(node, "text", "x");
    JsonUtil::SetValue(node, "float", 0.5F);
    JsonUtil::SetValue(node, "bool", true);
    JsonUtil::SetValue(node, "node", child);
    JsonUtil::SetValue(node, "long", std::int64_t{3});
    JsonUtil::SetValue(node, "double", 0.5);
    JsonUtil::SetValue(node, "null", nullptr);
    // JsonNodePtr is an accepted type, but a null pointer is skipped rather than stored as a JSON
    // null.
    JsonUtil::SetValue(node, "nullNode", JsonNodePtr());
    EXPECT_EQ(node->ToJson(), R"({"int":3,"text":"x","float":0.5,"bool":true,"node":[]})");
    EXPECT_TRUE(node->Get("int")->IsInt());
    // A float is stored as a double node; there is no separate float kind to look for when reading
    // it back.
    EXPECT_TRUE(node->Get("float")->IsDouble());
    EXPECT_EQ(node->Get("node"), child);
    EXPECT_TRUE(log.Entries().empty());
}

// The first call creates "data" and later calls add to the same object. The double 1.5 is dropped
// silently, as in SetValue.
TEST(JsonUtilTest, AddUnderDataNodeCreatesTheDataMemberOnce) {
    JsonNodePtr root = JsonNode::NewObject();
    JsonUtil::AddUnderDataNode(root, "gold", 5);
    JsonUtil::AddUnderDataNode(root, "name", "ann");
    JsonUtil::AddUnderDataNode(root, "skipped", 1.5);
    EXPECT_EQ(root->ToJson(), R"({"data":{"gold":5,"name":"ann"}})");

    // The data member is created before the value is looked at, so even an unsupported value
    // leaves a trace in the root.
    JsonNodePtr empty = JsonNode::NewObject();
    JsonUtil::AddUnderDataNode(empty, "nothing", nullptr);
    EXPECT_EQ(empty->ToJson(), R"({"data":null})") << "the data member stays kindless without a value";
}

// Merges the second document into the first. An overridden member keeps its old position, as "b"
// and "c" do, and a new one such as "d" is appended. Warnings follow the order of the second
// document, hence "c" before "b".
TEST(JsonUtilTest, UnionCopiesMembersAndTheSecondWins) {
    JsonNodePtr src = Parse(R"({"a": 1, "b": 2, "c": 3})");
    JsonNodePtr dst = Parse(R"({"c": "new c", "d": [4], "b": "new b"})");
    CapturingLogSink log;
    JsonUtil::Union(src, dst);
    EXPECT_EQ(src->ToJson(), R"({"a":1,"b":"new b","c":"new c","d":[4]})");
    EXPECT_EQ(src->Get("d"), dst->Get("d")) << "members are shared, not copied";
    EXPECT_EQ(Logged(log), (std::vector<std::string>{"warning: Duplicated key [c], Override!",
                                                     "warning: Duplicated key [b], Override!"}));
    // The second document must come through the merge unchanged, order included.
    EXPECT_EQ(dst->ToJson(), R"({"c":"new c","d":[4],"b":"new b"})");
}

// Pins the exact layout: four spaces per level, plain "\n" line ends and no line end after the
// last brace.
TEST(JsonUtilTest, CreateJsonArrayAndPrettyPrint) {
    JsonNodePtr array = JsonUtil::CreateJsonArray();
    EXPECT_TRUE(array->IsArray());
    EXPECT_EQ(array->Count(), 0);
    JsonNodePtr document = Parse(R"({"a": [1]})");
    EXPECT_EQ(JsonUtil::GetPrettyPrint(document), "{\n    \"a\": [\n        1\n    ]\n}");
}

TEST(JsonUtilTest, WriteJsonWritesTrimmedTextWithAByteOrderMark) {
    TempFolder folder;
    const std::string path = (folder / "doc.json").string();
    JsonNodePtr document = Parse(R"({"name": "café", "list": [1, 2.5, true]})");

    ASSERT_TRUE(JsonUtil::WriteJson(path, document));
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF{\"name\":\"caf\xC3\xA9\",\"list\":[1,2.5,true]}");

    ASSERT_TRUE(JsonUtil::WriteJson(path, document, true));
    const std::string pretty = ReadBytes(path);
    // Five bytes are the three of the mark plus "{\n", which also shows that the line end is not
    // turned into "\r\n".
    EXPECT_EQ(pretty.substr(0, 5), "\xEF\xBB\xBF{\n");
    EXPECT_EQ(pretty.back(), '}');

    JsonNodePtr back = JsonUtil::ReadJson(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ToJson(), document->ToJson());
    // Compares the full folder listing, with {} as the end iterator, so a leftover file of any
    // name would fail the test.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder.path()), {}),
              std::vector<std::filesystem::path>{folder / "doc.json"})
        << "no temporary file is left behind";
}

// The mark has to be skipped before trimming, since the white space in bom.json comes after it. A
// file without a mark is read just the same.
TEST(JsonUtilTest, ReadJsonAcceptsBomAndSurroundingWhiteSpace) {
    TempFolder folder;
    WriteBytes(folder / "bom.json", "\xEF\xBB\xBF \r\n {\"a\": 1} \n\n");
    WriteBytes(folder / "plain.json", "[1]");
    EXPECT_EQ(JsonUtil::ReadJson((folder / "bom.json").string())->ToJson(), R"({"a":1})");
    EXPECT_EQ(JsonUtil::ReadJson((folder / "plain.json").string())->ToJson(), "[1]");
}

// All three cases return null, so the log is what separates them: silence for a missing file, one
// error each for malformed text and for a path that is a folder.
TEST(JsonUtilTest, ReadJsonGivesNullForMissingUnreadableAndMalformedFiles) {
    TempFolder folder;
    CapturingLogSink log;
    EXPECT_EQ(JsonUtil::ReadJson((folder / "missing.json").string()), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "a missing file is not a problem";

    WriteBytes(folder / "broken.json", "\xEF\xBB\xBF{\"a\": ");
    EXPECT_EQ(JsonUtil::ReadJson((folder / "broken.json").string()), nullptr);
    EXPECT_EQ(JsonUtil::ReadJson(folder.path().string()), nullptr);
    // Must be an ASSERT, because the lines below index both entries.
    ASSERT_EQ(log.Entries().size(), 2U);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_NE(log.Entries()[0].message.find("broken.json: Json parse error"), std::string::npos);
    EXPECT_NE(log.Entries()[1].message.find("not a regular file"), std::string::npos);
}

// Covers two points of failure: the target's parent folder does not exist, and the final rename is
// refused.
TEST(JsonUtilTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    CapturingLogSink log;
    JsonNodePtr document = Parse(R"({"a": 1})");

    EXPECT_FALSE(JsonUtil::WriteJson((folder / "no-such-folder" / "doc.json").string(), document));
    // WriteJson does not create parent folders; that is left to the caller.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));

    // A folder in the way: the rename fails after the temporary file was written.
    std::filesystem::create_directory(folder / "taken");
    WriteBytes(folder / "taken" / "keep.txt", "old");
    EXPECT_FALSE(JsonUtil::WriteJson((folder / "taken").string(), document));
    EXPECT_EQ(ReadBytes(folder / "taken" / "keep.txt"), "old");
    // The temporary file is named after the target with ".tmp" added, and has to be removed when
    // the rename fails.
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.tmp"));

    // Both failures share this prefix, while the message checked next belongs to the rename.
    EXPECT_EQ(log.Count(LogLevel::Error, "WriteJson failed for "), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot replace the file"));
}

// The old content is far longer than the six new bytes, so writing over it without truncating or
// replacing the file would leave a tail of x characters.
TEST(JsonUtilTest, WriteJsonReplacesEarlierContent) {
    TempFolder folder;
    const std::string path = (folder / "doc.json").string();
    WriteBytes(path, std::string(1000, 'x'));
    ASSERT_TRUE(JsonUtil::WriteJson(path, Parse("[1]")));
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF[1]");
}

} // namespace
