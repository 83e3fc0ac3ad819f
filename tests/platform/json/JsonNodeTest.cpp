// JsonNode: kinds, strict conversions, text and JSON forms, kindless nodes, equality.
#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A filled object, so that its text form can be seen to name the kind and leave the content out.
JsonNodePtr ObjectWithMember() {
    JsonNodePtr object = JsonNode::NewObject();
    object->Set("secret", JsonNode::NewString("content"));
    return object;
}

// One element, which makes index 0 valid and index 1 the first one out of range.
JsonNodePtr ArrayWithElement() {
    JsonNodePtr array = JsonNode::NewArray();
    array->Add(JsonNode::NewString("content"));
    return array;
}

// One node together with what each strict read of it must do. The node comes from a function, so
// every test run builds a fresh one.
struct ConversionCase {
    const char* label;
    std::function<JsonNodePtr()> make;
    JsonKind kind;
    // Which strict reads the kind allows: int, long, double, float, string, bool.
    bool asInt, asLong, asDouble, asFloat, asString, asBool;
    // What ToString returns, which is not the JSON form: a string has no quotes and a bool starts
    // with a capital.
    std::string text;
};

// Prints the label, since the struct holds a function that has no readable form.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.label; }

class JsonNodeConversionTest : public ::testing::TestWithParam<ConversionCase> {};

// Every strict read either succeeds silently or is a logged type error with a zero result.
TEST_P(JsonNodeConversionTest, StrictReadsAndTextForm) {
    const ConversionCase& c = GetParam();
    // Created ahead of the node, so anything logged from here on is caught.
    CapturingLogSink log;
    JsonNodePtr node = c.make();
    EXPECT_EQ(node->Kind(), c.kind);
    EXPECT_EQ(node->ToString(), c.text);

    // The read is passed as a function so that the error count can be taken before and after it.
    // The zero value is given in the read's own return type, which keeps the comparison free of
    // conversions.
    auto expectRead = [&](bool allowed, auto value, auto zero, const char* what) {
        const int errorsBefore = log.Count(LogLevel::Error, "");
        auto result = value();
        const bool logged = log.Count(LogLevel::Error, "") > errorsBefore;
        EXPECT_EQ(logged, !allowed) << what;
        // The value of an allowed read is not checked here; only a refused one has a fixed result.
        if (!allowed) {
            EXPECT_EQ(result, zero) << what;
        }
    };
    expectRead(c.asInt, [&] { return node->AsInt(); }, 0, "int");
    expectRead(c.asLong, [&] { return node->AsLong(); }, std::int64_t{0}, "long");
    expectRead(c.asDouble, [&] { return node->AsDouble(); }, 0.0, "double");
    expectRead(c.asFloat, [&] { return node->AsFloat(); }, 0.0F, "float");
    expectRead(c.asString, [&] { return node->AsString(); }, std::string(), "string");
    expectRead(c.asBool, [&] { return node->AsBool(); }, false, "bool");
}

// Reads do not widen: an Int gives neither a long nor a double, and a Long gives only a long.
// Float is the exception, as it accepts both Int and Double. The text of the double 3.0 is 3 here,
// although its JSON form keeps the fraction. The labels become part of the test names, so they
// have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JsonNodeConversionTest,
    ::testing::Values(
        ConversionCase{"String", [] { return JsonNode::NewString("7"); }, JsonKind::String, false, false, false, false, true, false, "7"},
        ConversionCase{"Int", [] { return JsonNode::NewInt(-12); }, JsonKind::Int, true, false, false, true, false, false, "-12"},
        ConversionCase{"Long", [] { return JsonNode::NewLong(5000000000LL); }, JsonKind::Long, false, true, false, false, false, false, "5000000000"},
        ConversionCase{"Double", [] { return JsonNode::NewDouble(2.5); }, JsonKind::Double, false, false, true, true, false, false, "2.5"},
        ConversionCase{"IntegralDouble", [] { return JsonNode::NewDouble(3.0); }, JsonKind::Double, false, false, true, true, false, false, "3"},
        ConversionCase{"ShortestDouble", [] { return JsonNode::NewDouble(0.1); }, JsonKind::Double, false, false, true, true, false, false, "0.1"},
        ConversionCase{"True", [] { return JsonNode::NewBool(true); }, JsonKind::Bool, false, false, false, false, false, true, "True"},
        ConversionCase{"False", [] { return JsonNode::NewBool(false); }, JsonKind::Bool, false, false, false, false, false, true, "False"},
        ConversionCase{"Object", ObjectWithMember, JsonKind::Object, false, false, false, false, false, false, "JsonNode(object)"},
        ConversionCase{"Array", ArrayWithElement, JsonKind::Array, false, false, false, false, false, false, "JsonNode(array)"},
        ConversionCase{"None", [] { return JsonNode::New(); }, JsonKind::None, false, false, false, false, false, false, "JsonNode(none)"}),
    [](const ::testing::TestParamInfo<ConversionCase>& caseInfo) { return std::string(caseInfo.param.label); });

TEST(JsonNodeTest, KindlessNodeTakesTheKindOfItsFirstUse) {
    CapturingLogSink log;
    JsonNodePtr reading = JsonNode::New();
    EXPECT_EQ(reading->Get("a"), nullptr);
    EXPECT_TRUE(reading->IsNone()) << "a plain lookup must not change the kind";

    JsonNodePtr asked = JsonNode::New();
    // Asking whether a key exists already settles the node as an object, unlike Get above, even
    // though the answer is false.
    EXPECT_FALSE(asked->ContainsKey("a"));
    EXPECT_TRUE(asked->IsObject());

    JsonNodePtr named = JsonNode::New();
    // Listing the keys of a kindless node also makes it an object, with no members.
    EXPECT_TRUE(named->Keys().empty());
    EXPECT_TRUE(named->IsObject());

    JsonNodePtr set = JsonNode::New();
    set->Set("a", JsonNode::NewInt(1));
    EXPECT_TRUE(set->IsObject());
    EXPECT_EQ(set->ToJson(), R"({"a":1})");

    JsonNodePtr added = JsonNode::New();
    // The first element yields 1, the new size and not its index; a refused Add yields -1.
    EXPECT_EQ(added->Add(JsonNode::NewInt(1)), 1);
    EXPECT_TRUE(added->IsArray());
    EXPECT_EQ(added->ToJson(), "[1]");

    // A node that never took a kind is written as null.
    EXPECT_EQ(JsonNode::New()->ToJson(), "null");
    // None of these first uses counts as misuse, so nothing is logged.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(JsonNodeTest, MembersKeepInsertionOrderAndReplacementKeepsPosition) {
    JsonNodePtr object = JsonNode::NewObject();
    object->Set("zeta", JsonNode::NewInt(1));
    object->Set("alpha", JsonNode::NewArray());
    // A null pointer is stored as a member: it has a key, is counted and is written as null.
    object->Set("mid", nullptr);
    // Setting an existing key swaps the value and its kind but leaves the key in first place, and
    // the count stays at 3.
    object->Set("zeta", JsonNode::NewString("again"));
    // Get returns the node held by the object and not a copy, so the additions show up in the
    // object's text.
    object->Get("alpha")->Add(JsonNode::NewBool(true));
    object->Get("alpha")->Add(JsonNode::NewDouble(0.25));

    EXPECT_EQ(object->Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(object->Count(), 3);
    EXPECT_EQ(object->ToJson(), R"({"zeta":"again","alpha":[true,0.25],"mid":null})");
    // Passing true selects the indented form, with four spaces for each level and no line break at
    // the end.
    EXPECT_EQ(object->ToJson(true),
              "{\n"
              "    \"zeta\": \"again\",\n"
              "    \"alpha\": [\n"
              "        true,\n"
              "        0.25\n"
              "    ],\n"
              "    \"mid\": null\n"
              "}");
}

TEST(JsonNodeTest, DoublesAreWrittenAsDoubles) {
    // The fraction is kept so that the number reads back as a double; a bare 3 would come back as
    // an int.
    EXPECT_EQ(JsonNode::NewDouble(3.0)->ToJson(), "3.0");
    EXPECT_EQ(JsonNode::NewDouble(1e300)->ToJson(), "1e+300");
    // JSON has no notation for infinity, so null takes its place.
    EXPECT_EQ(JsonNode::NewDouble(std::numeric_limits<double>::infinity())->ToJson(), "null");
}

TEST(JsonNodeTest, InvalidUtf8IsReplacedWhenWritten) {
    // The literal is split because a hex escape takes in all following hex digits, and b is one of
    // them. The length of 3 is passed explicitly.
    JsonNodePtr text = JsonNode::NewString(std::string("a\xff" "b", 3));
    // The three bytes EF BF BD are the UTF-8 form of U+FFFD, the replacement character, standing
    // in for the single byte FF.
    EXPECT_EQ(text->ToJson(), "\"a\xEF\xBF\xBD" "b\"");
    EXPECT_EQ(text->ToString(), std::string("a\xff" "b", 3)) << "the value itself is kept";
}

TEST(JsonNodeTest, MisuseIsALoggedTypeErrorThatChangesNothing) {
    CapturingLogSink log;
    JsonNodePtr array = ArrayWithElement();
    // Members belong to objects, so the array refuses this and, unlike a kindless node, does not
    // change its kind.
    array->Set("key", JsonNode::NewInt(1));
    EXPECT_FALSE(array->ContainsKey("key"));
    EXPECT_TRUE(array->Keys().empty());
    EXPECT_EQ(array->At(1), nullptr);
    // A negative index is out of range too and does not count from the end.
    EXPECT_EQ(array->At(-1), nullptr);

    JsonNodePtr object = ObjectWithMember();
    // Returns -1 in place of a new size, which lets the caller notice the refusal without the log.
    EXPECT_EQ(object->Add(JsonNode::NewInt(1)), -1);
    EXPECT_EQ(object->At(0), nullptr);

    JsonNodePtr number = JsonNode::NewInt(4);
    number->Set("key", JsonNode::NewInt(1));
    EXPECT_EQ(number->Add(JsonNode::NewInt(1)), -1);

    // One error per misuse: five on the array, two on the object and two on the number.
    EXPECT_EQ(log.Count(LogLevel::Error, "JsonNode: "), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "JsonNode: setting member \"key\" is not possible on a node of kind array"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "JsonNode: element 1 is out of range, the array has 1"));
    // The three texts show that the refused calls left the contents as they were.
    EXPECT_EQ(array->ToJson(), R"(["content"])");
    EXPECT_EQ(object->ToJson(), R"({"secret":"content"})");
    EXPECT_EQ(number->ToJson(), "4");
}

TEST(JsonNodeTest, ANodeCannotBecomePartOfItself) {
    CapturingLogSink log;
    JsonNodePtr outer = JsonNode::NewObject();
    JsonNodePtr middle = JsonNode::NewArray();
    JsonNodePtr inner = JsonNode::NewObject();
    // Builds the chain outer, middle, inner, so that both a direct and an indirect loop can be
    // attempted.
    outer->Set("middle", middle);
    middle->Add(inner);

    outer->Set("self", outer);
    // Here the loop would close only through middle, so the check has to search below the added
    // node and not just compare it with the target.
    inner->Set("loop", outer);
    // Arrays are guarded in the same way, and report it with -1.
    EXPECT_EQ(middle->Add(middle), -1);
    EXPECT_EQ(log.Count(LogLevel::Error, "contains"), 3);
    // Writing walks down through the nodes, so a loop that had been let in would keep it from
    // ending.
    EXPECT_EQ(outer->ToJson(), R"({"middle":[{}]})");

    // Sharing without a cycle is allowed: the same node under two parents.
    outer->Set("again", inner);
    // The shared node is written in full under both parents.
    EXPECT_EQ(outer->ToJson(), R"({"middle":[{}],"again":{}})");
}

// Both sides are functions, so left and right are separate nodes even where their contents match.
struct EqualityCase {
    const char* label;
    std::function<JsonNodePtr()> left;
    std::function<JsonNodePtr()> right;
    bool equal;
};

// Gives the label in failure output, since the two functions cannot be printed usefully.
void PrintTo(const EqualityCase& c, std::ostream* out) { *out << c.label; }

class JsonNodeEqualityTest : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(JsonNodeEqualityTest, ComparesScalarsByKindAndValueAndContainersByIdentity) {
    const EqualityCase& c = GetParam();
    EXPECT_EQ(c.left()->Equals(c.right()), c.equal);
}

// Kinds are compared before values, so the int 1 differs from the long 1 and the double 1.0. Two
// empty objects differ because containers are equal only when they are the same node, while two
// kindless nodes are equal. In the last case the right side is a null pointer, which must give
// false and not fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNodeEqualityTest,
    ::testing::Values(
        EqualityCase{"SameInt", [] { return JsonNode::NewInt(1); }, [] { return JsonNode::NewInt(1); }, true},
        EqualityCase{"OtherInt", [] { return JsonNode::NewInt(1); }, [] { return JsonNode::NewInt(2); }, false},
        EqualityCase{"IntAndLong", [] { return JsonNode::NewInt(1); }, [] { return JsonNode::NewLong(1); }, false},
        EqualityCase{"IntAndDouble", [] { return JsonNode::NewInt(1); }, [] { return JsonNode::NewDouble(1.0); }, false},
        EqualityCase{"IntAndText", [] { return JsonNode::NewInt(1); }, [] { return JsonNode::NewString("1"); }, false},
        EqualityCase{"SameText", [] { return JsonNode::NewString("a"); }, [] { return JsonNode::NewString("a"); }, true},
        EqualityCase{"SameBool", [] { return JsonNode::NewBool(false); }, [] { return JsonNode::NewBool(false); }, true},
        EqualityCase{"SameDouble", [] { return JsonNode::NewDouble(0.5); }, [] { return JsonNode::NewDouble(0.5); }, true},
        EqualityCase{"TwoKindless", [] { return JsonNode::New(); }, [] { return JsonNode::New(); }, true},
        EqualityCase{"EmptyObjects", [] { return JsonNode::NewObject(); }, [] { return JsonNode::NewObject(); }, false},
        EqualityCase{"EmptyArrays", [] { return JsonNode::NewArray(); }, [] { return JsonNode::NewArray(); }, false},
        EqualityCase{"Null", [] { return JsonNode::NewInt(0); }, [] { return JsonNodePtr(); }, false}),
    [](const ::testing::TestParamInfo<EqualityCase>& caseInfo) { return std::string(caseInfo.param.label); });

TEST(JsonNodeTest, AContainerEqualsItself) {
    JsonNodePtr object = ObjectWithMember();
    // The counterpart to the case of two empty objects: the same node on both sides is equal
    // whatever it holds.
    EXPECT_TRUE(object->Equals(object));
}

} // namespace
