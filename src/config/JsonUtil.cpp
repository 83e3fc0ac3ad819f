/*
 * Reads typed members from JSON nodes through their text form, stores loosely typed values, and
 * moves whole documents to and from disk. The numeric and bool getters share one path: GetString
 * fetches the text, a parser from the unnamed namespace must accept all of it, and the caller's
 * default stands in when it does not. WriteJson and ReadJson mirror each other around a byte-order
 * mark. No state is kept between calls.
 */
#include "config/JsonUtil.h"

#include "config/JsonExtention.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonParser.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::string_view NULL_JSON = "Json data is null";
constexpr std::string_view KEY_NOT_FOUND = "Json key not found: ";
constexpr std::string_view DUPLICATED_KEY = "Duplicated key [{0}], Override!";
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
    constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    // This search cannot fail, since a non-blank character was just found. For " 12 " `first` is 1
    // and `last` is 2, giving a length of 2.
    const std::size_t last = text.find_last_not_of(WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

// A decimal integer with optional surrounding white space and one leading sign.
template <typename T>
bool ParseInteger(std::string_view text, T& out) {
    text = Trim(text);
    // std::from_chars takes a leading minus but no plus, so the plus is dropped by hand. The inner
    // check refuses "+-5", which would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, out);
    // The error code catches missing digits and values outside T's range; the end check catches
    // trailing characters, so "12abc" and "3.0" fail instead of reading as 12 and 3.
    return problem == std::errc() && stop == end;
}

bool ParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            // Only the input is lowered, so `word` must be lower case. The cast is needed because
            // std::tolower is undefined for negative char values.
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        out = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        out = false;
        return true;
    }
    return false;
}

// Digits with an optional sign, decimal point and exponent: no hexadecimal, no "inf" or
// "nan", which the C library would otherwise accept.
bool IsDecimalNumber(std::string_view text) {
    std::size_t at = 0;
    auto skipSign = [&] {
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    };
    auto countDigits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at - start;
    };
    skipSign();
    std::size_t digits = countDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += countDigits();
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" do not.
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        skipSign();
        if (countDigits() == 0) return false;
    }
    return at == text.size();
}

// A finite decimal number; a value beyond the type's range is refused.
template <typename T>
bool ParseDecimal(std::string_view text, T& out) {
    text = Trim(text);
    if (!IsDecimalNumber(text)) return false;
    // The C functions read up to a terminating null, which a view need not have, hence the copy.
    const std::string terminated(text);
    T value;
    if constexpr (std::is_same_v<T, float>) {
        value = std::strtof(terminated.c_str(), nullptr);
    } else {
        value = std::strtod(terminated.c_str(), nullptr);
    }
    // A number too large for T becomes infinity, so "1e39" is refused as a float but accepted as a
    // double.
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

// GetString's text, parsed; the default (with an error unless `ignoreError`) when it fails.
template <typename T, typename Parse>
T ReadParsed(const JsonNodePtr& json, std::string_view key, T defaultValue, bool ignoreError, std::string_view what,
             Parse parse) {
    // A missing member gives empty text, which the parsers refuse, so it reaches the default the
    // same way as bad text. Without `ignoreError` it is logged twice: a warning for the key, then
    // an error for the parse.
    const std::string text = JsonUtil::GetString(json, key, "", ignoreError);
    T value{};
    if (parse(text, value)) return value;
    if (!ignoreError) Log::Error(fmt::format("{}{}{}", text, what, key));
    return defaultValue;
}

// The temporary file sits in the target's folder because rename cannot cross file systems. Once it
// has been created, each failure path removes it and leaves the old target in place.
bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    auto fail = [&](std::string_view step) {
        Log::Error(fmt::format("WriteJson failed for {}: {} ({})", path, step, std::strerror(errno)));
        return false;
    };
    const std::string tempPath = path + ".tmp";
    const int file = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return fail("cannot create the temporary file");

    std::size_t written = 0;
    // A write may take fewer bytes than asked, so the loop resumes at `written`; a call
    // interrupted by a signal is repeated.
    while (written < bytes.size()) {
        const ssize_t count = ::write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) break;
        written += static_cast<std::size_t>(count);
    }
    // The data must be synced before the rename, or a crash could leave the target's name on
    // content that never reached the disk.
    const bool complete = written == bytes.size() && ::fsync(file) == 0;
    // close and unlink may overwrite errno, so the failed step's code is kept for the message that
    // `fail` builds from it.
    const int savedErrno = errno;
    ::close(file);
    if (!complete) {
        ::unlink(tempPath.c_str());
        errno = savedErrno;
        return fail("cannot write the temporary file");
    }
    if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(tempPath.c_str());
        errno = renameErrno;
        return fail("cannot replace the file");
    }
    // Make the rename itself durable; a folder that cannot be synced changes nothing above.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which stands for the working directory.
    const int directory = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return true;
}

} // namespace

// `ignoreError` silences the missing-key message alone; a null `json` is logged regardless.
JsonNodePtr JsonUtil::GetJson(const JsonNodePtr& json, std::string_view key, bool ignoreError) {
    if (!json) {
        Log::Error(NULL_JSON);
        return nullptr;
    }
    JsonNodePtr member = json->Get(key);
    if (!member && !ignoreError) Log::Error(fmt::format("{}{}", KEY_NOT_FOUND, key));
    return member;
}

std::string JsonUtil::GetJsonString(const JsonNodePtr& json, std::string_view key, bool ignoreError) {
    JsonNodePtr member = GetJson(json, key, ignoreError);
    return member ? member->ToJson() : std::string();
}

std::string JsonUtil::GetString(const JsonNodePtr& json, std::string_view key, std::string defaultValue,
                                bool ignoreError) {
    if (!json) {
        Log::Warning(NULL_JSON);
        return defaultValue;
    }
    JsonNodePtr member = json->Get(key);
    if (!member) {
        if (!ignoreError) Log::Warning(fmt::format("{}{}", KEY_NOT_FOUND, key));
        return defaultValue;
    }
    return member->ToString();
}

int JsonUtil::GetInt(const JsonNodePtr& json, std::string_view key, int defaultValue, bool ignoreError) {
    return ReadParsed(json, key, defaultValue, ignoreError, " is not a int, key:", ParseInteger<int>);
}

std::int64_t JsonUtil::GetLong(const JsonNodePtr& json, std::string_view key, std::int64_t defaultValue,
                               bool ignoreError) {
    return ReadParsed(json, key, defaultValue, ignoreError, " is not a long, key:", ParseInteger<std::int64_t>);
}

bool JsonUtil::GetBool(const JsonNodePtr& json, std::string_view key, bool defaultValue, bool ignoreError) {
    return ReadParsed(json, key, defaultValue, ignoreError, " is not a bool, key:", ParseBool);
}

float JsonUtil::GetFloat(const JsonNodePtr& json, std::string_view key, float defaultValue, bool ignoreError) {
    return ReadParsed(json, key, defaultValue, ignoreError, " is not a float, key:", ParseDecimal<float>);
}

double JsonUtil::GetDouble(const JsonNodePtr& json, std::string_view key, double defaultValue, bool ignoreError) {
    return ReadParsed(json, key, defaultValue, ignoreError, " is not a double, key:", ParseDecimal<double>);
}

std::string JsonUtil::GetStrValue(const JsonNodePtr& json, std::string_view key, std::string defaultStr) {
    // Get runs only after the member is known to exist, so its result is used without a null test.
    if (JsonExtention::ContainsKey(json, key)) return json->Get(key)->ToString();
    return defaultStr;
}

bool JsonUtil::ContainsKey(const JsonNodePtr& json, std::string_view key) {
    if (!json) {
        Log::Error(NULL_JSON);
        return false;
    }
    return json->ContainsKey(key);
}

JsonNodePtr JsonUtil::CreateJsonArray() { return JsonNode::NewArray(); }

void JsonUtil::SetValue(const JsonNodePtr& json, std::string_view key, const JsonLooseValue& value) {
    if (!json) {
        Log::Error(NULL_JSON);
        return;
    }
    // The variant holds one alternative at a time, so the order of these tests does not matter. A
    // value matching none of them, null included, leaves an existing member as it was.
    if (const auto* number = value.Get<int>()) {
        json->Set(key, JsonNode::NewInt(*number));
    } else if (const auto* text = value.Get<std::string>()) {
        json->Set(key, JsonNode::NewString(*text));
    } else if (const auto* single = value.Get<float>()) {
        // Widening is exact, so 0.1F is stored as about 0.10000000149, not as 0.1.
        json->Set(key, JsonNode::NewDouble(static_cast<double>(*single)));
    } else if (const auto* flag = value.Get<bool>()) {
        json->Set(key, JsonNode::NewBool(*flag));
    } else if (const auto* child = value.Get<JsonNodePtr>()) {
        json->Set(key, *child);
    }
}

void JsonUtil::AddUnderDataNode(const JsonNodePtr& json, std::string_view key, const JsonLooseValue& value) {
    constexpr std::string_view DATA = "data";
    // This call comes before the null test so that a null `json` still gets the warning from
    // ContainsKey.
    if (!JsonExtention::ContainsKey(json, DATA)) {
        if (!json) return;
        json->Set(DATA, JsonNode::New());
    }
    // Tested after "data" is in place, so a null value still creates that member but adds nothing
    // under it.
    if (value.IsNull()) return;
    SetValue(json->Get(DATA), key, value);
}

bool JsonUtil::WriteJson(const std::string& path, const JsonNodePtr& json, bool prettyPrint) {
    if (!json) {
        Log::Error(NULL_JSON);
        return false;
    }
    const std::string text = json->ToJson(prettyPrint);
    std::string bytes(UTF8_BOM);
    bytes += Trim(text);
    return WriteFileAtomically(path, bytes);
}

JsonNodePtr JsonUtil::ReadJson(const std::string& path) {
    std::error_code problem;
    // A missing file returns null without a message. Status errors go into `problem` instead of
    // being thrown and end the same way.
    if (!std::filesystem::exists(path, problem)) return nullptr;
    if (!std::filesystem::is_regular_file(path, problem)) {
        Log::Error(fmt::format("ReadJson failed for {}: not a regular file", path));
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("ReadJson failed for {}: cannot open the file ({})", path, std::strerror(errno)));
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view text(bytes);
    // The mark has to go before trimming: Trim strips ASCII white space only, so it would stop at
    // the mark and pass it on to the parser.
    if (text.substr(0, UTF8_BOM.size()) == UTF8_BOM) text.remove_prefix(UTF8_BOM.size());
    JsonResult<JsonNodePtr> parsed = JsonParser::Parse(Trim(text));
    if (!parsed.Ok()) {
        Log::Error(fmt::format("ReadJson failed for {}: {}", path, parsed.error));
        return nullptr;
    }
    return parsed.value;
}

std::string JsonUtil::GetPrettyPrint(const JsonNodePtr& json) {
    if (!json) {
        Log::Error(NULL_JSON);
        return {};
    }
    return json->ToJson(true);
}

void JsonUtil::Union(const JsonNodePtr& src, const JsonNodePtr& dst) {
    if (!src || !dst) {
        Log::Error(NULL_JSON);
        return;
    }
    for (const std::string& key : dst->Keys()) {
        // The look-up must come before Set, after which every key would seem duplicated.
        if (src->Get(key)) Log::Warning(fmt::format(DUPLICATED_KEY, key));
        src->Set(key, dst->Get(key));
    }
}
