// Config: the game's tunable data, loaded once at start-up from packaged JSON documents
// and served as typed tables: levels, board sizes, galleries, the shared settings node
// ("Common") and display texts.
//
// The index document "Config/Index/ConfigIndex" names every document: each member is a
// document name whose value is the document's resource path. Init loads them all, in the
// index's order, into `data`, through the cached resource loader.
//
// Every table getter maps its document again and returns new records, so a caller may
// change what it gets without touching the documents or other callers.
#pragma once

#include "config/GalleryData.h"
#include "config/LevelConfig.h"
#include "config/LevelSize.h"
#include "platform/json/JsonNode.h"
#include "ui/base/Singleton.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class Config : public Singleton<Config> {
public:
    static constexpr const char* CONST_CONFIG_NODE_COMMON = "Common";
    static constexpr const char* CONFIG_INDEX_PATH = "Config/Index/ConfigIndex";
    // Levels 1 to this are played once; later levels cycle through the rows after them.
    static constexpr int ONCE_PLAYED_LEVELS = 15;

    // The loaded documents by name, in the index's order.
    JsonNodePtr data = JsonNode::New();
    // Seconds before the waiting panel shows its visuals; 0 shows them at once.
    float displayWaitingPanelDelay = 0.0f;

    // Loads the index and every document it names. A document that is missing or is not
    // valid JSON is reported as an error naming it and left out; the others still load.
    // True when everything loaded.
    bool Init();

    // The root of the named document; a new empty node (warned) when it is not loaded.
    JsonNodePtr GetConfig(std::string_view configName) const;
    JsonNodePtr commonNode() const { return GetConfig(CONST_CONFIG_NODE_COMMON); }

    std::vector<LevelConfig> GetLevelConfig() const;
    // The row for a level number, counted from 1 (see ONCE_PLAYED_LEVELS).
    LevelConfig GetLevelConfigByLevel(int level) const;
    std::map<std::string, LevelSize> GetLevelSizeConfig() const;
    // The size for an id; 8 rows by 5 columns (warned) for an unknown id.
    LevelSize GetLevelSizeConfigById(std::string_view sizeId) const;
    std::vector<GalleryData> GetGalleryData() const;
    // The gallery rows whose id is in `ids`, in table order, each once.
    std::vector<GalleryData> GetGalleryDataByIds(const std::vector<int>& ids) const;
    // Lowers a gallery's typeCount (warned) to the tile pictures "img_<imgName>_1" onward
    // that the sprite index holds, so a deal never asks for a picture that is not there.
    // Separate from Init because it needs the sprite index.
    void LimitGalleryTypesToPictures();
    // Member "default" of entry `key` of the "text" document; `defaultValue` when missing.
    std::string GetText(std::string_view key, std::string defaultValue = "") const;

    static std::string app_version();
    // The JSON form of `data`, or "no data".
    std::string ToString() const;

private:
    friend class Singleton<Config>;
    Config() = default;

    // Loads one document into `data`; false (logged) when it is missing or malformed.
    bool LoadDocument(const std::string& name, const std::string& path);
    // Member `member` of document `document` mapped onto T; T{} (logged) when it is
    // missing or does not map.
    template <typename T>
    T MapMember(std::string_view document, std::string_view member) const;
};
