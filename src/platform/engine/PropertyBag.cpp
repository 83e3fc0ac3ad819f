/*
 * Reads and writes named values in one JSON object, giving the caller's fallback when a name is
 * absent or its value has the wrong kind. Every getter goes through Find, which notes the name in
 * read_, and UnreadNames later lists the keys never noted. It is therefore meaningful only after
 * the component has done all its reads. The setters add or overwrite a key and leave read_ alone,
 * so a value that was only set still counts as unread.
 */
#include "platform/engine/PropertyBag.h"

#include <algorithm>
#include <cctype>

namespace {
// Two hex digits become 0..1: "80" is 128, which gives about 0.502. std::stoi throws on text
// without a leading digit, so check with IsHexColor first.
float ChannelFromHex(const std::string& text, size_t offset) {
    return static_cast<float>(std::stoi(text.substr(offset, 2), nullptr, 16)) / 255.0f;
}

bool IsHexColor(const std::string& text) {
    // '#' plus six digits, or plus eight when alpha is given.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // std::isxdigit is undefined for negative values, which a plain char can hold, hence the cast.
    return std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Checks just the first `count` items, so a longer array passes and callers must test any optional
// extra item themselves.
bool NumbersIn(const nlohmann::ordered_json& value, size_t count) {
    if (!value.is_array() || value.size() < count) return false;
    return std::all_of(value.begin(), value.begin() + static_cast<long>(count),
                       [](const auto& item) { return item.is_number(); });
}
}

PropertyBag::PropertyBag(nlohmann::ordered_json values) : values_(std::move(values)) {
    // A null, array or scalar is replaced by an empty object, because the setters index by key and
    // that throws on other non-null kinds.
    if (!values_.is_object()) values_ = nlohmann::ordered_json::object();
}

const nlohmann::ordered_json* PropertyBag::Find(std::string_view name) const {
    auto found = values_.find(std::string(name));
    if (found == values_.end()) return nullptr;
    // Noted once per name, and before the getter checks the kind, so a value of the wrong kind
    // still counts as read.
    if (std::find(read_.begin(), read_.end(), name) == read_.end()) read_.emplace_back(name);
    // Points into values_; adding a key can move the members, so don't hold it across a Set.
    return &*found;
}

// Bypasses Find, so testing for a name does not mark it as read.
bool PropertyBag::Has(std::string_view name) const { return values_.contains(std::string(name)); }

bool PropertyBag::GetBool(std::string_view name, bool fallback) const {
    const auto* value = Find(name);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

int PropertyBag::GetInt(std::string_view name, int fallback) const {
    const auto* value = Find(name);
    // Any JSON number is accepted; a fraction is cut off, so 2.7 reads as 2.
    return value && value->is_number() ? value->get<int>() : fallback;
}

float PropertyBag::GetFloat(std::string_view name, float fallback) const {
    const auto* value = Find(name);
    return value && value->is_number() ? value->get<float>() : fallback;
}

std::string PropertyBag::GetString(std::string_view name, const std::string& fallback) const {
    const auto* value = Find(name);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

Vector2 PropertyBag::GetVector2(std::string_view name, Vector2 fallback) const {
    const auto* value = Find(name);
    if (!value || !NumbersIn(*value, 2)) return fallback;
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

Vector3 PropertyBag::GetVector3(std::string_view name, Vector3 fallback) const {
    const auto* value = Find(name);
    // Two numbers are enough: [3, 4] reads as (3, 4, 0).
    if (!value || !NumbersIn(*value, 2)) return fallback;
    const float z = value->size() > 2 && (*value)[2].is_number() ? (*value)[2].get<float>() : 0.0f;
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), z};
}

Color PropertyBag::GetColor(std::string_view name, Color fallback) const {
    const auto* value = Find(name);
    if (!value) return fallback;
    if (value->is_string()) {
        const auto text = value->get<std::string>();
        if (!IsHexColor(text)) return fallback;
        // Alpha sits at offset 7 and defaults to opaque: "#FF8000" gives about (1, 0.502, 0, 1).
        const float alpha = text.size() == 9 ? ChannelFromHex(text, 7) : 1.0f;
        return {ChannelFromHex(text, 1), ChannelFromHex(text, 3), ChannelFromHex(text, 5), alpha};
    }
    if (!NumbersIn(*value, 3)) return fallback;
    const float alpha = value->size() > 3 && (*value)[3].is_number() ? (*value)[3].get<float>() : 1.0f;
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(), alpha};
}

const nlohmann::ordered_json* PropertyBag::GetRaw(std::string_view name) const { return Find(name); }

void PropertyBag::Set(std::string_view name, bool value) { values_[std::string(name)] = value; }
void PropertyBag::Set(std::string_view name, int value) { values_[std::string(name)] = value; }
void PropertyBag::Set(std::string_view name, float value) { values_[std::string(name)] = value; }
void PropertyBag::Set(std::string_view name, const std::string& value) { values_[std::string(name)] = value; }
// The braces build a JSON array, the form GetVector2 reads back.
void PropertyBag::Set(std::string_view name, Vector2 value) { values_[std::string(name)] = {value.x, value.y}; }
void PropertyBag::Set(std::string_view name, Vector3 value) {
    values_[std::string(name)] = {value.x, value.y, value.z};
}
void PropertyBag::Set(std::string_view name, Color value) {
    values_[std::string(name)] = {value.r, value.g, value.b, value.a};
}
void PropertyBag::SetRaw(std::string_view name, nlohmann::ordered_json value) {
    values_[std::string(name)] = std::move(value);
}

std::vector<std::string> PropertyBag::UnreadNames() const {
    std::vector<std::string> unread;
    for (const auto& [key, value] : values_.items()) {
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) unread.push_back(key);
    }
    return unread;
}
