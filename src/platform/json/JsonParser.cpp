/*
 * Turns JSON text into a node tree in one pass, driven by the library's parse events. Scalars go
 * straight into the innermost open container; a container is attached to its parent first and then
 * filled until its end event. Integer events are sorted by size into int or long nodes. A refused
 * event records a message and stops the parse, and Parse then returns that message with a null
 * root.
 */
#include "platform/json/JsonParser.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

namespace {

// Builds the JsonNode tree straight from the library's parse events, without an
// intermediate library document. Returning false from an event stops the parse.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    // Moves the root out, so a second call would give null.
    JsonNodePtr TakeRoot() { return std::move(root_); }
    const std::string& Error() const { return error_; }

    bool null() override { return Place(JsonNode::New()); }
    bool boolean(bool value) override { return Place(JsonNode::NewBool(value)); }

    bool number_integer(number_integer_t value) override { return PlaceInteger(value); }

    bool number_unsigned(number_unsigned_t value) override {
        // The library reports non-negative integers here as unsigned, so the upper bound is tested
        // before the cast: 9223372036854775807 passes, 9223372036854775808 is refused.
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return Fail(fmt::format("Json integer {} does not fit in 64 bits", value));
        }
        return PlaceInteger(static_cast<std::int64_t>(value));
    }

    bool number_float(number_float_t value, const string_t& text) override {
        // The library reads integers too large for 64 bits as doubles; an integer must stay
        // exact, so such a number is refused rather than rounded.
        if (text.find_first_of(".eE") == string_t::npos) {
            // The text decides, not the value: 18446744073709551616 has no point or exponent and
            // is refused, while 1e3 becomes the double 1000.
            return Fail(fmt::format("Json integer {} does not fit in 64 bits", text));
        }
        return Place(JsonNode::NewDouble(value));
    }

    bool string(string_t& value) override { return Place(JsonNode::NewString(std::move(value))); }

    bool binary(binary_t&) override { return Fail("Json binary values are not supported"); }

    bool start_object(std::size_t) override { return Open(JsonNode::NewObject()); }

    bool key(string_t& value) override {
        // Holds the name until the value event that follows. One slot is enough for nested
        // objects, because Open attaches the container under this name before any inner key
        // overwrites it.
        pendingKey_ = std::move(value);
        return true;
    }

    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonNode::NewArray()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& problem) override {
        return Fail(fmt::format("Json parse error: {}", problem.what()));
    }

private:
    bool PlaceInteger(std::int64_t value) {
        // 2147483647 becomes an int node, 2147483648 a long node.
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return Place(JsonNode::NewInt(static_cast<int>(value)));
        }
        return Place(JsonNode::NewLong(value));
    }

    // With nothing open, the node is the document's root. For a repeated name, Set keeps the first
    // position with the last value: {"a":1,"b":2,"a":3} gives a=3, then b=2.
    bool Place(JsonNodePtr node) {
        if (open_.empty()) {
            root_ = std::move(node);
        } else if (open_.back()->IsArray()) {
            open_.back()->Add(std::move(node));
        } else {
            open_.back()->Set(pendingKey_, std::move(node));
        }
        return true;
    }

    bool Open(JsonNodePtr container) {
        // Tested before the push, so 256 containers may be open at once and the 257th is refused.
        if (open_.size() >= static_cast<std::size_t>(JsonParser::MAX_DEPTH)) {
            return Fail(JsonParser::NestingError());
        }
        // Placed while still empty, so the cycle check of Add and Set has nothing to walk.
        Place(container);
        // The parent and this stack share the same node, so children added through the stack
        // appear in the tree.
        open_.push_back(std::move(container));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    bool Fail(std::string message) {
        // The first message is kept, as it is closest to the cause.
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    JsonNodePtr root_;
    std::vector<JsonNodePtr> open_;
    std::string pendingKey_;
    std::string error_;
};

} // namespace

std::string JsonParser::NestingError() { return fmt::format("Json nesting is deeper than {} levels", MAX_DEPTH); }

JsonResult<JsonNodePtr> JsonParser::Parse(std::string_view text) {
    TreeBuilder builder;
    // The library also rejects empty text and anything but whitespace after the first value.
    const bool parsed = nlohmann::ordered_json::sax_parse(text.data(), text.data() + text.size(), &builder);
    if (!parsed || !builder.Error().empty()) {
        // A failure must carry some text, since JsonResult::Ok looks only at whether the error is
        // empty.
        std::string error = builder.Error().empty() ? "Json parse error" : builder.Error();
        return {nullptr, std::move(error)};
    }
    return {builder.TakeRoot(), {}};
}
