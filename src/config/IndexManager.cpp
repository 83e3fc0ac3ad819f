/*
 * Reads two name-to-path indexes once, at construction, and answers lookups from them. An index
 * that cannot be loaded is replaced by an empty object, so lookups still work and then find no
 * entry.
 */
#include "config/IndexManager.h"

#include "config/JsonExtention.h"
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonParser.h"

#include <fmt/format.h>

IndexManager::IndexManager() : _spriteIndexes(LoadIndex(SPRITE_INDEX_PATH)), _prefabIndexes(LoadIndex(PREFAB_INDEX_PATH)) {}

JsonNodePtr IndexManager::LoadIndex(const char* path) {
    std::shared_ptr<TextAsset> text = iResourceManager::Load<TextAsset>(path);
    if (!text) {
        Log::Error(fmt::format("IndexManager: the index \"{}\" was not found", path));
        return JsonNode::NewObject();
    }
    JsonResult<JsonNodePtr> parsed = JsonParser::Parse(text->text);
    if (!parsed.Ok()) {
        Log::Error(fmt::format("IndexManager: the index \"{}\" is not valid JSON: {}", path, parsed.error));
        return JsonNode::NewObject();
    }
    if (!parsed.value->IsObject()) {
        Log::Error(fmt::format("IndexManager: the index \"{}\" is not a JSON object", path));
        return JsonNode::NewObject();
    }
    return parsed.value;
}

// The path test comes first, so "ui/star" comes back as given even when no index was loaded, while
// a plain "star" is searched as a key.
std::string IndexManager::Lookup(const JsonNodePtr& index, std::string_view name, bool require) {
    if (name.find_first_of("/\\") != std::string_view::npos) return std::string(name);
    // An empty key would read the index itself rather than one of its entries.
    if (name.empty()) {
        if (require) Log::Warning("The jsondata dont have key:");
        return {};
    }
    // An entry that is not a string is warned about and returned in text form, even when `require`
    // is false.
    return JsonExtention::GetString(index, name, require, "");
}

std::string IndexManager::getSpritePath(std::string_view name, bool require) const {
    return Lookup(_spriteIndexes, name, require);
}

std::string IndexManager::getPrefabPath(std::string_view name) const { return Lookup(_prefabIndexes, name, true); }
