// JsonExtention: guarded reads of JSON members, loosely typed writes, and array filters.
//
// Every typed read looks the member up, checks its kind, and on any problem returns the
// caller's default; `require` says whether the problem is worth a warning. An empty key
// reads the node itself with the node's strict conversion instead of a member. The array
// operations never change the array they are given: each returns a new array holding the
// same element nodes.
//
// Nothing here throws: misuse of a node is logged by the node type and gives a default.
#pragma once

#include "config/JsonLooseValue.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonMapper.h"
#include "platform/json/JsonNode.h"

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class JsonExtention {
public:
    using Match = std::function<bool(const JsonNodePtr&)>;

    // Typed reads.
    static int GetInt(const JsonNodePtr& node, std::string_view key, bool require = true, int defaultValue = 0);
    // A member of another kind warns whatever `require` says and gives its text form.
    static std::string GetString(const JsonNodePtr& node, std::string_view key, bool require = true,
                                 std::string defaultValue = "");
    // The member of any kind; null when missing.
    static JsonNodePtr GetNode(const JsonNodePtr& node, std::string_view key, bool require = true);
    static bool GetBool(const JsonNodePtr& node, std::string_view key, bool require = true, bool defaultValue = false);
    // A long member, or an int member widened; otherwise 0.
    static std::int64_t GetLong(const JsonNodePtr& node, std::string_view key, bool require = true);
    // A double or int member as float; otherwise 0, always warned.
    static float GetFloat(const JsonNodePtr& node, std::string_view key);
    // True only for an object that has the member; a null node warns.
    static bool ContainsKey(const JsonNodePtr& node, std::string_view key);

    // Sets member `key` by the value's own type: text, bool, node, int and 64-bit integer
    // directly; a double (or float) by `type`: "int" and "long" truncate towards zero,
    // "float" rounds to float precision, "double" keeps it. Returns -1 for a null node.
    static int SetValue(const JsonNodePtr& node, std::string_view key, const JsonLooseValue& value,
                        std::string_view type = "");

    // Array queries and filters.
    static int FindIndex(const JsonNodePtr& node, const Match& match);
    static JsonNodePtr Find(const JsonNodePtr& node, const Match& match);
    static JsonNodePtr FindAll(const JsonNodePtr& node, const Match& match);
    // Elements not equal to `item` (see JsonNode::Equals); a non-array node comes back as is.
    static JsonNodePtr Remove(const JsonNodePtr& node, const JsonNodePtr& item);
    static JsonNodePtr RemoveAll(const JsonNodePtr& node, const Match& match);
    static JsonNodePtr RemoveAt(const JsonNodePtr& node, int index);
    // Appends to an array and returns the new count; -1 for anything else.
    static int ArrAdd(const JsonNodePtr& node, const JsonNodePtr& element);
    static JsonNodePtr GetArrayMember(const JsonNodePtr& node, int index);

    // Strict conversions of the node itself; a null node warns and gives 0 or "".
    static int ToInt(const JsonNodePtr& node);
    static std::string ToStr(const JsonNodePtr& node);
    static double ToDouble(const JsonNodePtr& node);
    static float ToFloat(const JsonNodePtr& node);

    // The members of an object mapped onto records of type T, in member order. A member
    // that does not map is logged and gives an empty list.
    template <typename T>
    static std::vector<T> ToList(const JsonNodePtr& node) {
        std::vector<T> records;
        if (!node) {
            WarnNullNode();
            return records;
        }
        if (!node->IsObject() && !node->IsNone()) {
            Log::Error(fmt::format("JsonExtention.ToList: expected object, found {}", JsonKindName(node->Kind())));
            return records;
        }
        for (const auto& [key, member] : node->Members()) {
            if (member->IsNone()) {
                records.emplace_back();
                continue;
            }
            JsonResult<T> mapped = JsonMapper::FromNode<T>(member);
            if (!mapped.Ok()) {
                Log::Error(fmt::format("JsonExtention.ToList: member {}: {}", key, mapped.error));
                return {};
            }
            records.push_back(std::move(mapped.value));
        }
        return records;
    }

private:
    static void WarnNullNode();
    // The member for a typed read, or null when the node lacks it (warned when `warnMissing`)
    // or cannot have members (a type error of the node).
    static JsonNodePtr FindMember(JsonNode& node, std::string_view key, bool warnMissing);
    // The skeleton of the typed reads: `fallback` for a null node (warned when `require`) or
    // a missing member, `whole(node)` for an empty key, else `member(found)`.
    template <typename T, typename Whole, typename Member>
    static T ReadTyped(const JsonNodePtr& node, std::string_view key, bool require, T fallback, Whole whole,
                       Member member);
    // A new array of the elements of `array` for which `keep(index, element)` holds.
    static JsonNodePtr Filter(const JsonNode& array, const std::function<bool(int, const JsonNodePtr&)>& keep);
};
