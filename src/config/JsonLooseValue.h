// JsonLooseValue: a value handed to the JSON setters without a fixed type (text, bool, node,
// 32- or 64-bit integer, float, double, or null). The setters decide by the value's own
// type what kind of node to make, so the type is kept exactly as the caller wrote it: pass
// std::int64_t for a 64-bit integer, float or double for a fraction.
#pragma once

#include "platform/json/JsonNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

class JsonLooseValue {
public:
    // Implicit on purpose: call sites read SetValue(node, "gold", 5) as the game writes them.
    JsonLooseValue(std::nullptr_t) {}
    JsonLooseValue(const char* text) : value_(std::string(text != nullptr ? text : "")) {}
    JsonLooseValue(std::string text) : value_(std::move(text)) {}
    JsonLooseValue(bool value) : value_(value) {}
    // A null node counts as a null value.
    JsonLooseValue(JsonNodePtr node) {
        if (node) value_ = std::move(node);
    }
    JsonLooseValue(int value) : value_(value) {}
    JsonLooseValue(std::int64_t value) : value_(value) {}
    JsonLooseValue(float value) : value_(value) {}
    JsonLooseValue(double value) : value_(value) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

    // The value when it has type T, else null.
    template <typename T>
    const T* Get() const {
        return std::get_if<T>(&value_);
    }

    // The value as text, for messages: numbers in shortest decimal, "True"/"False", a node's
    // text form, empty for null.
    std::string ToString() const;

private:
    std::variant<std::monostate, std::string, bool, JsonNodePtr, int, std::int64_t, float, double> value_;
};
