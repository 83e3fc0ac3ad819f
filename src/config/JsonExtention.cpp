/*
 * Reads, writes and filters JSON nodes behind null and kind checks, so a bad node ends in a log
 * line and a default. The typed reads share one skeleton, ReadTyped, which finds the member
 * through FindMember and hands it to a small lambda that checks the kind. SetValue goes the other
 * way, turning a loosely typed value into a node before storing it. The array removals and FindAll
 * differ just in the predicate they pass to Filter. No state is kept between calls; what changes
 * is the node passed in.
 */
#include "config/JsonExtention.h"

#include <cmath>
#include <limits>

namespace {

// Warn joins text and detail with no separator, so a message that takes a detail ends in its own
// colon or space: a wrong kind under "gold" logs "The jsondata is not int:gold".
constexpr std::string_view NULL_NODE = "The jsondata is null";
constexpr std::string_view MISSING_KEY = "The jsondata dont have key:";
constexpr std::string_view NOT_INT = "The jsondata is not int:";
constexpr std::string_view NOT_STRING = "The jsondata is not string:";
constexpr std::string_view NOT_DOUBLE = "The jsondata is not double:";
constexpr std::string_view NOT_BOOL = "The jsondata is not bool:";
constexpr std::string_view NOT_LONG = "The jsondata is not long:";
constexpr std::string_view UNKNOWN_VALUE = "The value unknown: ";
constexpr std::string_view FIND_NOT_ARRAY = "The jsondata is not a Array:";
constexpr std::string_view ADD_NOT_ARRAY = "The jsondata is not array";

void Warn(std::string_view text, std::string_view detail = {}) { Log::Warning(fmt::format("{}{}", text, detail)); }

// Whether a double truncated towards zero fits in T (false for NaN and infinities, whose
// conversion to an integer would be undefined).
template <typename T>
bool TruncatesInto(double value) {
    if (!std::isfinite(value)) return false;
    const double truncated = std::trunc(value);
    // 2^(digits) is exactly representable; the lowest value of a signed type is -2^(digits).
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    // The upper bound is strict because the largest 64-bit integer has no exact double, while 2^63
    // has. For a 32-bit int the limit is 2147483648: 2147483647.9 truncates to 2147483647 and
    // fits, 2147483648.0 does not, and -2147483648.5 truncates to the lowest int and fits.
    return truncated >= -limit && truncated < limit;
}

// Converts a double as SetValue's `type` asks; null when the type is unknown or the value
// cannot be stored in it.
JsonNodePtr NodeFromDouble(double value, std::string_view type) {
    if (type == "int") return TruncatesInto<int>(value) ? JsonNode::NewInt(static_cast<int>(value)) : nullptr;
    if (type == "long") {
        return TruncatesInto<std::int64_t>(value) ? JsonNode::NewLong(static_cast<std::int64_t>(value)) : nullptr;
    }
    if (type == "float") {
        // A finite double beyond float's range must be refused before the cast, which would be
        // undefined for it. NaN and infinities pass, since float can hold them.
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return nullptr;
        return JsonNode::NewDouble(static_cast<double>(static_cast<float>(value)));
    }
    if (type == "double") return JsonNode::NewDouble(value);
    // An empty type ends here too, so a fraction needs its type named to be stored.
    return nullptr;
}

} // namespace

void JsonExtention::WarnNullNode() { Warn(NULL_NODE); }

JsonNodePtr JsonExtention::FindMember(JsonNode& node, std::string_view key, bool warnMissing) {
    // A kindless node becomes an empty object here; an array or a scalar logs a type error.
    if (node.ContainsKey(key)) return node.Get(key);
    // An array or scalar has already logged its type error in ContainsKey, so the kind test keeps
    // it from being reported twice.
    if (warnMissing && node.IsObject()) Warn(MISSING_KEY, key);
    return nullptr;
}

// T is deduced from `fallback`, so the type of the default fixes the result type. The definition
// can stay in this source file because the private template is used just by the reads below.
template <typename T, typename Whole, typename Member>
T JsonExtention::ReadTyped(const JsonNodePtr& node, std::string_view key, bool require, T fallback, Whole whole,
                           Member member) {
    if (!node) {
        if (require) WarnNullNode();
        return fallback;
    }
    // The whole-node path skips the member's kind check and never uses `fallback`; the result is
    // whatever the node's own conversion gives.
    if (key.empty()) return whole(*node);
    JsonNodePtr found = FindMember(*node, key, require);
    if (!found) return fallback;
    return member(*found);
}

int JsonExtention::GetInt(const JsonNodePtr& node, std::string_view key, bool require, int defaultValue) {
    return ReadTyped(node, key, require, defaultValue, [](const JsonNode& whole) { return whole.AsInt(); },
                     [&](const JsonNode& found) {
                         if (found.IsInt()) return found.AsInt();
                         if (require) Warn(NOT_INT, key);
                         return defaultValue;
                     });
}

std::string JsonExtention::GetString(const JsonNodePtr& node, std::string_view key, bool require,
                                     std::string defaultValue) {
    // The default covers a null node and a missing member. A member of another kind yields its
    // text instead, so the lambda never returns the default.
    return ReadTyped(node, key, require, defaultValue, [](const JsonNode& whole) { return whole.AsString(); },
                     [&](const JsonNode& found) {
                         if (found.IsString()) return found.AsString();
                         Warn(NOT_STRING, key);
                         return found.ToString();
                     });
}

JsonNodePtr JsonExtention::GetNode(const JsonNodePtr& node, std::string_view key, bool require) {
    if (!node) {
        if (require) WarnNullNode();
        return nullptr;
    }
    // This is the caller's own node, not a copy, so changes to the result change the original.
    if (key.empty()) return node;
    return FindMember(*node, key, require);
}

bool JsonExtention::GetBool(const JsonNodePtr& node, std::string_view key, bool require, bool defaultValue) {
    return ReadTyped(node, key, require, defaultValue, [](const JsonNode& whole) { return whole.AsBool(); },
                     [&](const JsonNode& found) {
                         if (found.IsBool()) return found.AsBool();
                         if (require) Warn(NOT_BOOL, key);
                         return defaultValue;
                     });
}

std::int64_t JsonExtention::GetLong(const JsonNodePtr& node, std::string_view key, bool require) {
    return ReadTyped(node, key, require, std::int64_t{0}, [](const JsonNode& whole) { return whole.AsLong(); },
                     [&](const JsonNode& found) -> std::int64_t {
                         if (found.IsLong()) return found.AsLong();
                         if (found.IsInt()) return found.AsInt();
                         if (require) Warn(NOT_LONG, key);
                         return 0;
                     });
}

float JsonExtention::GetFloat(const JsonNodePtr& node, std::string_view key) {
    return ReadTyped(node, key, true, 0.0F, [](const JsonNode& whole) { return whole.AsFloat(); },
                     [&](const JsonNode& found) {
                         if (found.IsDouble() || found.IsInt()) return found.AsFloat();
                         Warn(NOT_DOUBLE, key);
                         return 0.0F;
                     });
}

bool JsonExtention::ContainsKey(const JsonNodePtr& node, std::string_view key) {
    if (!node) {
        WarnNullNode();
        return false;
    }
    // The kind is tested first, so a kindless node answers false and is not turned into an object,
    // as FindMember would do.
    return node->IsObject() && node->Get(key) != nullptr;
}

// Each Get matches one exact alternative, so the order of the tests does not matter and `type`
// counts for float and double alone. An int 5 is stored as int whatever `type` says; 5.9 with
// "int" stores 5, and -5.9 stores -5.
int JsonExtention::SetValue(const JsonNodePtr& node, std::string_view key, const JsonLooseValue& value,
                            std::string_view type) {
    if (!node) {
        WarnNullNode();
        return -1;
    }
    JsonNodePtr member;
    if (const auto* text = value.Get<std::string>()) {
        member = JsonNode::NewString(*text);
    } else if (const auto* flag = value.Get<bool>()) {
        member = JsonNode::NewBool(*flag);
    } else if (const auto* child = value.Get<JsonNodePtr>()) {
        member = *child;
    } else if (const auto* number = value.Get<int>()) {
        member = JsonNode::NewInt(*number);
    } else if (const auto* wide = value.Get<std::int64_t>()) {
        member = JsonNode::NewLong(*wide);
    } else if (const auto* single = value.Get<float>()) {
        member = NodeFromDouble(static_cast<double>(*single), type);
    } else if (const auto* real = value.Get<double>()) {
        member = NodeFromDouble(*real, type);
    }
    // A null value, an unknown type and a number out of range all arrive here. The node keeps its
    // old member and the result is still 0, so a caller cannot tell from it that nothing was
    // stored.
    if (!member) {
        Warn(UNKNOWN_VALUE, value.ToString());
        return 0;
    }
    node->Set(key, std::move(member));
    return 0;
}

// Elements are added by pointer in their old order, so changing an element through the result also
// changes it in the source array.
JsonNodePtr JsonExtention::Filter(const JsonNode& array, const std::function<bool(int, const JsonNodePtr&)>& keep) {
    JsonNodePtr result = JsonNode::NewArray();
    const auto& elements = array.Elements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        if (keep(static_cast<int>(index), elements[index])) result->Add(elements[index]);
    }
    return result;
}

int JsonExtention::FindIndex(const JsonNodePtr& node, const Match& match) {
    if (!node) {
        WarnNullNode();
        return -1;
    }
    const auto& elements = node->Elements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        if (match(elements[index])) return static_cast<int>(index);
    }
    // A null node and a search without a match both give -1; just the first one warns.
    return -1;
}

JsonNodePtr JsonExtention::Find(const JsonNodePtr& node, const Match& match) {
    if (!node) {
        WarnNullNode();
        return nullptr;
    }
    if (!node->IsArray()) {
        Warn(FIND_NOT_ARRAY, node->ToJson());
        return nullptr;
    }
    const int index = FindIndex(node, match);
    // The index is used on a second look at the elements, so `match` must not change the array
    // while it is searched.
    return index >= 0 ? node->Elements()[static_cast<std::size_t>(index)] : nullptr;
}

JsonNodePtr JsonExtention::FindAll(const JsonNodePtr& node, const Match& match) {
    if (!node) {
        WarnNullNode();
        return nullptr;
    }
    // A non-array gives null silently, whereas an array without a match gives an empty array.
    if (!node->IsArray()) return nullptr;
    return Filter(*node, [&](int, const JsonNodePtr& element) { return match(element); });
}

JsonNodePtr JsonExtention::Remove(const JsonNodePtr& node, const JsonNodePtr& item) {
    if (!node) {
        WarnNullNode();
        return nullptr;
    }
    if (!node->IsArray()) return node;
    // Every equal element goes, not just the first: removing 1 from [1, 2, 1] leaves [2].
    return Filter(*node, [&](int, const JsonNodePtr& element) { return !element->Equals(item); });
}

JsonNodePtr JsonExtention::RemoveAll(const JsonNodePtr& node, const Match& match) {
    if (!node) {
        WarnNullNode();
        return nullptr;
    }
    if (!node->IsArray()) return node;
    return Filter(*node, [&](int, const JsonNodePtr& element) { return !match(element); });
}

JsonNodePtr JsonExtention::RemoveAt(const JsonNodePtr& node, int index) {
    if (!node) {
        WarnNullNode();
        return nullptr;
    }
    if (!node->IsArray()) return node;
    // An index outside the array equals no position, so the result is a new array with all the
    // elements. Index 1 of [10, 20, 30] leaves [10, 30].
    return Filter(*node, [&](int position, const JsonNodePtr&) { return position != index; });
}

int JsonExtention::ArrAdd(const JsonNodePtr& node, const JsonNodePtr& element) {
    if (!node) {
        WarnNullNode();
        return -1;
    }
    if (!node->IsArray()) {
        Warn(ADD_NOT_ARRAY);
        return -1;
    }
    // Unlike the filters, this changes the given array itself.
    return node->Add(element);
}

JsonNodePtr JsonExtention::GetArrayMember(const JsonNodePtr& node, int index) {
    if (!node) {
        WarnNullNode();
        return nullptr;
    }
    return node->At(index);
}

// The empty key selects ReadTyped's whole-node path, so the 0 passed here serves a null node
// alone.
int JsonExtention::ToInt(const JsonNodePtr& node) { return GetInt(node, {}, true, 0); }

std::string JsonExtention::ToStr(const JsonNodePtr& node) { return GetString(node, {}, true, {}); }

double JsonExtention::ToDouble(const JsonNodePtr& node) {
    if (!node) {
        WarnNullNode();
        return 0.0;
    }
    return node->AsDouble();
}

float JsonExtention::ToFloat(const JsonNodePtr& node) { return GetFloat(node, {}); }
