// RecipeFile: reading the JSON art recipes of resources/art/. Problems are logged with the
// file and member they concern, and reads give a default, so a baker can report every
// mistake of a recipe in one run before it fails.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "Colour.h"

class RecipeFile {
public:
    // Reads and parses the file; Ok() is false (and an error logged) when it cannot.
    explicit RecipeFile(const std::filesystem::path& path);

    bool Ok() const { return ok; }
    const nlohmann::json& Root() const { return root; }
    const std::string& Name() const { return name; }

    // Typed member reads of `object`; a missing or mistyped member logs an error, marks the
    // recipe as failed and gives `fallback`.
    std::string String(const nlohmann::json& object, const char* key, const std::string& fallback = {});
    float Number(const nlohmann::json& object, const char* key, float fallback = 0.0f);
    int Integer(const nlohmann::json& object, const char* key, int fallback = 0);
    Colour ColourOf(const nlohmann::json& object, const char* key, const Colour& fallback = Colour::White());
    std::vector<int> Integers(const nlohmann::json& object, const char* key);
    const nlohmann::json& Array(const nlohmann::json& object, const char* key);
    bool Has(const nlohmann::json& object, const char* key) const;
    // Logs a problem of this recipe and marks it as failed.
    void Fail(const std::string& problem);

private:
    std::string name;
    nlohmann::json root;
    bool ok = true;
};
