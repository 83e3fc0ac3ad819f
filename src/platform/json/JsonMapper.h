// JsonMapper: plain records to and from JSON, by member name.
//
// A record declares its fields with a static JsonMembers() (see JsonMember.h). Reading
// starts from the record's defaults: a member missing from the JSON, or null there, keeps
// the field's default, and a member the record does not list is skipped. A member of the
// wrong kind stops the mapping with an error that names its path ("currentLevel.bobmPos:
// expected int, found string"). FromNodeMemberwise reads what it can instead: a member of
// the wrong kind keeps its default and is reported, the others are read.
//
// Field types: bool; signed 32-bit integers (int nodes); signed 64-bit integers (int or
// long nodes); float and double (int, long or double nodes); std::string; JsonNodePtr (the
// member node itself, of any kind); std::vector of any of these; std::map from text to
// any of these; and records.
#pragma once

#include "platform/json/JsonMember.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonParser.h"
#include "platform/json/JsonResult.h"

#include <fmt/format.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

template <typename T>
concept JsonRecord = requires { T::JsonMembers(); };

class JsonMapper {
public:
    // Maps a node onto a new T. On error the result holds T as far as it was mapped.
    template <typename T>
    static JsonResult<T> FromNode(const JsonNodePtr& node) {
        JsonResult<T> result;
        if (!node) {
            result.error = "no JSON node to map";
            return result;
        }
        std::string path;
        std::string error;
        if (!Read(node, result.value, path, error)) result.error = path.empty() ? error : path + ": " + error;
        return result;
    }

    // Maps an object node onto a new record T member by member, records within it too: a
    // member that cannot be read keeps its default, a list drops the elements that cannot
    // be read, and each of those is added to `unread` as "path: error".
    template <JsonRecord T>
    static T FromNodeMemberwise(const JsonNode& object, std::vector<std::string>& unread) {
        T record;
        ReadMembers(object, record, "", unread);
        return record;
    }

    // Parses the text and maps its root onto a new T.
    template <typename T>
    static JsonResult<T> FromText(std::string_view text) {
        JsonResult<JsonNodePtr> parsed = JsonParser::Parse(text);
        if (!parsed.Ok()) {
            JsonResult<T> result;
            result.error = std::move(parsed.error);
            return result;
        }
        return FromNode<T>(parsed.value);
    }

    template <typename T>
    static JsonNodePtr ToNode(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return JsonNode::NewBool(value);
        } else if constexpr (IS_INT32<T>) {
            return JsonNode::NewInt(value);
        } else if constexpr (IS_INT64<T>) {
            return JsonNode::NewLong(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return JsonNode::NewDouble(static_cast<double>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            return JsonNode::NewString(value);
        } else if constexpr (std::is_same_v<T, JsonNodePtr>) {
            return value ? value : JsonNode::New();
        } else if constexpr (IsList<T>::value) {
            JsonNodePtr array = JsonNode::NewArray();
            for (const auto& element : value) array->Add(ToNode(element));
            return array;
        } else if constexpr (IsTextMap<T>::value) {
            JsonNodePtr object = JsonNode::NewObject();
            for (const auto& [key, element] : value) object->Set(key, ToNode(element));
            return object;
        } else {
            static_assert(JsonRecord<T>, "JsonMapper cannot write this type");
            JsonNodePtr object = JsonNode::NewObject();
            std::apply([&](const auto&... member) { (object->Set(member.name, ToNode(value.*member.field)), ...); },
                       T::JsonMembers());
            return object;
        }
    }

    // The JSON form of the value.
    template <typename T>
    static std::string ToText(const T& value, bool pretty = false) {
        return ToNode(value)->ToJson(pretty);
    }

private:
    template <typename T>
    static constexpr bool IS_INT32 = std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 4;
    template <typename T>
    static constexpr bool IS_INT64 = std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8;

    template <typename T>
    struct IsList : std::false_type {};
    template <typename T, typename Allocator>
    struct IsList<std::vector<T, Allocator>> : std::true_type {};

    template <typename T>
    struct IsTextMap : std::false_type {};
    template <typename T, typename Compare, typename Allocator>
    struct IsTextMap<std::map<std::string, T, Compare, Allocator>> : std::true_type {};

    static bool KindError(const JsonNode& node, std::string_view expected, std::string& error) {
        error = fmt::format("expected {}, found {}", expected, JsonKindName(node.Kind()));
        return false;
    }

    // Puts `step` in front of the path of a failure found below it.
    static void PrefixPath(std::string_view step, std::string& path) {
        const bool joinWithDot = !path.empty() && path.front() != '[';
        path = fmt::format("{}{}{}", step, joinWithDot ? "." : "", path);
    }

    template <typename Record, typename Field>
    static bool ReadMember(const JsonNode& object, Record& record, const JsonMember<Record, Field>& member,
                           std::string& path, std::string& error) {
        JsonNodePtr child = object.Get(member.name);
        if (!child || child->IsNone()) return true;
        if (Read(child, record.*member.field, path, error)) return true;
        PrefixPath(member.name, path);
        return false;
    }

    template <typename Record>
    static void ReadMembers(const JsonNode& object, Record& record, const std::string& at, std::vector<std::string>& unread) {
        std::apply([&](const auto&... member) { (ReadMemberAlone(object, record.*member.field, member.name, at, unread), ...); },
                   Record::JsonMembers());
    }

    template <typename Field>
    static void ReadMemberAlone(const JsonNode& object, Field& out, std::string_view name, const std::string& at,
                                std::vector<std::string>& unread) {
        JsonNodePtr child = object.Get(name);
        if (!child || child->IsNone()) return;
        const std::string path = at.empty() ? std::string(name) : fmt::format("{}.{}", at, name);
        if constexpr (JsonRecord<Field>) {
            if (child->IsObject()) {
                ReadMembers(*child, out, path, unread);
                return;
            }
        } else if constexpr (IsList<Field>::value) {
            if (child->IsArray()) {
                Field kept;
                const auto& elements = child->Elements();
                for (std::size_t index = 0; index < elements.size(); ++index) {
                    typename Field::value_type element{};
                    std::string below;
                    std::string error;
                    if (elements[index]->IsNone() || Read(elements[index], element, below, error)) {
                        kept.push_back(std::move(element));
                    } else {
                        PrefixPath(fmt::format("[{}]", index), below);
                        unread.push_back(fmt::format("{}{}: {}", path, below, error));
                    }
                }
                out = std::move(kept);
                return;
            }
        }
        Field value{};
        std::string below;
        std::string error;
        if (Read(child, value, below, error)) {
            out = std::move(value);
            return;
        }
        PrefixPath(path, below);
        unread.push_back(fmt::format("{}: {}", below, error));
    }

    template <typename Field>
    static bool Read(const JsonNodePtr& node, Field& out, std::string& path, std::string& error) {
        if constexpr (std::is_same_v<Field, bool>) {
            if (!node->IsBool()) return KindError(*node, "bool", error);
            out = node->AsBool();
        } else if constexpr (IS_INT32<Field>) {
            if (!node->IsInt()) return KindError(*node, "int", error);
            out = node->AsInt();
        } else if constexpr (IS_INT64<Field>) {
            if (node->IsInt()) {
                out = node->AsInt();
            } else if (node->IsLong()) {
                out = node->AsLong();
            } else {
                return KindError(*node, "long", error);
            }
        } else if constexpr (std::is_floating_point_v<Field>) {
            if (node->IsDouble()) {
                out = static_cast<Field>(node->AsDouble());
            } else if (node->IsInt()) {
                out = static_cast<Field>(node->AsInt());
            } else if (node->IsLong()) {
                out = static_cast<Field>(node->AsLong());
            } else {
                return KindError(*node, "number", error);
            }
        } else if constexpr (std::is_same_v<Field, std::string>) {
            if (!node->IsString()) return KindError(*node, "string", error);
            out = node->AsString();
        } else if constexpr (std::is_same_v<Field, JsonNodePtr>) {
            out = node;
        } else if constexpr (IsList<Field>::value) {
            if (!node->IsArray()) return KindError(*node, "array", error);
            out.clear();
            const auto& elements = node->Elements();
            for (std::size_t index = 0; index < elements.size(); ++index) {
                typename Field::value_type element{};
                if (!elements[index]->IsNone() && !Read(elements[index], element, path, error)) {
                    PrefixPath(fmt::format("[{}]", index), path);
                    return false;
                }
                out.push_back(std::move(element));
            }
        } else if constexpr (IsTextMap<Field>::value) {
            if (!node->IsObject()) return KindError(*node, "object", error);
            out.clear();
            for (const auto& [key, child] : node->Members()) {
                typename Field::mapped_type element{};
                if (!child->IsNone() && !Read(child, element, path, error)) {
                    PrefixPath(key, path);
                    return false;
                }
                out.emplace(key, std::move(element));
            }
        } else {
            static_assert(JsonRecord<Field>, "JsonMapper cannot read this type");
            if (!node->IsObject()) return KindError(*node, "object", error);
            return std::apply(
                [&](const auto&... member) { return (ReadMember(*node, out, member, path, error) && ...); },
                Field::JsonMembers());
        }
        return true;
    }
};
