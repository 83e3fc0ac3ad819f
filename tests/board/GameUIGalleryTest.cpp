// A fresh deal draws its pictures from the gallery table the configuration loaded.
#include "board/GameUI.h"
#include "config/Config.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/MemoryFileSource.h"
#include "progress/GalleryModel.h"
#include "screens/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks what GameUI::RandomType deals from a small configuration held in memory. SetUp puts the
// JSON files into a MemoryFileSource, makes it the store of iResourceManager and only then runs
// Config's Init, which reads through that store. The tests open no form: they set row, col and
// galleryId on a bare GameUI, call RandomType and inspect typeList.
class GameUIGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        auto files = std::make_shared<MemoryFileSource>();
        files->Add("Config/Index/ConfigIndex.json", R"({"Gallery": "Config/Gallery", "Common": "Config/Common"})");
        files->Add("Config/Gallery.json", R"({"gallery": [
            {"id": 1, "imgName": "fruit", "name": "Fruit", "unlockType": "pay", "gold": 0, "typeCount": 3},
            {"id": 2, "imgName": "animal", "name": "Animals", "unlockType": "pay", "gold": 0, "typeCount": 12}]})");
        files->Add("Config/Common.json", R"({"defaultGallery": [1, 2], "minGalleryCount": 1})");
        iResourceManager::UseStore(std::make_shared<ResourceStore>(files));
        // A fatal failure in SetUp keeps the test body from running, so no deal is judged without
        // a loaded configuration.
        ASSERT_TRUE(Config::Instance()->Init());
    }
    void TearDown() override {
        ResetGameState();
        PlayerPrefs::DeleteAll();
    }
};

TEST_F(GameUIGalleryTest, DealUsesThePictureCountOfTheChosenGallery) {
    EXPECT_EQ(GameUI::GalleryTypeCount(2), 12);
    GameUI game;
    game.row = 4;
    game.col = 6;
    game.galleryId = 1;
    game.RandomType();
    // 4 rows by 6 columns give 24 types. Their upper bound is gallery 1's typeCount of 3, so a
    // type from 4 to 12 would betray gallery 2's count.
    ASSERT_EQ(game.typeList.size(), 24u);
    EXPECT_TRUE(std::all_of(game.typeList.begin(), game.typeList.end(), [](int t) { return t >= 1 && t <= 3; }));
}

TEST_F(GameUIGalleryTest, UnknownGalleryDealsNothingAndSaysSo) {
    CapturingLogSink log;
    GameUI game;
    game.row = 2;
    game.col = 2;
    game.galleryId = 9;
    game.RandomType();
    EXPECT_TRUE(game.typeList.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gallery 9 has no pictures"));
}

}  // namespace
