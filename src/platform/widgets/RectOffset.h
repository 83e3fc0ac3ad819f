// RectOffset: distances in from the four edges of a rectangle, as a layout group's padding.
#pragma once

#include "platform/engine/PropertyBag.h"

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }

    // Written as [left, right, top, bottom].
    static RectOffset Read(const PropertyBag& properties, std::string_view key, RectOffset fallback) {
        const auto* value = properties.GetRaw(key);
        if (!value || !value->is_array() || value->size() != 4) return fallback;
        for (const auto& item : *value) {
            if (!item.is_number()) return fallback;
        }
        return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(), (*value)[3].get<float>()};
    }
    void Write(PropertyBag& properties, std::string_view key) const {
        properties.SetRaw(key, {left, right, top, bottom});
    }
};
