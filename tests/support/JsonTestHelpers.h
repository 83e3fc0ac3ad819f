// JsonTestHelpers: what the JSON reader tests share: documents parsed from text, and the
// log as "level: text" lines to compare with the messages the readers must write.
#pragma once

#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonParser.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

// Every log entry as "level: text", in order.
inline std::vector<std::string> Logged(const CapturingLogSink& log) {
    std::vector<std::string> lines;
    for (const LogEntry& entry : log.Entries()) lines.push_back(fmt::format("{}: {}", LogLevelName(entry.level), entry.message));
    return lines;
}

// The document of a text the test knows to be valid.
inline JsonNodePtr Parse(std::string_view text) {
    JsonResult<JsonNodePtr> result = JsonParser::Parse(text);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.value;
}
