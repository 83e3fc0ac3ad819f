// PropertyBag: the properties of one component in a view template, read and written by
// name. Components override Component::ReadProperties / WriteProperties with it, so the
// template loader needs to know nothing about any component type.
#pragma once

#include "platform/engine/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

class PropertyBag {
public:
    PropertyBag() : values_(nlohmann::ordered_json::object()) {}
    explicit PropertyBag(nlohmann::ordered_json values);

    bool Has(std::string_view name) const;
    bool GetBool(std::string_view name, bool fallback) const;
    int GetInt(std::string_view name, int fallback) const;
    float GetFloat(std::string_view name, float fallback) const;
    std::string GetString(std::string_view name, const std::string& fallback) const;
    // Vectors are [x, y] / [x, y, z] arrays; colours are [r, g, b, a] (0..1) or "#RRGGBB[AA]".
    Vector2 GetVector2(std::string_view name, Vector2 fallback) const;
    Vector3 GetVector3(std::string_view name, Vector3 fallback) const;
    Color GetColor(std::string_view name, Color fallback) const;
    // The raw value, for structured properties (lists of states, listener bindings...).
    const nlohmann::ordered_json* GetRaw(std::string_view name) const;

    void Set(std::string_view name, bool value);
    void Set(std::string_view name, int value);
    void Set(std::string_view name, float value);
    void Set(std::string_view name, const std::string& value);
    void Set(std::string_view name, const char* value) { Set(name, std::string(value)); }
    void Set(std::string_view name, Vector2 value);
    void Set(std::string_view name, Vector3 value);
    void Set(std::string_view name, Color value);
    void SetRaw(std::string_view name, nlohmann::ordered_json value);

    // Names present in the bag that no Get call asked for: the loader reports them.
    std::vector<std::string> UnreadNames() const;
    const nlohmann::ordered_json& Values() const { return values_; }

private:
    const nlohmann::ordered_json* Find(std::string_view name) const;

    nlohmann::ordered_json values_;
    mutable std::vector<std::string> read_;
};
