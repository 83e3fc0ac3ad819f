// JsonUtil: tolerant reads of JSON members, node creation, JSON files and merging.
//
// The typed reads take a member's text form and parse it, so a number stored as a string
// ("3") still reads as a number, and a bool reads from "true" in any letter case. Every
// lookup problem is logged (unless `ignoreError`) and gives the caller's default.
//
// Files are UTF-8 with a byte-order mark. A write goes to a temporary file beside the
// target, is synced and then renamed over it, so the file holds either the old or the new
// document whatever happens during the write.
#pragma once

#include "config/JsonLooseValue.h"
#include "platform/json/JsonNode.h"

#include <cstdint>
#include <string>
#include <string_view>

class JsonUtil {
public:
    // The member node; null (logged as an error unless `ignoreError`) when it is missing
    // or `json` is not an object.
    static JsonNodePtr GetJson(const JsonNodePtr& json, std::string_view key, bool ignoreError = false);
    // As GetJson, as the member's JSON form; empty on failure.
    static std::string GetJsonString(const JsonNodePtr& json, std::string_view key, bool ignoreError = false);
    // The member's text form; failures are warnings here.
    static std::string GetString(const JsonNodePtr& json, std::string_view key, std::string defaultValue = "",
                                 bool ignoreError = false);
    static int GetInt(const JsonNodePtr& json, std::string_view key, int defaultValue = 0, bool ignoreError = false);
    static std::int64_t GetLong(const JsonNodePtr& json, std::string_view key, std::int64_t defaultValue = 0,
                                bool ignoreError = false);
    static bool GetBool(const JsonNodePtr& json, std::string_view key, bool defaultValue = false,
                        bool ignoreError = false);
    static float GetFloat(const JsonNodePtr& json, std::string_view key, float defaultValue = 0.0F,
                          bool ignoreError = false);
    static double GetDouble(const JsonNodePtr& json, std::string_view key, double defaultValue = 0.0,
                            bool ignoreError = false);
    // The member's text form when JsonExtention::ContainsKey finds it, else `defaultStr`.
    static std::string GetStrValue(const JsonNodePtr& json, std::string_view key, std::string defaultStr = "");
    // Whether the node's member names include `key` (a kindless node becomes an object).
    static bool ContainsKey(const JsonNodePtr& json, std::string_view key);

    static JsonNodePtr CreateJsonArray();
    // Sets a member from a 32-bit integer, text, float, bool or node. Anything else (null,
    // 64-bit integers, doubles) is ignored without a message.
    static void SetValue(const JsonNodePtr& json, std::string_view key, const JsonLooseValue& value);
    // SetValue on member "data" of `json`, which is created (kindless) when missing.
    static void AddUnderDataNode(const JsonNodePtr& json, std::string_view key, const JsonLooseValue& value);

    // Writes the JSON form, trimmed, replacing the file. False (logged) when it could not.
    static bool WriteJson(const std::string& path, const JsonNodePtr& json, bool prettyPrint = false);
    // The root of the file's document; null when the file does not exist, and null
    // (logged) when it cannot be read or does not parse.
    static JsonNodePtr ReadJson(const std::string& path);
    static std::string GetPrettyPrint(const JsonNodePtr& json);
    // Copies every member of `dst` into `src` in `dst`'s order; `dst` wins on a shared name,
    // with a warning. The members are shared, not copied.
    static void Union(const JsonNodePtr& src, const JsonNodePtr& dst);
};
