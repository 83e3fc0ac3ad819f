/*
 * Turns the held alternative into message text by visiting the variant with one call operator per
 * alternative, so an alternative added to the variant needs its operator here too.
 */
#include "config/JsonLooseValue.h"

#include <fmt/format.h>

std::string JsonLooseValue::ToString() const {
    struct Formatter {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        // No null check is needed: the constructor leaves a null node as the monostate
        // alternative.
        std::string operator()(const JsonNodePtr& node) const { return node->ToString(); }
        std::string operator()(int value) const { return fmt::format("{}", value); }
        std::string operator()(std::int64_t value) const { return fmt::format("{}", value); }
        std::string operator()(float value) const { return fmt::format("{}", value); }
        std::string operator()(double value) const { return fmt::format("{}", value); }
    };
    return std::visit(Formatter{}, value_);
}
