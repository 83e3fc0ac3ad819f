// JsonNode: one node of a JSON document tree, the game's own document type.
//
// A node has exactly one kind. Object members keep their insertion order; a node made by
// New() has no kind yet and becomes an object when a member is first set on it or its
// member names are asked for, and an array when an element is first added.
//
// Nodes are shared: a tree holds its children through JsonNodePtr, and the same node may
// sit in several trees at once (a merge copies members by reference, not by value). A
// null JsonNodePtr means "no node", as a missing member or a failed read gives.
//
// Index
//   Creating          New, NewObject, NewArray, NewString, NewInt, NewLong, NewDouble, NewBool
//   Kind              Kind, IsObject, IsArray, IsString, IsInt, IsLong, IsDouble, IsBool, IsNone
//   Strict reads      AsInt, AsLong, AsDouble, AsFloat, AsString, AsBool
//   Text              ToString (text form), ToJson (JSON form, compact or pretty)
//   Objects           Get, Set, ContainsKey, Keys, Members
//   Arrays            At, Add, Elements
//   Comparing         Equals
//
// Misuse of a node (a strict read of the wrong kind, members of an array, elements of an
// object) is a type error: it is logged at error level and gives a neutral result (0, empty
// text, null, false), never an exception. Callers that must not log check the kind first.
// A JSON null in a parsed document becomes a kindless node, and a kindless node is written
// as null, so such documents read back as they were written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// The order matches the alternatives of JsonNode's value.
enum class JsonKind { None, Object, Array, String, Int, Long, Double, Bool };

// Lower-case name of a kind, as error messages write it: "object", "int"...
const char* JsonKindName(JsonKind kind);

class JsonNode;
using JsonNodePtr = std::shared_ptr<JsonNode>;

class JsonNode {
public:
    using Member = std::pair<std::string, JsonNodePtr>;

    // A kindless node.
    static JsonNodePtr New();
    static JsonNodePtr NewObject();
    static JsonNodePtr NewArray();
    static JsonNodePtr NewString(std::string value);
    static JsonNodePtr NewInt(int value);
    static JsonNodePtr NewLong(std::int64_t value);
    static JsonNodePtr NewDouble(double value);
    static JsonNodePtr NewBool(bool value);

    JsonNode(const JsonNode&) = delete;
    JsonNode& operator=(const JsonNode&) = delete;

    JsonKind Kind() const { return static_cast<JsonKind>(value_.index()); }
    bool IsNone() const { return Kind() == JsonKind::None; }
    bool IsObject() const { return Kind() == JsonKind::Object; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsInt() const { return Kind() == JsonKind::Int; }
    bool IsLong() const { return Kind() == JsonKind::Long; }
    bool IsDouble() const { return Kind() == JsonKind::Double; }
    bool IsBool() const { return Kind() == JsonKind::Bool; }

    // Strict conversions: int only from int, long only from long, double only from double,
    // float from int or double, text only from string, bool only from bool.
    int AsInt() const;
    std::int64_t AsLong() const;
    double AsDouble() const;
    float AsFloat() const;
    std::string AsString() const;
    bool AsBool() const;

    // The text form: a string's value unchanged, numbers in decimal, "True"/"False" for
    // bools, and a fixed placeholder (never the content) for objects, arrays and kindless
    // nodes.
    std::string ToString() const;
    // The JSON form. Pretty output indents by four spaces. Invalid UTF-8 in a string is
    // written as U+FFFD; a double that is not finite is written as null.
    std::string ToJson(bool pretty = false) const;

    // The member of that name; null when there is none or this is not an object. Never logs.
    JsonNodePtr Get(std::string_view key) const;
    // Sets a member, keeping the position of one already there. A null value stores a
    // kindless node. A kindless node becomes an object first. Refused (logged) on other
    // kinds, and when the value contains this node, which would make the tree a cycle.
    void Set(std::string_view key, JsonNodePtr value);
    // Whether an object has the member. A kindless node becomes an empty object; any other
    // kind is a type error.
    bool ContainsKey(std::string_view key);
    // Member names in order. A kindless node becomes an empty object; any other kind is a
    // type error.
    std::vector<std::string> Keys();
    // The members of an object in order; empty for any other kind.
    const std::vector<Member>& Members() const;

    // Element `index` of an array; null (logged) when out of range or not an array.
    JsonNodePtr At(int index) const;
    // Appends an element and returns the new count. A kindless node becomes an array first.
    // Refused with -1 (logged) on other kinds and when the element contains this node.
    int Add(JsonNodePtr element);
    // The elements of an array in order; empty for any other kind.
    const std::vector<JsonNodePtr>& Elements() const;

    // Element count of an array, member count of an object, 0 for anything else.
    int Count() const;

    // Scalars (and kindless nodes) are equal when kind and value are equal; an object or
    // array is equal only to itself. A null other is never equal.
    bool Equals(const JsonNodePtr& other) const;

private:
    // Lets the member index be searched with a string_view, without making a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct ObjectValue {
        std::vector<Member> members;
        std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> indexByKey;
    };
    using Value = std::variant<std::monostate, ObjectValue, std::vector<JsonNodePtr>, std::string, int,
                               std::int64_t, double, bool>;

    explicit JsonNode(Value value) : value_(std::move(value)) {}
    static JsonNodePtr Make(Value value);

    // Logs that `operation` needs another kind than this node has.
    void TypeError(std::string_view operation) const;
    // True when `candidate` is this node or holds it somewhere below.
    bool IsReachableFrom(const JsonNode& candidate) const;
    // Gives a kindless node the object kind; false when the node has another kind.
    bool BecomeObjectIfNone();

    Value value_;
};
