// The packaged configuration documents checked against each other and against the baked
// tile art: what a broken edit of the data would otherwise only show in play.
#include "config/Config.h"
#include "config/Const.h"
#include "config/JsonExtention.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonMapper.h"
#include "platform/resources/DirectoryFileSource.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Seconds a careful player needs at most per pair, so a level's time must allow it.
constexpr int SECONDS_PER_PAIR = 6;
// The bomb counts 40 seconds from the opening; beyond this many tiles it may sit too deep
// in the board to be reached in time.
constexpr int MOST_TILES_WITH_BOMB = 48;
// Shares its unit with SMALLEST_TILE, so width divided by columns gives a tile's width: 1080 / 10
// = 108 passes the limit of 100, while 1080 / 11 is about 98 and fails.
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float SMALLEST_TILE = 100.0f;

// Target record for one entry of "rewardsProbability". JsonMembers pairs each JSON name with a
// member pointer, which is how JsonMapper fills the row; a new field must be added there too.
struct LuckyRewardRow {
    int gold = 0;
    int probability = 0;
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"gold", &LuckyRewardRow::gold},
                          JsonMember{"probability", &LuckyRewardRow::probability}};
    }
};

// Runs every test against the real packaged documents, found in the source and build resource
// directories, through a Config that was loaded without a single log entry.
class ConfigDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Config is a process-wide singleton, so an instance left by another test has to go before
        // Instance() is asked for one that reads from the new store.
        Singleton<Config>::Destory();
        iResourceManager::UseStore(std::make_shared<ResourceStore>(std::make_shared<DirectoryFileSource>(
            std::vector<std::filesystem::path>{QUORVANE_RESOURCES, QUORVANE_BUILD_RESOURCES})));
        config = Config::Instance();
        ASSERT_TRUE(config->Init());
        // A warning is enough to fail here, even when Init returns true. The message is streamed
        // only when the assertion fails, so front() is never called on an empty list.
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }
    // The store and the singleton outlive the fixture object; without this reset the next test in
    // the process would start with this test's documents.
    void TearDown() override {
        iResourceManager::UseStore(nullptr);
        Singleton<Config>::Destory();
    }

    // Constructed with the fixture, before SetUp runs, so it already listens while Init loads the
    // documents.
    CapturingLogSink log;
    // Not owned: it points at the singleton and is invalid once TearDown has destroyed it.
    Config* config = nullptr;
};

// The count of four together with the four lookups proves that the ids are exactly "1" to "4". The
// strict growth in tiles also makes the order of the ids the order of difficulty.
TEST_F(ConfigDocumentsTest, SizesAreTheFourContainersWithEvenBoardsGrowingToTheSmallestReadableTile) {
    const std::map<std::string, LevelSize> sizes = config->GetLevelSizeConfig();
    ASSERT_EQ(sizes.size(), 4u);
    // Starting at 0 makes the first comparison demand a board with at least one tile.
    int previousTiles = 0;
    for (const char* id : {"1", "2", "3", "4"}) {
        ASSERT_EQ(sizes.count(id), 1u) << "size " << id;
        const LevelSize& size = sizes.at(id);
        const int tiles = size.row * size.col;
        EXPECT_EQ(tiles % 2, 0) << "size " << id << " leaves one tile without a partner";
        EXPECT_GT(tiles, previousTiles) << "size " << id;
        // With the check on size "4" after the loop this pins the widest board: at most 10 columns
        // here, and one more column must fall below 100, so size "4" has exactly 10.
        EXPECT_GE(REFERENCE_WIDTH / static_cast<float>(size.col), SMALLEST_TILE) << "size " << id;
        EXPECT_GE(size.row, size.col) << "size " << id << " is not portrait";
        previousTiles = tiles;
    }
    // The largest board is as wide as a readable tile allows.
    EXPECT_LT(REFERENCE_WIDTH / static_cast<float>(sizes.at("4").col + 1), SMALLEST_TILE);
}

// Joins two tables: each level row names a size id, and the board behind that id decides how much
// time the level must give.
TEST_F(ConfigDocumentsTest, EveryLevelUsesAKnownSizeAndLeavesTimeForACarefulPlayer) {
    const std::vector<LevelConfig> levels = config->GetLevelConfig();
    ASSERT_GE(levels.size(), 30u);
    const std::map<std::string, LevelSize> sizes = config->GetLevelSizeConfig();
    for (size_t index = 0; index < levels.size(); ++index) {
        const LevelConfig& level = levels[index];
        SCOPED_TRACE(fmt::format("row {}", index + 1));
        // Rows must be numbered 1, 2, 3 and so on without gaps or swaps, so that position and
        // level number agree.
        EXPECT_EQ(level.level, static_cast<int>(index) + 1);
        // Has to stop the test, because sizes.at below throws for an unknown id.
        ASSERT_EQ(sizes.count(level.size), 1u) << "unknown size id \"" << level.size << "\"";
        const LevelSize& size = sizes.at(level.size);
        // A board of 8 by 6 has 48 tiles, so 24 pairs, and the level needs at least 24 * 6 = 144
        // seconds.
        const int pairs = size.row * size.col / 2;
        EXPECT_GE(level.time, pairs * SECONDS_PER_PAIR);
        EXPECT_GE(level.moveType, 0);
        EXPECT_LE(level.moveType, 5);
        if (level.haveBomb) {
            EXPECT_LE(size.row * size.col, MOST_TILES_WITH_BOMB);
        }
    }
}

// Scans the first fifteen rows once, noting where a bomb and a slide first appear and which slide
// types occur, then judges the pacing from those three results.
TEST_F(ConfigDocumentsTest, FirstFifteenLevelsIntroduceBombsAndEverySlideGently) {
    const std::vector<LevelConfig> levels = config->GetLevelConfig();
    ASSERT_GE(levels.size(), 15u);
    EXPECT_EQ(levels[0].size, "1");
    EXPECT_FALSE(levels[0].haveBomb);
    EXPECT_EQ(levels[0].moveType, 0);
    int firstBomb = 0;
    int firstSlide = 0;
    std::set<int> slides;
    for (int level = 1; level <= 15; ++level) {
        const LevelConfig& row = levels[static_cast<size_t>(level - 1)];
        // Zero means "not seen yet". If no bomb ever turns up it stays 0, and the later check for
        // greater than 1 fails just as it does for a bomb in level 1.
        if (row.haveBomb && firstBomb == 0) firstBomb = level;
        if (row.moveType != 0 && firstSlide == 0) firstSlide = level;
        if (row.moveType != 0) slides.insert(row.moveType);
    }
    EXPECT_GT(firstBomb, 1);
    EXPECT_GT(firstSlide, 1);
    // The two novelties may come in either order, but at least one level must lie between them:
    // levels 4 and 6 pass, 4 and 5 do not.
    EXPECT_GE(std::abs(firstSlide - firstBomb), 2);
    // Type 0 was left out of the set as "no slide", so equality demands that all five other types
    // occur and nothing else does.
    EXPECT_EQ(slides, (std::set<int>{1, 2, 3, 4, 5}));
}

// Ties typeCount to the files on disk from both sides: with a count of 20, pictures 1 to 20 must
// exist and picture 21 must not.
TEST_F(ConfigDocumentsTest, EveryGalleryMatchesItsBakedPicturesExactly) {
    const std::vector<GalleryData> galleries = config->GetGalleryData();
    ASSERT_GE(galleries.size(), 8u);
    const std::filesystem::path tiles = std::filesystem::path(QUORVANE_BUILD_RESOURCES) / "Images" / "Tiles";
    std::set<int> ids;
    for (const GalleryData& gallery : galleries) {
        SCOPED_TRACE(fmt::format("gallery {} \"{}\"", gallery.id, gallery.imgName));
        // insert reports false in its second part when the id is already in the set, which exposes
        // a duplicate.
        EXPECT_TRUE(ids.insert(gallery.id).second) << "id used twice";
        EXPECT_FALSE(gallery.name.empty());
        EXPECT_GE(gallery.typeCount, 1);
        EXPECT_TRUE(gallery.unlockType == Const::UNLOCK_TYPE_PAY || gallery.unlockType == Const::UNLOCK_TYPE_AD);
        for (int number = 1; number <= gallery.typeCount; ++number) {
            const auto picture = tiles / fmt::format("img_{}_{}.png", gallery.imgName, number);
            EXPECT_TRUE(std::filesystem::is_regular_file(picture)) << picture << " was not baked";
        }
        const auto beyond = tiles / fmt::format("img_{}_{}.png", gallery.imgName, gallery.typeCount + 1);
        EXPECT_FALSE(std::filesystem::exists(beyond)) << "the set has more pictures than typeCount";
    }
}

TEST_F(ConfigDocumentsTest, CommonSettingsNameThreeFreeDefaultGalleriesAndAFairLuckyTable) {
    JsonNodePtr common = config->commonNode();
    EXPECT_EQ(JsonExtention::GetInt(common, "minGalleryCount"), 3);
    EXPECT_GT(JsonExtention::GetInt(common, "adGold"), 0);
    EXPECT_GT(JsonExtention::GetInt(common, "luckyRewardsGameNum"), 0);

    JsonResult<std::vector<int>> defaults = JsonMapper::FromNode<std::vector<int>>(
        JsonExtention::GetNode(common, "defaultGallery"));
    ASSERT_TRUE(defaults.Ok()) << defaults.error;
    ASSERT_EQ(defaults.value.size(), 3u);
    // The lookup lists a table row once however often its id is asked for, so three results prove
    // both that the ids exist and that they differ; ids 1, 1, 2 would give two.
    const std::vector<GalleryData> found = config->GetGalleryDataByIds(defaults.value);
    ASSERT_EQ(found.size(), 3u) << "a default gallery does not exist";
    for (const GalleryData& gallery : found) EXPECT_EQ(gallery.gold, 0) << "default gallery " << gallery.id;
    int bought = 0;
    int byAdvert = 0;
    for (const GalleryData& gallery : config->GetGalleryData()) {
        // Default galleries cost nothing by rule, so they are left out before the price check and
        // do not count towards either way of unlocking.
        if (std::count(defaults.value.begin(), defaults.value.end(), gallery.id) != 0) continue;
        if (gallery.unlockType == Const::UNLOCK_TYPE_PAY) {
            ++bought;
            EXPECT_GT(gallery.gold, 0) << "gallery " << gallery.id << " is for sale at no price";
        } else {
            ++byAdvert;
        }
    }
    EXPECT_GT(bought, 0);
    EXPECT_GT(byAdvert, 0);

    JsonResult<std::vector<LuckyRewardRow>> lucky = JsonMapper::FromNode<std::vector<LuckyRewardRow>>(
        JsonExtention::GetNode(common, "rewardsProbability"));
    ASSERT_TRUE(lucky.Ok()) << lucky.error;
    // Single weights may be 0, but the sum must be positive or no reward could be drawn. An empty
    // table fails as well, since the sum then stays 0.
    int weights = 0;
    for (const LuckyRewardRow& row : lucky.value) {
        EXPECT_GT(row.gold, 0);
        EXPECT_GE(row.probability, 0);
        weights += row.probability;
    }
    EXPECT_GT(weights, 0);
}

TEST_F(ConfigDocumentsTest, TextsHaveADefaultEach) {
    JsonNodePtr texts = config->GetConfig("text");
    // Guards the loop: with no texts it would run zero times and the test would pass without
    // checking anything.
    ASSERT_GT(texts->Count(), 0);
    for (const auto& [key, entry] : texts->Members()) {
        // Called without a fallback, GetText gives an empty string when the entry has no default,
        // so an empty result marks the faulty key.
        EXPECT_FALSE(config->GetText(key).empty()) << key;
    }
}

}  // namespace
