// JsonDocument: text read into a document of the JSON library itself, for the few readers
// that work on the library's own type (settings, sprite settings, the preference file,
// automation commands) rather than on JsonNode.
//
// The text goes through the same nesting limit as JsonParser: copying, comparing and
// writing a library document walk it recursively, so a hostile line or file nested a
// hundred thousand levels deep would otherwise overflow the stack long after it parsed.
#pragma once

#include "platform/json/JsonParser.h"
#include "platform/json/JsonResult.h"

#include <string_view>

template <class Document>
JsonResult<Document> ParseJsonDocument(std::string_view text) {
    bool tooDeep = false;
    // Refusing a container deeper than the limit skips it without building it; the parse
    // runs on to the end of the text and is then failed as a whole.
    auto limitDepth = [&tooDeep](int depth, typename Document::parse_event_t event, Document&) {
        // `depth` counts the containers around the one that starts.
        const bool opens = event == Document::parse_event_t::object_start || event == Document::parse_event_t::array_start;
        if (!opens || depth < JsonParser::MAX_DEPTH) return true;
        tooDeep = true;
        return false;
    };
    JsonResult<Document> result{Document::parse(text, limitDepth, false), {}};
    if (tooDeep || result.value.is_discarded()) {
        // The game's own parser says what is wrong, and where.
        result.error = JsonParser::Parse(text).error;
        if (result.error.empty()) result.error = "Json parse error";
        result.value = Document(Document::value_t::discarded);
    }
    return result;
}
