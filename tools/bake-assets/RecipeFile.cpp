// Reading the JSON art recipes.
#include "RecipeFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/json/JsonDocument.h"

namespace {

// Loads one JSON recipe and hands out typed members of it, replacing what is missing or mistyped
// with a default. Every problem goes through Fail, which logs it and clears ok for good, so a
// caller can read the whole recipe first and check Ok() at the end. The typed reads test with Has
// before indexing, because indexing a const JSON object with an absent key is not allowed.
const nlohmann::json EMPTY_ARRAY = nlohmann::json::array();

}  // namespace

// name is set before the body runs, so Fail can already use it. If the file cannot be opened, root
// stays null, and member reads on it fall back instead of throwing.
RecipeFile::RecipeFile(const std::filesystem::path& path) : name(path.filename().string()) {
    std::ifstream in(path);
    if (!in) {
        Fail(fmt::format("cannot read {}", path.string()));
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = ParseJsonDocument<nlohmann::json>(text.str());
    root = std::move(parsed.value);
    if (!parsed.Ok()) {
        Fail("not valid JSON (" + parsed.error + ")");
    } else if (!root.is_object()) {
        Fail("not a JSON object");
    }
}

void RecipeFile::Fail(const std::string& problem) {
    Log::Error(fmt::format("bake-assets: {}: {}", name, problem));
    ok = false;
}

bool RecipeFile::Has(const nlohmann::json& object, const char* key) const {
    return object.is_object() && object.contains(key);
}

std::string RecipeFile::String(const nlohmann::json& object, const char* key, const std::string& fallback) {
    if (!Has(object, key) || !object[key].is_string()) {
        Fail(fmt::format("member \"{}\" must be a string", key));
        return fallback;
    }
    return object[key].get<std::string>();
}

float RecipeFile::Number(const nlohmann::json& object, const char* key, float fallback) {
    // Whole numbers pass as well, so 4 reads as 4.0; Integer is stricter and rejects 4.0.
    if (!Has(object, key) || !object[key].is_number()) {
        Fail(fmt::format("member \"{}\" must be a number", key));
        return fallback;
    }
    return object[key].get<float>();
}

int RecipeFile::Integer(const nlohmann::json& object, const char* key, int fallback) {
    if (!Has(object, key) || !object[key].is_number_integer()) {
        Fail(fmt::format("member \"{}\" must be an integer", key));
        return fallback;
    }
    return object[key].get<int>();
}

Colour RecipeFile::ColourOf(const nlohmann::json& object, const char* key, const Colour& fallback) {
    const std::string text = String(object, key);
    // String has already reported a missing or mistyped member and returned its empty default, so
    // leaving here avoids a second error for it.
    if (text.empty()) return fallback;
    const auto colour = Colour::FromHex(text);
    if (!colour) {
        Fail(fmt::format("member \"{}\": \"{}\" is not a #RRGGBB or #RRGGBBAA colour", key, text));
        return fallback;
    }
    return *colour;
}

std::vector<int> RecipeFile::Integers(const nlohmann::json& object, const char* key) {
    std::vector<int> values;
    for (const auto& value : Array(object, key)) {
        if (!value.is_number_integer()) {
            Fail(fmt::format("member \"{}\" must hold integers", key));
            // One bad element discards the values gathered so far; callers never get a partial
            // list.
            return {};
        }
        values.push_back(value.get<int>());
    }
    return values;
}

// Returns a reference into object, which must outlive its use. The fallback is a file-level
// constant because a reference to a local array would dangle.
const nlohmann::json& RecipeFile::Array(const nlohmann::json& object, const char* key) {
    if (!Has(object, key) || !object[key].is_array()) {
        Fail(fmt::format("member \"{}\" must be an array", key));
        return EMPTY_ARRAY;
    }
    return object[key];
}
