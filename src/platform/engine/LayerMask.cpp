/*
 * Translates layer names to numbers and back through one table, where a layer's number is its
 * position.
 */
#include "platform/engine/LayerMask.h"

#include <array>

namespace {
// The order must match DEFAULT (0) and UI (1).
constexpr std::array<std::string_view, 2> LAYER_NAMES = {"Default", "UI"};
}

int LayerMask::NameToLayer(std::string_view name) {
    for (size_t i = 0; i < LAYER_NAMES.size(); ++i) {
        if (LAYER_NAMES[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || static_cast<size_t>(layer) >= LAYER_NAMES.size()) return {};
    return std::string(LAYER_NAMES[static_cast<size_t>(layer)]);
}
