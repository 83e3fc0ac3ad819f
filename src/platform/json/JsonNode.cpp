/*
 * Builds, reads, changes and writes out a tree of shared nodes, each holding one alternative of a
 * variant. Reads test the held alternative and fall back to a logged neutral result. Changes go
 * through Set and Add, which settle a kindless node's kind, swap null children for kindless nodes
 * and refuse cycles. The recursive and looping walks elsewhere rely on this: they dereference each
 * child unchecked and end only because no node lies below itself.
 */
#include "platform/json/JsonNode.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// Members() and Elements() return references, so other kinds need an empty list that outlives the
// call.
const std::vector<JsonNode::Member> NO_MEMBERS;
const std::vector<JsonNodePtr> NO_ELEMENTS;

constexpr int PRETTY_INDENT = 4;

} // namespace

const char* JsonKindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::None: return "none";
    case JsonKind::Object: return "object";
    case JsonKind::Array: return "array";
    case JsonKind::String: return "string";
    case JsonKind::Int: return "int";
    case JsonKind::Long: return "long";
    case JsonKind::Double: return "double";
    case JsonKind::Bool: return "bool";
    }
    // Reached only by a value outside the enumerators, which a cast could produce.
    return "none";
}

// The constructor is private, so std::make_shared could not call it; the pointer is built from a
// plain new. The argument's static type picks the variant alternative, which is why NewInt and
// NewLong give different kinds for the same number.
JsonNodePtr JsonNode::Make(Value value) { return JsonNodePtr(new JsonNode(std::move(value))); }

JsonNodePtr JsonNode::New() { return Make(std::monostate{}); }
JsonNodePtr JsonNode::NewObject() { return Make(ObjectValue{}); }
JsonNodePtr JsonNode::NewArray() { return Make(std::vector<JsonNodePtr>{}); }
JsonNodePtr JsonNode::NewString(std::string value) { return Make(std::move(value)); }
JsonNodePtr JsonNode::NewInt(int value) { return Make(value); }
JsonNodePtr JsonNode::NewLong(std::int64_t value) { return Make(value); }
JsonNodePtr JsonNode::NewDouble(double value) { return Make(value); }
JsonNodePtr JsonNode::NewBool(bool value) { return Make(value); }

void JsonNode::TypeError(std::string_view operation) const {
    Log::Error(fmt::format("JsonNode: {} is not possible on a node of kind {}", operation, JsonKindName(Kind())));
}

int JsonNode::AsInt() const {
    if (const int* value = std::get_if<int>(&value_)) return *value;
    TypeError("reading an int");
    return 0;
}

std::int64_t JsonNode::AsLong() const {
    if (const std::int64_t* value = std::get_if<std::int64_t>(&value_)) return *value;
    TypeError("reading a long");
    return 0;
}

double JsonNode::AsDouble() const {
    if (const double* value = std::get_if<double>(&value_)) return *value;
    TypeError("reading a double");
    return 0.0;
}

// A long is refused even when its value is small. Large ints may round, since a float holds 24
// significant bits: 16777217 becomes 16777216.
float JsonNode::AsFloat() const {
    if (const double* value = std::get_if<double>(&value_)) return static_cast<float>(*value);
    if (const int* value = std::get_if<int>(&value_)) return static_cast<float>(*value);
    TypeError("reading a float");
    return 0.0F;
}

std::string JsonNode::AsString() const {
    if (const std::string* value = std::get_if<std::string>(&value_)) return *value;
    TypeError("reading a string");
    return {};
}

bool JsonNode::AsBool() const {
    if (const bool* value = std::get_if<bool>(&value_)) return *value;
    TypeError("reading a bool");
    return false;
}

std::string JsonNode::ToString() const {
    switch (Kind()) {
    case JsonKind::String: return std::get<std::string>(value_);
    case JsonKind::Int: return fmt::format("{}", std::get<int>(value_));
    case JsonKind::Long: return fmt::format("{}", std::get<std::int64_t>(value_));
    // Shortest text that reads back to the same double; integral values carry no ".0".
    case JsonKind::Double: return fmt::format("{}", std::get<double>(value_));
    // Capitalised only in this text form; ToJson writes true and false.
    case JsonKind::Bool: return std::get<bool>(value_) ? "True" : "False";
    case JsonKind::Object: return "JsonNode(object)";
    case JsonKind::Array: return "JsonNode(array)";
    case JsonKind::None: return "JsonNode(none)";
    }
    return {};
}

namespace {

// Copies the subtree into a library document, recursing once per nesting level. The ordered
// variant of the library type is needed to keep members in insertion order. The kind chosen by the
// switch matches each strict read, so none of them logs.
nlohmann::ordered_json ToLibraryValue(const JsonNode& node) {
    switch (node.Kind()) {
    case JsonKind::Object: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, child] : node.Members()) object.emplace(key, ToLibraryValue(*child));
        return object;
    }
    case JsonKind::Array: {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& child : node.Elements()) array.push_back(ToLibraryValue(*child));
        return array;
    }
    case JsonKind::String: return node.AsString();
    case JsonKind::Int: return node.AsInt();
    case JsonKind::Long: return node.AsLong();
    case JsonKind::Double: return node.AsDouble();
    case JsonKind::Bool: return node.AsBool();
    case JsonKind::None: return nullptr;
    }
    return nullptr;
}

} // namespace

std::string JsonNode::ToJson(bool pretty) const {
    return ToLibraryValue(*this).dump(pretty ? PRETTY_INDENT : -1, ' ', false,
                                      nlohmann::ordered_json::error_handler_t::replace);
}

JsonNodePtr JsonNode::Get(std::string_view key) const {
    const auto* object = std::get_if<ObjectValue>(&value_);
    if (object == nullptr) return nullptr;
    auto found = object->indexByKey.find(key);
    if (found == object->indexByKey.end()) return nullptr;
    // The index gives a position in the member list, not the node itself. A member holding JSON
    // null yields a kindless node here, so a null pointer still means the member is absent.
    return object->members[found->second].second;
}

bool JsonNode::BecomeObjectIfNone() {
    if (IsNone()) value_ = ObjectValue{};
    return IsObject();
}

// Searches downwards from the candidate with an explicit stack, so deep trees use heap rather than
// call stack. A node shared by several parents is visited once per path to it. Example: if A holds
// B, then B.Set("x", A) starts at A, reaches B and is refused.
bool JsonNode::IsReachableFrom(const JsonNode& candidate) const {
    // A scalar has no children, so one pointer comparison settles it without allocating the stack.
    if (!candidate.IsObject() && !candidate.IsArray()) return &candidate == this;
    std::vector<const JsonNode*> pending{&candidate};
    while (!pending.empty()) {
        const JsonNode* node = pending.back();
        pending.pop_back();
        if (node == this) return true;
        for (const auto& member : node->Members()) pending.push_back(member.second.get());
        for (const auto& element : node->Elements()) pending.push_back(element.get());
    }
    return false;
}

void JsonNode::Set(std::string_view key, JsonNodePtr value) {
    if (!BecomeObjectIfNone()) {
        TypeError(fmt::format("setting member \"{}\"", key));
        return;
    }
    if (!value) value = New();
    // Must come before the value is stored: a cycle of shared pointers would never be freed and
    // would send ToLibraryValue into endless recursion.
    if (IsReachableFrom(*value)) {
        Log::Error(fmt::format("JsonNode: member \"{}\" not set, the value contains the node itself", key));
        return;
    }
    auto& object = std::get<ObjectValue>(value_);
    auto found = object.indexByKey.find(key);
    if (found != object.indexByKey.end()) {
        // Only the pointer in the slot changes, so the index entry stays valid. Other trees
        // holding the old node keep it.
        object.members[found->second].second = std::move(value);
        return;
    }
    // The size before the append is the new member's position: with two members present, the key
    // maps to 2. Both containers must change together, or Get would look in the wrong slot.
    object.indexByKey.emplace(std::string(key), object.members.size());
    object.members.emplace_back(std::string(key), std::move(value));
}

bool JsonNode::ContainsKey(std::string_view key) {
    // Not const, because asking turns a kindless node into an empty object, which ToJson then
    // writes as {} instead of null.
    if (BecomeObjectIfNone()) return Get(key) != nullptr;
    TypeError("asking for a member");
    return false;
}

std::vector<std::string> JsonNode::Keys() {
    std::vector<std::string> keys;
    if (!BecomeObjectIfNone()) {
        TypeError("asking for member names");
        return keys;
    }
    for (const auto& member : Members()) keys.push_back(member.first);
    return keys;
}

// The reference points into the node, so adding a member with Set while looping over it can
// invalidate the iteration.
const std::vector<JsonNode::Member>& JsonNode::Members() const {
    const auto* object = std::get_if<ObjectValue>(&value_);
    return object != nullptr ? object->members : NO_MEMBERS;
}

JsonNodePtr JsonNode::At(int index) const {
    const auto* elements = std::get_if<std::vector<JsonNodePtr>>(&value_);
    if (elements == nullptr) {
        TypeError("reading an element");
        return nullptr;
    }
    // The negative test runs first, so the cast to an unsigned type only sees values from 0 up.
    if (index < 0 || static_cast<std::size_t>(index) >= elements->size()) {
        Log::Error(fmt::format("JsonNode: element {} is out of range, the array has {}", index, elements->size()));
        return nullptr;
    }
    return (*elements)[static_cast<std::size_t>(index)];
}

int JsonNode::Add(JsonNodePtr element) {
    if (IsNone()) value_ = std::vector<JsonNodePtr>{};
    if (!IsArray()) {
        TypeError("adding an element");
        return -1;
    }
    if (!element) element = New();
    if (IsReachableFrom(*element)) {
        Log::Error("JsonNode: element not added, it contains the array itself");
        return -1;
    }
    auto& elements = std::get<std::vector<JsonNodePtr>>(value_);
    elements.push_back(std::move(element));
    // The count, not the index: the first element added returns 1 and sits at index 0.
    return static_cast<int>(elements.size());
}

const std::vector<JsonNodePtr>& JsonNode::Elements() const {
    const auto* elements = std::get_if<std::vector<JsonNodePtr>>(&value_);
    return elements != nullptr ? *elements : NO_ELEMENTS;
}

int JsonNode::Count() const {
    if (IsObject()) return static_cast<int>(Members().size());
    if (IsArray()) return static_cast<int>(Elements().size());
    return 0;
}

bool JsonNode::Equals(const JsonNodePtr& other) const {
    if (!other) return false;
    // Identity is tested before kinds, which is the only way an object or array can be equal. It
    // also makes a NaN node equal to itself, though two separate NaN nodes differ.
    if (other.get() == this) return true;
    // No numeric conversion takes place: int 1, long 1 and double 1.0 are all unequal. Matching
    // kinds also guarantee that std::get below finds the same alternative on both sides.
    if (Kind() != other->Kind()) return false;
    switch (Kind()) {
    case JsonKind::Object:
    case JsonKind::Array: return false;
    case JsonKind::None: return true;
    case JsonKind::String: return std::get<std::string>(value_) == std::get<std::string>(other->value_);
    case JsonKind::Int: return std::get<int>(value_) == std::get<int>(other->value_);
    case JsonKind::Long: return std::get<std::int64_t>(value_) == std::get<std::int64_t>(other->value_);
    case JsonKind::Double: return std::get<double>(value_) == std::get<double>(other->value_);
    case JsonKind::Bool: return std::get<bool>(value_) == std::get<bool>(other->value_);
    }
    return false;
}
