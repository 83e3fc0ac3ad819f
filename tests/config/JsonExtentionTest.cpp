// JsonExtention: guarded reads with their defaults and warnings, setters, array filters.
#include "config/JsonExtention.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonParser.h"
#include "support/JsonTestHelpers.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Holds one member of each kind that the readers must tell apart: "level" is a digit in text form,
// "big" is above the int limit of 2147483647, and "nothing" is present but null. Every call parses
// a new document, so cases cannot affect each other.
JsonNodePtr Document() {
    return Parse(R"({"level": "3", "count": 5, "big": 5000000000, "ratio": 2.5, "flag": true, "name": "ann",
                     "list": [1, 2], "obj": {"a": 1}, "nothing": null})");
}

// One guarded read. The lambda turns its result into text, which lets a single table hold reads of
// every type; `logged` lists the exact messages in order, and an empty list demands silence.
struct ReadCase {
    const char* label;
    std::function<std::string(const JsonNodePtr& document)> read;
    std::string result;
    std::vector<std::string> logged;
};

// gtest finds this overload through the argument's namespace and prints the label in place of the
// bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.label; }

class JsonExtentionReadTest : public ::testing::TestWithParam<ReadCase> {};

// Compares the complete log and not just a part of it, so an extra message fails a case as surely
// as a missing one.
TEST_P(JsonExtentionReadTest, GivesTheResultAndLogsExactly) {
    const ReadCase& c = GetParam();
    JsonNodePtr document = Document();
    // Created after the document, so that only messages from the read itself are compared.
    CapturingLogSink log;
    EXPECT_EQ(c.read(document), c.result);
    EXPECT_EQ(Logged(log), c.logged);
}

// Formats numbers and booleans through fmt, so true becomes "true" and 2.5 becomes "2.5".
template <typename T>
std::string Text(const T& value) {
    return fmt::format("{}", value);
}

// Chosen over the template for nodes, since a non-template function wins an equal match. A null
// pointer and a JSON null node both come out as "null", so cases using it do not tell the two
// apart.
std::string Text(const JsonNodePtr& node) { return node ? node->ToJson() : "null"; }

// A null node pointer, passed wherever a case needs "no node at all"; that is different from a
// JSON null or a node without a kind.
const JsonNodePtr NO_NODE;

// With a key, a missing or mismatched member gives the caller's default and a warning, which the
// quiet flag suppresses, except that GetString still warns about a wrong kind. With an empty key
// the node itself is read strictly: text read as int gives 0 and an error, not the default 9, and
// GetLong refuses an int node though it widens an int member. GetFloat takes ints but neither text
// nor longs. The labels become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Reads, JsonExtentionReadTest,
    ::testing::Values(
        ReadCase{"IntMember", [](auto& d) { return Text(JsonExtention::GetInt(d, "count")); }, "5", {}},
        ReadCase{"IntFromTextMember", [](auto& d) { return Text(JsonExtention::GetInt(d, "level", true, 7)); }, "7",
                 {"warning: The jsondata is not int:level"}},
        ReadCase{"IntFromTextMemberQuietly", [](auto& d) { return Text(JsonExtention::GetInt(d, "level", false, 7)); }, "7", {}},
        ReadCase{"IntFromLongMember", [](auto& d) { return Text(JsonExtention::GetInt(d, "big")); }, "0",
                 {"warning: The jsondata is not int:big"}},
        ReadCase{"IntMissing", [](auto& d) { return Text(JsonExtention::GetInt(d, "gone", true, -1)); }, "-1",
                 {"warning: The jsondata dont have key:gone"}},
        ReadCase{"IntMissingQuietly", [](auto& d) { return Text(JsonExtention::GetInt(d, "gone", false, -1)); }, "-1", {}},
        ReadCase{"IntOfNullNode", [](auto&) { return Text(JsonExtention::GetInt(NO_NODE, "count", true, 4)); }, "4",
                 {"warning: The jsondata is null"}},
        ReadCase{"IntOfNullNodeQuietly", [](auto&) { return Text(JsonExtention::GetInt(NO_NODE, "count", false, 4)); }, "4", {}},
        ReadCase{"IntOfNodeItself", [](auto& d) { return Text(JsonExtention::GetInt(d->Get("count"), "", true, 9)); }, "5", {}},
        ReadCase{"IntOfTextNodeItselfIsATypeError",
                 [](auto& d) { return Text(JsonExtention::GetInt(d->Get("level"), "", true, 9)); }, "0",
                 {"error: JsonNode: reading an int is not possible on a node of kind string"}},
        ReadCase{"IntOfArrayIsATypeError", [](auto& d) { return Text(JsonExtention::GetInt(d->Get("list"), "a", true, 9)); }, "9",
                 {"error: JsonNode: asking for a member is not possible on a node of kind array"}},

        ReadCase{"StringMember", [](auto& d) { return JsonExtention::GetString(d, "name"); }, "ann", {}},
        ReadCase{"StringFromIntWarnsEvenQuietly", [](auto& d) { return JsonExtention::GetString(d, "count", false); }, "5",
                 {"warning: The jsondata is not string:count"}},
        ReadCase{"StringFromBool", [](auto& d) { return JsonExtention::GetString(d, "flag"); }, "True",
                 {"warning: The jsondata is not string:flag"}},
        ReadCase{"StringFromObject", [](auto& d) { return JsonExtention::GetString(d, "obj"); }, "JsonNode(object)",
                 {"warning: The jsondata is not string:obj"}},
        ReadCase{"StringMissing", [](auto& d) { return JsonExtention::GetString(d, "gone", true, "fallback"); }, "fallback",
                 {"warning: The jsondata dont have key:gone"}},
        ReadCase{"StringOfNullNode", [](auto&) { return JsonExtention::GetString(NO_NODE, "name", true, "fallback"); },
                 "fallback", {"warning: The jsondata is null"}},

        ReadCase{"NodeMember", [](auto& d) { return Text(JsonExtention::GetNode(d, "obj")); }, R"({"a":1})", {}},
        ReadCase{"NodeOfJsonNull", [](auto& d) { return Text(JsonExtention::GetNode(d, "nothing")); }, "null", {}},
        ReadCase{"NodeMissing", [](auto& d) { return Text(JsonExtention::GetNode(d, "gone")); }, "null",
                 {"warning: The jsondata dont have key:gone"}},
        ReadCase{"NodeMissingQuietly", [](auto& d) { return Text(JsonExtention::GetNode(d, "gone", false)); }, "null", {}},
        ReadCase{"NodeOfNullNode", [](auto&) { return Text(JsonExtention::GetNode(NO_NODE, "obj")); }, "null",
                 {"warning: The jsondata is null"}},

        ReadCase{"BoolMember", [](auto& d) { return Text(JsonExtention::GetBool(d, "flag")); }, "true", {}},
        ReadCase{"BoolFromInt", [](auto& d) { return Text(JsonExtention::GetBool(d, "count", true, true)); }, "true",
                 {"warning: The jsondata is not bool:count"}},
        ReadCase{"BoolFromIntQuietly", [](auto& d) { return Text(JsonExtention::GetBool(d, "count", false)); }, "false", {}},

        ReadCase{"LongMember", [](auto& d) { return Text(JsonExtention::GetLong(d, "big")); }, "5000000000", {}},
        ReadCase{"LongFromIntWidens", [](auto& d) { return Text(JsonExtention::GetLong(d, "count")); }, "5", {}},
        ReadCase{"LongFromDouble", [](auto& d) { return Text(JsonExtention::GetLong(d, "ratio")); }, "0",
                 {"warning: The jsondata is not long:ratio"}},
        ReadCase{"LongFromDoubleQuietly", [](auto& d) { return Text(JsonExtention::GetLong(d, "ratio", false)); }, "0", {}},
        ReadCase{"LongOfIntNodeItselfIsStrict", [](auto& d) { return Text(JsonExtention::GetLong(d->Get("count"), "")); }, "0",
                 {"error: JsonNode: reading a long is not possible on a node of kind int"}},

        ReadCase{"FloatFromDouble", [](auto& d) { return Text(JsonExtention::GetFloat(d, "ratio")); }, "2.5", {}},
        ReadCase{"FloatFromInt", [](auto& d) { return Text(JsonExtention::GetFloat(d, "count")); }, "5", {}},
        ReadCase{"FloatFromText", [](auto& d) { return Text(JsonExtention::GetFloat(d, "level")); }, "0",
                 {"warning: The jsondata is not double:level"}},
        ReadCase{"FloatFromLong", [](auto& d) { return Text(JsonExtention::GetFloat(d, "big")); }, "0",
                 {"warning: The jsondata is not double:big"}},
        ReadCase{"FloatMissingAlwaysWarns", [](auto& d) { return Text(JsonExtention::GetFloat(d, "gone")); }, "0",
                 {"warning: The jsondata dont have key:gone"}},
        ReadCase{"FloatOfNullNode", [](auto&) { return Text(JsonExtention::GetFloat(NO_NODE, "ratio")); }, "0",
                 {"warning: The jsondata is null"}},

        ReadCase{"ContainsMember", [](auto& d) { return Text(JsonExtention::ContainsKey(d, "nothing")); }, "true", {}},
        ReadCase{"ContainsMissing", [](auto& d) { return Text(JsonExtention::ContainsKey(d, "gone")); }, "false", {}},
        ReadCase{"ContainsOnArray", [](auto& d) { return Text(JsonExtention::ContainsKey(d->Get("list"), "a")); }, "false", {}},
        ReadCase{"ContainsOnNullNode", [](auto&) { return Text(JsonExtention::ContainsKey(NO_NODE, "a")); }, "false",
                 {"warning: The jsondata is null"}}),
    [](const ::testing::TestParamInfo<ReadCase>& caseInfo) { return std::string(caseInfo.param.label); });

// Reading from a kindless node has a side effect: GetInt turns it into an empty object, then
// reports the key as missing. ContainsKey answers false and leaves the node without a kind.
TEST(JsonExtentionTest, AKindlessNodeReadsAsAnEmptyObjectAndBecomesOne) {
    CapturingLogSink log;
    JsonNodePtr fresh = JsonNode::New();
    EXPECT_EQ(JsonExtention::GetInt(fresh, "level", true, 3), 3);
    EXPECT_TRUE(fresh->IsObject());
    EXPECT_EQ(Logged(log), std::vector<std::string>{"warning: The jsondata dont have key:level"});

    JsonNodePtr untouched = JsonNode::New();
    EXPECT_FALSE(JsonExtention::ContainsKey(untouched, "level"));
    EXPECT_TRUE(untouched->IsNone()) << "ContainsKey asks only objects";
}

// The results are ignored on purpose; what matters is that mismatched and missing reads neither
// convert a member nor add one, which the serialized text before and after shows.
TEST(JsonExtentionTest, AFailedReadChangesNoMember) {
    JsonNodePtr document = Document();
    const std::string before = document->ToJson();
    CapturingLogSink log;
    JsonExtention::GetInt(document, "level");
    JsonExtention::GetString(document, "count");
    JsonExtention::GetBool(document, "gone");
    JsonExtention::GetFloat(document, "name");
    EXPECT_EQ(document->ToJson(), before);
}

// One SetValue call: the value, the type name passed along, and what must be stored under the key.
// In `json` the serialized form shows rounding that the kind alone would hide.
struct SetCase {
    const char* label;
    JsonLooseValue value;
    const char* type;
    JsonKind kind;  // JsonKind::None: nothing is stored
    std::string json;
    std::vector<std::string> logged;
};

// Gives failing cases a readable label, as for ReadCase.
void PrintTo(const SetCase& c, std::ostream* out) { *out << c.label; }

class JsonExtentionSetValueTest : public ::testing::TestWithParam<SetCase> {};

// The type name decides the outcome for doubles alone; text, booleans, nodes and integers are
// stored by their own type whatever the name says.
TEST_P(JsonExtentionSetValueTest, StoresByTheValuesOwnTypeAndDoublesByTheTypeName) {
    const SetCase& c = GetParam();
    JsonNodePtr node = JsonNode::NewObject();
    CapturingLogSink log;
    // The result is 0 even when the value is refused, so a caller learns about a refusal from the
    // log or the missing member and not from the return value.
    EXPECT_EQ(JsonExtention::SetValue(node, "k", c.value, c.type), 0);
    EXPECT_EQ(Logged(log), c.logged);
    JsonNodePtr stored = node->Get("k");
    // A refused value must leave no member behind, not even a null one. The return keeps the
    // checks below from using a null pointer.
    if (c.kind == JsonKind::None) {
        EXPECT_EQ(stored, nullptr);
        return;
    }
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Kind(), c.kind);
    EXPECT_EQ(stored->ToJson(), c.json);
}

// Conversion truncates towards zero, so 2.7 becomes 2 and -2.7 becomes -2. "float" rounds to
// single precision first and stores the result as a double, hence 2.700000047683716. A double
// outside the target's range is refused and not wrapped: 3e9 exceeds the int limit, 1e300 the
// float limit, and NaN fits no integer. A double with an empty or unknown type name is refused
// too.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonExtentionSetValueTest,
    ::testing::Values(
        SetCase{"Text", "x", "", JsonKind::String, R"("x")", {}},
        SetCase{"TextWinsOverTypeName", std::string("7"), "int", JsonKind::String, R"("7")", {}},
        SetCase{"Bool", true, "", JsonKind::Bool, "true", {}},
        SetCase{"Node", JsonNode::NewArray(), "", JsonKind::Array, "[]", {}},
        SetCase{"Int", 5, "", JsonKind::Int, "5", {}},
        SetCase{"Long", std::int64_t{5}, "", JsonKind::Long, "5", {}},
        SetCase{"DoubleAsInt", 2.7, "int", JsonKind::Int, "2", {}},
        SetCase{"NegativeDoubleAsIntTruncates", -2.7, "int", JsonKind::Int, "-2", {}},
        SetCase{"DoubleAsLong", 5e9 + 0.5, "long", JsonKind::Long, "5000000000", {}},
        SetCase{"DoubleAsFloat", 2.7, "float", JsonKind::Double, "2.700000047683716", {}},
        SetCase{"DoubleAsDouble", 2.7, "double", JsonKind::Double, "2.7", {}},
        SetCase{"DoubleWithoutType", 2.7, "", JsonKind::None, "", {"warning: The value unknown: 2.7"}},
        SetCase{"DoubleWithUnknownType", 2.7, "decimal", JsonKind::None, "", {"warning: The value unknown: 2.7"}},
        SetCase{"DoubleTooLargeForInt", 3e9, "int", JsonKind::None, "", {"warning: The value unknown: 3000000000"}},
        SetCase{"NanAsLong", std::nan(""), "long", JsonKind::None, "", {"warning: The value unknown: nan"}},
        SetCase{"DoubleTooLargeForFloat", 1e300, "float", JsonKind::None, "", {"warning: The value unknown: 1e+300"}},
        SetCase{"Null", nullptr, "double", JsonKind::None, "", {"warning: The value unknown: "}}),
    [](const ::testing::TestParamInfo<SetCase>& caseInfo) { return std::string(caseInfo.param.label); });

// A null node is the case that SetValue reports through its result: -1 here, against 0 for a
// refused value on a real object.
TEST(JsonExtentionTest, SetValueOnANullNodeWarnsAndGivesMinusOne) {
    CapturingLogSink log;
    EXPECT_EQ(JsonExtention::SetValue(nullptr, "k", 1), -1);
    EXPECT_EQ(Logged(log), std::vector<std::string>{"warning: The jsondata is null"});
}

// Predicate shared by the array tests. It dereferences its argument, so the arrays it runs over
// must not hold null pointers.
bool IsText(const JsonNodePtr& node) { return node->IsString(); }

// Checks that queries never edit their input and that results share elements with it: comparing
// node pointers shows that the same nodes are passed on, not copies of them.
TEST(JsonExtentionTest, ArrayQueriesReturnNewArraysOfTheSameElements) {
    JsonNodePtr array = Parse(R"([1, "a", 2, "b"])");
    const std::string before = array->ToJson();
    CapturingLogSink log;

    EXPECT_EQ(JsonExtention::FindIndex(array, IsText), 1);
    EXPECT_EQ(JsonExtention::Find(array, IsText), array->At(1));
    // No boolean is in the array, so the index is -1 and the node null, both without a log entry.
    EXPECT_EQ(JsonExtention::FindIndex(array, [](const JsonNodePtr& e) { return e->IsBool(); }), -1);
    EXPECT_EQ(JsonExtention::Find(array, [](const JsonNodePtr& e) { return e->IsBool(); }), nullptr);

    JsonNodePtr texts = JsonExtention::FindAll(array, IsText);
    ASSERT_EQ(texts->Count(), 2);
    EXPECT_EQ(texts->At(0), array->At(1));
    EXPECT_EQ(texts->At(1), array->At(3));

    // RemoveAll keeps what FindAll with the same predicate leaves out, so the two results together
    // hold every element of the source.
    JsonNodePtr numbers = JsonExtention::RemoveAll(array, IsText);
    EXPECT_EQ(numbers->ToJson(), "[1,2]");
    EXPECT_EQ(numbers->At(0), array->At(0));

    EXPECT_EQ(JsonExtention::RemoveAt(array, 2)->ToJson(), R"([1,"a","b"])");
    // Indexes just outside a four-element array, one at each end. The result is still a new array
    // with all the elements, so a caller may change it without touching the source.
    for (int outside : {-1, 4}) {
        JsonNodePtr copy = JsonExtention::RemoveAt(array, outside);
        EXPECT_NE(copy, array);
        EXPECT_EQ(copy->ToJson(), before);
    }
    EXPECT_EQ(array->ToJson(), before);
    EXPECT_TRUE(log.Entries().empty());
}

// Elements match by kind and value if they are scalars, but by identity if they are containers.
// The array holds near misses for both rules: the text "1", a long 1, and a second empty object.
TEST(JsonExtentionTest, RemoveDropsEqualScalarsButOnlyTheSameContainer) {
    JsonNodePtr object = JsonNode::NewObject();
    JsonNodePtr array = JsonNode::NewArray();
    for (const JsonNodePtr& element : {JsonNode::NewInt(1), JsonNode::NewInt(2), JsonNode::NewInt(1),
                                       JsonNode::NewString("1"), JsonNode::NewLong(1), object, JsonNode::NewObject()}) {
        array->Add(element);
    }
    const std::string before = array->ToJson();

    JsonNodePtr withoutOnes = JsonExtention::Remove(array, JsonNode::NewInt(1));
    EXPECT_NE(withoutOnes, array);
    // Both int nodes with value 1 are gone. The text "1" and the long 1 stay because their kinds
    // differ, so the 1 left in the output is the long.
    EXPECT_EQ(withoutOnes->ToJson(), R"([2,"1",1,{},{}])");
    JsonNodePtr withoutObject = JsonExtention::Remove(array, object);
    EXPECT_EQ(withoutObject->Count(), 6);
    // Index 5 in the result was index 6 in the source: the very object passed in was dropped, and
    // the equal-looking empty object moved up.
    EXPECT_EQ(withoutObject->At(5), array->At(6));
    // A newly made empty object is identical to none of the elements, so all seven remain.
    EXPECT_EQ(JsonExtention::Remove(array, JsonNode::NewObject())->Count(), 7);
    EXPECT_EQ(array->ToJson(), before);
}

// On a node that is not an array, the searches give -1 or null, and the removals hand back the
// very node they were given instead of a new one.
TEST(JsonExtentionTest, ArrayOperationsOnOtherNodes) {
    JsonNodePtr object = Parse(R"({"a": 1})");
    CapturingLogSink log;
    EXPECT_EQ(JsonExtention::FindIndex(object, IsText), -1);
    EXPECT_EQ(JsonExtention::FindAll(object, IsText), nullptr);
    EXPECT_EQ(JsonExtention::Remove(object, object), object);
    EXPECT_EQ(JsonExtention::RemoveAll(object, IsText), object);
    EXPECT_EQ(JsonExtention::RemoveAt(object, 0), object);
    EXPECT_TRUE(log.Entries().empty()) << "only Find and ArrAdd warn about a non-array";

    EXPECT_EQ(JsonExtention::Find(object, IsText), nullptr);
    EXPECT_EQ(JsonExtention::ArrAdd(object, JsonNode::NewInt(1)), -1);
    // ArrAdd does not turn a kindless node into an array, unlike a keyed read, which makes such a
    // node an object.
    EXPECT_EQ(JsonExtention::ArrAdd(JsonNode::New(), JsonNode::NewInt(1)), -1);
    EXPECT_EQ(Logged(log), (std::vector<std::string>{"warning: The jsondata is not a Array:{\"a\":1}",
                                                     "warning: The jsondata is not array",
                                                     "warning: The jsondata is not array"}));
    EXPECT_EQ(object->ToJson(), R"({"a":1})");
}

// Unlike a node of the wrong kind, a null node makes every one of these operations warn.
TEST(JsonExtentionTest, ArrayOperationsOnANullNodeWarn) {
    CapturingLogSink log;
    EXPECT_EQ(JsonExtention::FindIndex(NO_NODE, IsText), -1);
    EXPECT_EQ(JsonExtention::Find(NO_NODE, IsText), nullptr);
    EXPECT_EQ(JsonExtention::FindAll(NO_NODE, IsText), nullptr);
    EXPECT_EQ(JsonExtention::Remove(NO_NODE, JsonNode::NewInt(1)), nullptr);
    EXPECT_EQ(JsonExtention::RemoveAll(NO_NODE, IsText), nullptr);
    EXPECT_EQ(JsonExtention::RemoveAt(NO_NODE, 0), nullptr);
    EXPECT_EQ(JsonExtention::ArrAdd(NO_NODE, JsonNode::NewInt(1)), -1);
    EXPECT_EQ(JsonExtention::GetArrayMember(NO_NODE, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "The jsondata is null"), 8);
    // Eight calls and eight entries in total, so there is one warning per call and no message of
    // another sort.
    EXPECT_EQ(log.Entries().size(), 8U);
}

// The result is the number of elements after the append, so the new element's index is one less.
// The pointer comparison shows that the array keeps the node it was given.
TEST(JsonExtentionTest, ArrAddAppendsAndCounts) {
    JsonNodePtr array = JsonNode::NewArray();
    JsonNodePtr element = JsonNode::NewString("x");
    EXPECT_EQ(JsonExtention::ArrAdd(array, element), 1);
    EXPECT_EQ(JsonExtention::ArrAdd(array, JsonNode::NewInt(2)), 2);
    EXPECT_EQ(JsonExtention::GetArrayMember(array, 0), element);
}

// These functions take no key and no default: a null node gives zero or an empty string with a
// warning, and a node of a kind that cannot be read gives an error.
TEST(JsonExtentionTest, ConversionsOfTheNodeItself) {
    CapturingLogSink log;
    EXPECT_EQ(JsonExtention::ToInt(JsonNode::NewInt(4)), 4);
    EXPECT_EQ(JsonExtention::ToStr(JsonNode::NewString("s")), "s");
    EXPECT_EQ(JsonExtention::ToDouble(JsonNode::NewDouble(0.5)), 0.5);
    EXPECT_EQ(JsonExtention::ToFloat(JsonNode::NewInt(3)), 3.0F);
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(JsonExtention::ToInt(nullptr), 0);
    EXPECT_EQ(JsonExtention::ToStr(nullptr), "");
    EXPECT_EQ(JsonExtention::ToDouble(nullptr), 0.0);
    EXPECT_EQ(JsonExtention::ToFloat(nullptr), 0.0F);
    EXPECT_EQ(log.Count(LogLevel::Warning, "The jsondata is null"), 4);

    EXPECT_EQ(JsonExtention::ToDouble(JsonNode::NewInt(3)), 0.0) << "double reads only double nodes";
    EXPECT_EQ(log.Count(LogLevel::Error, "JsonNode: reading a double"), 1);
}

// Record for ToList. The zero initial values matter, since a member missing from the JSON keeps
// them.
struct Reward {
    int gold = 0;
    int probability = 0;
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"gold", &Reward::gold}, JsonMember{"probability", &Reward::probability}};
    }
};

// ToList turns the member values of an object into a list and drops their keys. "z" comes before
// "a" to show that document order counts and not the alphabet.
TEST(JsonExtentionTest, ToListMapsMembersInOrder) {
    CapturingLogSink log;
    std::vector<Reward> rewards =
        JsonExtention::ToList<Reward>(Parse(R"({"z": {"gold": 5, "probability": 10}, "a": {"gold": 7}})"));
    ASSERT_EQ(rewards.size(), 2U);
    EXPECT_EQ(rewards[0].gold, 5);
    EXPECT_EQ(rewards[0].probability, 10);
    EXPECT_EQ(rewards[1].gold, 7);
    // The second object has no "probability", which is no error: the field stays at its default of
    // 0.
    EXPECT_EQ(rewards[1].probability, 0);
    EXPECT_TRUE(JsonExtention::ToList<Reward>(JsonNode::NewObject()).empty());
    EXPECT_TRUE(log.Entries().empty());

    // Failure is all or nothing: a bad member or a wrong root gives an empty list, the same result
    // as for an empty object, and just the log tells them apart.
    EXPECT_TRUE(JsonExtention::ToList<Reward>(Parse(R"({"a": {"gold": "5"}})")).empty());
    EXPECT_TRUE(JsonExtention::ToList<Reward>(Parse("[1]")).empty());
    EXPECT_TRUE(JsonExtention::ToList<Reward>(nullptr).empty());
    EXPECT_EQ(Logged(log), (std::vector<std::string>{"error: JsonExtention.ToList: member a: gold: expected int, found string",
                                                     "error: JsonExtention.ToList: expected object, found array",
                                                     "warning: The jsondata is null"}));
}

} // namespace
