// Enumerations in template properties: written by name, read by name or by number. The
// names are listed in the order of the enumeration's values, which start at 0.
#pragma once

#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"

#include <array>
#include <string>
#include <string_view>

template <class E, size_t N>
E ReadEnum(const PropertyBag& properties, std::string_view key, E fallback, const std::array<const char*, N>& names) {
    const auto* value = properties.GetRaw(key);
    if (!value) return fallback;
    if (value->is_number_integer()) {
        const int index = value->get<int>();
        if (index >= 0 && static_cast<size_t>(index) < N) return static_cast<E>(index);
    } else if (value->is_string()) {
        const auto text = value->get<std::string>();
        for (size_t i = 0; i < N; ++i) {
            if (text == names[i]) return static_cast<E>(i);
        }
    }
    Log::Warning("Property '" + std::string(key) + "' has an unknown value " + value->dump() + "; keeping '" +
                 names[static_cast<size_t>(fallback)] + "'");
    return fallback;
}

template <class E, size_t N>
void WriteEnum(PropertyBag& properties, std::string_view key, E value, const std::array<const char*, N>& names) {
    properties.Set(key, names[static_cast<size_t>(value)]);
}
