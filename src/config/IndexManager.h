// IndexManager: short names for packaged resources: picture names to sprite paths
// ("Config/Index/SpriteIndex") and template names, such as a form's name, to template
// paths ("Config/Index/PrefabPathJson"). Both indexes load when the manager is first used,
// so it must not be used before the packaged store is readable.
#pragma once

#include "platform/json/JsonNode.h"
#include "ui/base/Singleton.h"

#include <string>
#include <string_view>

class IndexManager : public Singleton<IndexManager> {
public:
    static constexpr const char* SPRITE_INDEX_PATH = "Config/Index/SpriteIndex";
    static constexpr const char* PREFAB_INDEX_PATH = "Config/Index/PrefabPathJson";

    // A name holding a slash or a backslash is already a path and comes back unchanged;
    // otherwise the index's entry, or "" (warned when `require`) when it has none.
    std::string getSpritePath(std::string_view name, bool require = true) const;
    // The same over the template index, always warning about a missing name.
    std::string getPrefabPath(std::string_view name) const;

private:
    friend class Singleton<IndexManager>;
    IndexManager();

    // The index document at `path`; an empty object (logged) when it is missing or broken.
    static JsonNodePtr LoadIndex(const char* path);
    static std::string Lookup(const JsonNodePtr& index, std::string_view name, bool require);

    JsonNodePtr _spriteIndexes;
    JsonNodePtr _prefabIndexes;
};
