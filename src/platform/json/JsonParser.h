// JsonParser: JSON text to a JsonNode tree.
//
// Integers that fit in 32 bits become int nodes, other integers that fit in 64 bits long
// nodes, and numbers written with a fraction or an exponent double nodes. A JSON null
// becomes a kindless node. Later duplicates of a member name replace the earlier value.
//
// Any text is safe to give: malformed JSON, invalid UTF-8, numbers out of range and
// nesting deeper than MAX_DEPTH come back as an error message with a null root.
#pragma once

#include "platform/json/JsonNode.h"
#include "platform/json/JsonResult.h"

#include <string>
#include <string_view>

class JsonParser {
public:
    // Deepest nesting of arrays and objects accepted. Game documents are a few levels
    // deep; the limit keeps walking and freeing a hostile tree well within the stack.
    static constexpr int MAX_DEPTH = 256;

    static JsonResult<JsonNodePtr> Parse(std::string_view text);
    // The error of a text nested deeper than MAX_DEPTH.
    static std::string NestingError();
};
