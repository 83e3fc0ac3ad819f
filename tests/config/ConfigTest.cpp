// Config: loading the documents through the index, the level wrap rule, the size fallback,
// gallery selection, texts, and what a missing or malformed document does.
#include "config/Config.h"
#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/resources/MemoryFileSource.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Holds a set of JSON documents in memory that a test edits before it asks for a configuration.
// FreshConfig packs them into a new resource store and replaces the Config singleton, LoadedConfig
// also runs Init, and the log sink collects the warnings and errors. A change to the documents has
// no effect on a Config already made.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<Config>::Destory();
        // The index gives each document's name and its path without an extension; FreshConfig adds
        // .json when it stores the files.
        documents["Config/Index/ConfigIndex"] =
            R"({"LevelConfig": "Config/LevelConfig", "Gallery": "Config/Gallery", "Common": "Config/Common",
                "text": "Config/text"})";
        documents["Config/LevelConfig"] = LevelDocument(20);
        documents["Config/Gallery"] = R"({"gallery": [
            {"id": 1, "imgName": "fruit", "name": "Fruit", "unlockType": "pay", "gold": 0, "typeCount": 20},
            {"id": 2, "imgName": "animal", "name": "Animals", "unlockType": "ad", "gold": 0, "typeCount": 18},
            {"id": 3, "imgName": "sweet", "name": "Sweets", "unlockType": "pay", "gold": 500, "typeCount": 12}]})";
        documents["Config/Common"] = R"({"minGalleryCount": 3, "adGold": 50})";
        // One text that is a string, one that is a number and one without a default, for the three
        // ways a lookup can go.
        documents["Config/text"] = R"({"greeting": {"default": "Hello"}, "count": {"default": 7}, "bare": {}})";
    }
    // The store and both singletons outlive a test, so they are dropped here; otherwise the next
    // test could read these documents.
    void TearDown() override {
        iResourceManager::UseStore(nullptr);
        Singleton<Config>::Destory();
        Singleton<IndexManager>::Destory();
    }

    // A level document with `rows` rows whose "level" and "time" both hold the row number.
    static std::string LevelDocument(int rows) {
        std::string levels;
        for (int row = 1; row <= rows; ++row) {
            // Doubled braces are literal ones for fmt. The size ids run through 1 to 4 but the
            // document defines only 1 and 2, so rows such as row 2, with size 3, name a size that
            // does not exist.
            levels += fmt::format(R"({}{{"level": {}, "size": "{}", "time": {}, "haveBomb": false, "moveType": 0}})",
                                  row == 1 ? "" : ",", row, 1 + row % 4, row);
        }
        return fmt::format(R"({{"level": [{}], "size": {{"1": {{"row": 6, "col": 4}}, "2": {{"row": 8, "col": 6}}}}}})",
                           levels);
    }

    // A fresh configuration over a packaged store holding `documents` as .json files.
    Config& FreshConfig() {
        auto files = std::make_shared<MemoryFileSource>();
        for (const auto& [path, text] : documents) files->Add(path + ".json", text);
        iResourceManager::UseStore(std::make_shared<ResourceStore>(files));
        // Dropping the old instance makes Instance build a new one, so a test may call this in a
        // loop and get nothing from the round before.
        Singleton<Config>::Destory();
        return *Config::Instance();
    }

    // For documents that are valid JSON. Tests that expect Init to fail call FreshConfig and check
    // the result themselves.
    Config& LoadedConfig() {
        Config& config = FreshConfig();
        EXPECT_TRUE(config.Init());
        return config;
    }

    std::map<std::string, std::string> documents;
    CapturingLogSink log;
};

// The index order is not alphabetical, so a container that sorted its keys would fail here. A good
// set of documents must also load without a single log entry.
TEST_F(ConfigTest, InitStoresEveryDocumentOfTheIndexInIndexOrder) {
    Config& config = LoadedConfig();
    EXPECT_EQ(config.data->Keys(), (std::vector<std::string>{"LevelConfig", "Gallery", "Common", "text"}));
    EXPECT_EQ(config.commonNode()->Get("adGold")->AsInt(), 50);
    EXPECT_EQ(config.GetLevelSizeConfig().size(), 2u);
    EXPECT_TRUE(log.Entries().empty());
}

// A table of so many rows, the level asked for and the number of the row that must answer.
struct WrapCase {
    int rows;
    int level;
    int expectedRow;
};

// Levels up to 15 have their own row; later ones cycle through rows 16 to the last. With 20 rows
// the cycle is 5 long, so level 27 gives 16 + (27 - 16) % 5 = 17. With 16 rows it is a single row,
// which then serves level 1000 too.
TEST_F(ConfigTest, LevelsAfterFifteenCycleThroughTheLaterRows) {
    const WrapCase cases[] = {{20, 1, 1},   {20, 15, 15}, {20, 16, 16}, {20, 20, 20},  {20, 21, 16},
                              {20, 26, 16}, {20, 27, 17}, {16, 16, 16}, {16, 17, 16},  {16, 1000, 16},
                              {17, 17, 17}, {17, 18, 16}, {30, 45, 30}, {30, 46, 16}};
    for (const WrapCase& wrap : cases) {
        documents["Config/LevelConfig"] = LevelDocument(wrap.rows);
        LevelConfig row = LoadedConfig().GetLevelConfigByLevel(wrap.level);
        EXPECT_EQ(row.level, wrap.expectedRow) << wrap.rows << " rows, level " << wrap.level;
        EXPECT_EQ(row.time, wrap.expectedRow);
    }
    EXPECT_TRUE(log.Entries().empty());
}

// With only 10 rows there is nothing to cycle through. Levels above the table get its last row,
// zero and negative levels get the first, and each of the four lookups logs its own warning.
TEST_F(ConfigTest, LevelOutsideAShortTableUsesTheNearestRowInsteadOfFailing) {
    documents["Config/LevelConfig"] = LevelDocument(10);
    Config& config = LoadedConfig();
    EXPECT_EQ(config.GetLevelConfigByLevel(12).level, 10);
    EXPECT_EQ(config.GetLevelConfigByLevel(40).level, 10);
    EXPECT_EQ(config.GetLevelConfigByLevel(0).level, 1);
    EXPECT_EQ(config.GetLevelConfigByLevel(-3).level, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "level config has no row for level"), 4);
}

// The default row is passed on to the size lookup, as a caller would do it. Its size id matches
// nothing, so the board still gets the default 8 x 5, with one warning from each step.
TEST_F(ConfigTest, EmptyLevelTableWarnsAndGivesDefaultsWhoseSizeFallsBack) {
    documents["Config/LevelConfig"] = R"({"level": [], "size": {}})";
    Config& config = LoadedConfig();
    LevelConfig row = config.GetLevelConfigByLevel(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "can not find level config"));
    EXPECT_EQ(row, LevelConfig{});
    LevelSize size = config.GetLevelSizeConfigById(row.size);
    EXPECT_EQ(size, (LevelSize{8, 5}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "can not find current size:"), 1);
}

TEST_F(ConfigTest, SizeById) {
    Config& config = LoadedConfig();
    EXPECT_EQ(config.GetLevelSizeConfigById("2"), (LevelSize{8, 6}));
    EXPECT_EQ(config.GetLevelSizeConfigById("9"), (LevelSize{8, 5}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "can not find current size:9"));
}

// The rows carry no level number, so a row is found by its place in the table, and the message
// counts places from 1. Only a time below zero is replaced; zero is kept.
TEST_F(ConfigTest, ANegativeLevelTimeIsRefusedForTheFallback) {
    documents["Config/LevelConfig"] = R"({"level": [{"size": "1", "time": -30}, {"size": "1", "time": 0}], "size": {}})";
    Config& config = LoadedConfig();
    EXPECT_EQ(config.GetLevelConfigByLevel(1).time, LevelConfig::FALLBACK_TIME);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level config row 1 has a negative time (-30 s); using 120 s"));
    EXPECT_EQ(config.GetLevelConfigByLevel(2).time, 0) << "a missing or zero time is the table's own business";
}

// A board beyond the limit a side would build a view per cell before anything failed.
TEST_F(ConfigTest, ASizeBeyondTheBoardsLimitIsRefusedForTheDefault) {
    documents["Config/LevelConfig"] =
        R"({"level": [], "size": {"1": {"row": 30, "col": 30}, "2": {"row": 1000, "col": 1000}, "3": {"row": 31, "col": 4},)"
        R"( "4": {"row": 6, "col": 0}, "5": {"row": -2, "col": 4}}})";
    Config& config = LoadedConfig();
    EXPECT_EQ(config.GetLevelSizeConfigById("1"), (LevelSize{30, 30}));
    // Each of these breaks the limit differently: both sides too large, only the rows too large by
    // one, a zero and a negative side. The whole size is replaced, not just the bad side, while 30
    // x 30 above is still accepted.
    for (const char* id : {"2", "3", "4", "5"}) EXPECT_EQ(config.GetLevelSizeConfigById(id), LevelSize{}) << id;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level size 2 is 1000 x 1000 tiles, beyond 1 to 30 a side; using 8 x 5"));
}

// A member that is absent leaves the record's default: the size without a row keeps 8 and takes
// its 6 columns from the document. A member the record does not know is ignored.
TEST_F(ConfigTest, MissingMembersOfARowKeepTheRecordDefaults) {
    documents["Config/LevelConfig"] = R"({"level": [{"size": "2", "extra": [1, 2]}], "size": {"2": {"col": 6}}})";
    Config& config = LoadedConfig();
    std::vector<LevelConfig> rows = config.GetLevelConfig();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (LevelConfig{0, "2", 0, false, 0}));
    EXPECT_EQ(config.GetLevelSizeConfigById("2"), (LevelSize{8, 6}));
}

// The ids only select. Rows come out in table order, 3 is listed once though asked for twice, and
// 42, which has no row, adds nothing.
TEST_F(ConfigTest, GalleriesByIdsFollowTableOrderAndListEachRowOnce) {
    Config& config = LoadedConfig();
    std::vector<GalleryData> picked = config.GetGalleryDataByIds({3, 1, 3, 42});
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0].id, 1);
    EXPECT_EQ(picked[1].id, 3);
    EXPECT_EQ(picked[1].imgName, "sweet");
    EXPECT_EQ(picked[1].gold, 500);
    EXPECT_TRUE(config.GetGalleryDataByIds({}).empty());
}

TEST_F(ConfigTest, AGalleryAskingForMorePicturesThanExistIsLoweredToTheFirstRunOfPictures) {
    // Fruit has 3 of its 20, animals all 18, sweets 1, 2 and 4 of 12 (the gap ends the run).
    std::string sprites;
    // Writes one entry of the sprite index, with a comma before all but the first so that the
    // result stays valid JSON.
    const auto add = [&sprites](const std::string& name) {
        sprites += fmt::format(R"({}"{}": "Images/{}")", sprites.empty() ? "" : ",", name, name);
    };
    for (int n = 1; n <= 3; ++n) add(fmt::format("img_fruit_{}", n));
    for (int n = 1; n <= 18; ++n) add(fmt::format("img_animal_{}", n));
    for (int n : {1, 2, 4}) add(fmt::format("img_sweet_{}", n));
    documents["Config/Index/SpriteIndex"] = "{" + sprites + "}";
    documents["Config/Index/PrefabPathJson"] = "{}";
    // The index manager is made anew so that it takes its sprites from the documents just written.
    Singleton<IndexManager>::Destory();
    Config& config = LoadedConfig();

    // Changes the loaded gallery table itself, which is why the galleries are read only after it.
    config.LimitGalleryTypesToPictures();

    std::vector<GalleryData> galleries = config.GetGalleryData();
    ASSERT_EQ(galleries.size(), 3u);
    EXPECT_EQ(galleries[0].typeCount, 3);
    EXPECT_EQ(galleries[1].typeCount, 18);
    EXPECT_EQ(galleries[2].typeCount, 2);
    // Fruit and sweets are lowered with a warning each. Animals has exactly the 18 pictures it
    // asks for, so it is left as it is and nothing is logged.
    EXPECT_EQ(log.Count(LogLevel::Warning, "tile pictures but only"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gallery 1 (\"fruit\") asks for 20 tile pictures but only 3 exist"));
}

// A caller may change what it gets: the rows are built for each call, and the loaded documents
// keep their values.
TEST_F(ConfigTest, TablesAreNewCopiesOnEveryCall) {
    Config& config = LoadedConfig();
    std::vector<LevelConfig> first = config.GetLevelConfig();
    first[0].time = 999;
    std::vector<GalleryData> galleries = config.GetGalleryData();
    galleries[0].name = "changed";
    EXPECT_EQ(config.GetLevelConfig()[0].time, 1);
    EXPECT_EQ(config.GetGalleryData()[0].name, "Fruit");
}

// Callers get an empty node and not null, so they can go on reading from it. The node is not
// stored under the missing name either.
TEST_F(ConfigTest, GetConfigOfAnUnknownDocumentWarnsAndGivesAnEmptyNode) {
    Config& config = LoadedConfig();
    JsonNodePtr node = config.GetConfig("Missing");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Count(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "can not find config:Missing"));
    EXPECT_FALSE(config.data->ContainsKey("Missing"));
}

// The chain can break at the data, the document entry or its default member, and each break must
// give the caller's fallback. A default that is a number is returned as text.
TEST_F(ConfigTest, TextsFallBackToTheDefaultWhereverTheChainBreaks) {
    Config& config = FreshConfig();
    EXPECT_EQ(config.GetText("greeting", "none"), "none");  // nothing loaded yet
    ASSERT_TRUE(config.Init());
    EXPECT_EQ(config.GetText("greeting"), "Hello");
    EXPECT_EQ(config.GetText("count"), "7");
    EXPECT_EQ(config.GetText("bare", "fallback"), "fallback");
    EXPECT_EQ(config.GetText("absent"), "");
    // Even a configuration without any data must answer, both here and in ToString.
    config.data = nullptr;
    EXPECT_EQ(config.GetText("greeting", "x"), "x");
    EXPECT_EQ(config.ToString(), "no data");
}

struct BrokenDocumentCase {
    const char* label;
    // No value means that the file is absent; an empty string is a file that exists with nothing
    // in it. The two give different errors.
    std::optional<std::string> levelText;
    const char* expectedError;
};

TEST_F(ConfigTest, MissingOrMalformedDocumentIsAnErrorNamingItAndTheOthersStillLoad) {
    const BrokenDocumentCase cases[] = {
        {"missing", std::nullopt, "Config: document \"LevelConfig\" (Config/LevelConfig) was not found"},
        {"truncated", R"({"level": [)", "Config: document \"LevelConfig\" (Config/LevelConfig) is not valid JSON"},
        {"empty", "", "Config: document \"LevelConfig\" (Config/LevelConfig) is not valid JSON"},
    };
    for (const BrokenDocumentCase& broken : cases) {
        SCOPED_TRACE(broken.label);
        // The sink keeps its entries between rounds, and the count of exactly one error below
        // would otherwise include those of earlier cases.
        log.Clear();
        if (broken.levelText) {
            documents["Config/LevelConfig"] = *broken.levelText;
        } else {
            documents.erase("Config/LevelConfig");
        }
        Config& config = FreshConfig();
        EXPECT_FALSE(config.Init());
        EXPECT_EQ(log.Count(LogLevel::Error, broken.expectedError), 1);
        // Init reports failure but does not stop at the broken document: the galleries, later in
        // the index, are there, and only the level lookup falls back to defaults.
        EXPECT_EQ(config.GetGalleryData().size(), 3u);
        EXPECT_EQ(config.GetLevelConfigByLevel(1), LevelConfig{});
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "can not find config:LevelConfig"));
    }
}

// The last case is valid JSON, but an array has no names to load documents under. In all three the
// data is still there to be asked and simply holds nothing.
TEST_F(ConfigTest, BrokenIndexLoadsNothingAndSaysWhy) {
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "the configuration index \"Config/Index/ConfigIndex\" was not found"},
        {"{\"LevelConfig\": ", "the configuration index \"Config/Index/ConfigIndex\" is not valid JSON"},
        {"[\"Config/LevelConfig\"]", "the configuration index \"Config/Index/ConfigIndex\" is not a JSON object"},
    };
    for (const auto& [indexText, expectedError] : cases) {
        log.Clear();
        if (indexText) {
            documents["Config/Index/ConfigIndex"] = *indexText;
        } else {
            documents.erase("Config/Index/ConfigIndex");
        }
        Config& config = FreshConfig();
        EXPECT_FALSE(config.Init());
        EXPECT_TRUE(log.Contains(LogLevel::Error, expectedError)) << expectedError;
        EXPECT_EQ(config.data->Count(), 0);
    }
}

// The bad entries make Init return false, yet the good one beside them is loaded and can be used.
TEST_F(ConfigTest, IndexEntryWithoutAPathIsReportedAndSkipped) {
    documents["Config/Index/ConfigIndex"] = R"({"Common": "Config/Common", "Broken": 12, "Empty": ""})";
    Config& config = FreshConfig();
    EXPECT_FALSE(config.Init());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Config: document \"Empty\" has no resource path"));
    // A number where a path belongs reads as its text and names no document.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The jsondata is not string:Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Config: document \"Broken\" (12) was not found"));
    EXPECT_EQ(config.commonNode()->Get("minGalleryCount")->AsInt(), 3);
}

// Init succeeds because the text is valid JSON; the wrong kinds only show when the tables are read
// into records. One bad member costs the whole table, so the level list is empty and the size
// falls back to 8 x 5. The message gives the path to the member.
TEST_F(ConfigTest, RowOfTheWrongKindIsAMappingErrorNotACrash) {
    documents["Config/LevelConfig"] = R"({"level": [{"level": 1, "size": 2}], "size": {"1": {"row": "6"}}})";
    Config& config = LoadedConfig();
    EXPECT_TRUE(config.GetLevelConfig().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[0].size: expected string, found int"));
    EXPECT_EQ(config.GetLevelSizeConfigById("1"), (LevelSize{8, 5}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1.row: expected int, found string"));
}

}  // namespace
