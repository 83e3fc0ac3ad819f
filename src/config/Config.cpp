/*
 * Reads an index document that maps names to resource paths, parses each listed document and keeps
 * them all in one JSON tree, `data`, under their names. The getters look a member up in that tree
 * and map it to typed values anew on each call, so a change made to the tree shows in later
 * results. Problems are logged and answered with defaults instead of being thrown, so Init has to
 * run first for the getters to return configured values.
 */
#include "config/Config.h"

#include "config/IndexManager.h"
#include "config/JsonExtention.h"
#include "config/iResourceManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonMapper.h"
#include "platform/json/JsonParser.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
// These must equal the names used as keys in the index, because LoadDocument stores each document
// under its key there.
constexpr const char* LEVEL_DOCUMENT = "LevelConfig";
constexpr const char* GALLERY_DOCUMENT = "Gallery";
constexpr const char* TEXT_DOCUMENT = "text";
}

// An unusable index ends the load before `data` is touched. A document that fails only turns the
// result false, and the others are still loaded.
bool Config::Init() {
    std::shared_ptr<TextAsset> indexText = iResourceManager::Load<TextAsset>(CONFIG_INDEX_PATH);
    if (!indexText) {
        Log::Error(fmt::format("Config: the configuration index \"{}\" was not found", CONFIG_INDEX_PATH));
        return false;
    }
    JsonResult<JsonNodePtr> index = JsonParser::Parse(indexText->text);
    if (!index.Ok()) {
        Log::Error(fmt::format("Config: the configuration index \"{}\" is not valid JSON: {}", CONFIG_INDEX_PATH,
                               index.error));
        return false;
    }
    if (!index.value->IsObject()) {
        Log::Error(fmt::format("Config: the configuration index \"{}\" is not a JSON object", CONFIG_INDEX_PATH));
        return false;
    }
    // A repeated call keeps the existing tree, so a document that fails to reload leaves its
    // earlier content in place.
    if (!data) data = JsonNode::New();
    bool allLoaded = true;
    for (const std::string& name : index.value->Keys()) {
        const std::string path = JsonExtention::GetString(index.value, name, true, "");
        // LoadDocument stands on the left of && so that it runs even after an earlier document has
        // failed.
        allLoaded = LoadDocument(name, path) && allLoaded;
    }
    return allLoaded;
}

bool Config::LoadDocument(const std::string& name, const std::string& path) {
    if (path.empty()) {
        Log::Error(fmt::format("Config: document \"{}\" has no resource path in \"{}\"", name, CONFIG_INDEX_PATH));
        return false;
    }
    std::shared_ptr<TextAsset> text = iResourceManager::Load<TextAsset>(path);
    if (!text) {
        Log::Error(fmt::format("Config: document \"{}\" ({}) was not found", name, path));
        return false;
    }
    JsonResult<JsonNodePtr> parsed = JsonParser::Parse(text->text);
    if (!parsed.Ok()) {
        Log::Error(fmt::format("Config: document \"{}\" ({}) is not valid JSON: {}", name, path, parsed.error));
        return false;
    }
    data->Set(name, parsed.value);
    return true;
}

// Returns an empty node rather than null for a missing document, so callers can search the result
// without a check. That node is not added to `data`.
JsonNodePtr Config::GetConfig(std::string_view configName) const {
    JsonNodePtr document = data ? data->Get(configName) : nullptr;
    if (document) return document;
    Log::Warning(fmt::format("can not find config:{}", configName));
    return JsonNode::New();
}

// A missing member quietly gives an empty T, while a member of the wrong shape is also logged.
template <typename T>
T Config::MapMember(std::string_view document, std::string_view member) const {
    JsonNodePtr node = JsonExtention::GetNode(GetConfig(document), member);
    if (!node) return T{};
    JsonResult<T> mapped = JsonMapper::FromNode<T>(node);
    if (!mapped.Ok()) {
        Log::Error(fmt::format("Config: member \"{}\" of document \"{}\" does not map: {}", member, document,
                               mapped.error));
        return T{};
    }
    // The explicit move is needed because a member of a local object is not moved on return by
    // itself.
    return std::move(mapped.value);
}

std::vector<LevelConfig> Config::GetLevelConfig() const {
    return MapMember<std::vector<LevelConfig>>(LEVEL_DOCUMENT, "level");
}

LevelConfig Config::GetLevelConfigByLevel(int level) const {
    const std::vector<LevelConfig> rows = GetLevelConfig();
    const int count = static_cast<int>(rows.size());
    if (count == 0) {
        Log::Warning("can not find level config");
        return {};
    }
    // Levels count from 1, rows from 0.
    int row = level - 1;
    if (level > ONCE_PLAYED_LEVELS && count > ONCE_PLAYED_LEVELS) {
        // Past the once-played levels, the remaining rows repeat in a cycle. If 10 levels were
        // played once and the table had 30 rows, level 30 would use row 29, and level 31 would
        // give 10 + 20 % 20 = row 10, the same as level 11.
        row = ONCE_PLAYED_LEVELS + (level - ONCE_PLAYED_LEVELS - 1) % (count - ONCE_PLAYED_LEVELS);
    }
    // A level below 1, or a table too short for the level, would index past the rows:
    // play the nearest row rather than fail.
    if (row < 0 || row >= count) {
        // Level 0 gives row -1 and so plays row 0; the log counts rows from 1.
        const int nearest = std::clamp(row, 0, count - 1);
        Log::Warning(fmt::format("level config has no row for level {}, using row {}", level, nearest + 1));
        row = nearest;
    }
    LevelConfig chosen = rows[static_cast<size_t>(row)];
    // A countdown that starts below zero would end the level before its first move.
    if (chosen.time < 0) {
        Log::Error(fmt::format("level config row {} has a negative time ({} s); using {} s", row + 1, chosen.time,
                               LevelConfig::FALLBACK_TIME));
        chosen.time = LevelConfig::FALLBACK_TIME;
    }
    return chosen;
}

std::map<std::string, LevelSize> Config::GetLevelSizeConfig() const {
    return MapMember<std::map<std::string, LevelSize>>(LEVEL_DOCUMENT, "size");
}

// There are two fallbacks: a known id with a side out of range gets the default LevelSize, an
// unknown id gets 8 x 5.
LevelSize Config::GetLevelSizeConfigById(std::string_view sizeId) const {
    const std::map<std::string, LevelSize> sizes = GetLevelSizeConfig();
    if (auto found = sizes.find(std::string(sizeId)); found != sizes.end()) {
        const LevelSize& size = found->second;
        if (size.row >= 1 && size.col >= 1 && size.row <= LevelSize::MAX_SIDE && size.col <= LevelSize::MAX_SIDE) return size;
        // Every cell is a view of its own: a thousand a side would take gigabytes.
        Log::Error(fmt::format("level size {} is {} x {} tiles, beyond 1 to {} a side; using {} x {}", sizeId, size.row,
                               size.col, LevelSize::MAX_SIDE, LevelSize{}.row, LevelSize{}.col));
        return LevelSize{};
    }
    Log::Warning(fmt::format("can not find current size:{}", sizeId));
    return LevelSize{8, 5};
}

std::vector<GalleryData> Config::GetGalleryData() const {
    return MapMember<std::vector<GalleryData>>(GALLERY_DOCUMENT, "gallery");
}

// The result follows the order of the gallery table, not of `ids`, and an id listed twice does not
// repeat its gallery. Ids without a gallery are skipped silently.
std::vector<GalleryData> Config::GetGalleryDataByIds(const std::vector<int>& ids) const {
    std::vector<GalleryData> selected;
    // The loop runs over a freshly mapped list that nobody else holds, so entries can be moved out
    // of it.
    for (GalleryData& gallery : GetGalleryData()) {
        if (std::find(ids.begin(), ids.end(), gallery.id) != ids.end()) selected.push_back(std::move(gallery));
    }
    return selected;
}

// Lowers each gallery's typeCount to the number of pictures that exist without a gap from 1. With
// a typeCount of 20 and picture 13 missing, the result is 12, even if picture 14 exists. It needs
// the gallery document loaded, and should run before gallery data is fetched, since lists already
// mapped keep their old counts.
void Config::LimitGalleryTypesToPictures() {
    JsonNodePtr galleries = JsonExtention::GetNode(GetConfig(GALLERY_DOCUMENT), "gallery");
    if (!galleries || !galleries->IsArray()) return;
    for (const JsonNodePtr& gallery : galleries->Elements()) {
        if (!gallery->IsObject()) continue;
        const int typeCount = JsonExtention::GetInt(gallery, "typeCount", false, 0);
        const std::string imgName = JsonExtention::GetString(gallery, "imgName", false, "");
        int pictures = 0;
        while (pictures < typeCount &&
               !IndexManager::Instance()->getSpritePath(fmt::format("img_{}_{}", imgName, pictures + 1), false).empty()) {
            ++pictures;
        }
        // A gallery without a typeCount reads as 0 and is left alone; a negative one is replaced
        // by 0.
        if (pictures == typeCount) continue;
        Log::Warning(fmt::format("gallery {} (\"{}\") asks for {} tile pictures but only {} exist; using {}",
                                 JsonExtention::GetInt(gallery, "id", false, 0), imgName, typeCount, pictures,
                                 pictures));
        gallery->Set("typeCount", JsonNode::NewInt(pictures));
    }
}

// Follows the path key, then "default", inside the text document, and gives `defaultValue` as soon
// as one step is missing. It reads `data` directly instead of through GetConfig, so a missing
// document logs no warning here.
std::string Config::GetText(std::string_view key, std::string defaultValue) const {
    JsonNodePtr texts = data ? data->Get(TEXT_DOCUMENT) : nullptr;
    JsonNodePtr entry = texts ? texts->Get(key) : nullptr;
    JsonNodePtr value = entry ? entry->Get("default") : nullptr;
    return value ? value->ToString() : defaultValue;
}

std::string Config::app_version() { return Application::version(); }

std::string Config::ToString() const { return data ? data->ToJson() : "no data"; }
