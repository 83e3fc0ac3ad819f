/*
 * Keeps one process-wide hint in a function-local static, which is constructed at first use.
 */
#include "platform/render/TextFallbackHint.h"

#include <utility>

std::string& TextFallbackHint::CurrentSlot() {
    static std::string hint;
    return hint;
}

void TextFallbackHint::Use(std::string hint) { CurrentSlot() = std::move(hint); }

const std::string& TextFallbackHint::Current() { return CurrentSlot(); }
