// The packaged sprite and template indexes checked against what is really in the store:
// every entry loads, and every baked picture and every template has its entry.
#include "config/Config.h"
#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/json/JsonParser.h"
#include "platform/resources/DirectoryFileSource.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Puts a resource store over the packaged and build-output folders before each test, then compares
// both ways: each index entry is loaded through the store, and files listed straight from the same
// source are looked up in the index. The store has to be in place before a test reads an index or
// loads an asset. The store and the singletons are process-wide, so they are reset around each
// test.
class IndexDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = std::make_shared<DirectoryFileSource>(
            std::vector<std::filesystem::path>{QUORVANE_RESOURCES, QUORVANE_BUILD_RESOURCES});
        iResourceManager::UseStore(std::make_shared<ResourceStore>(source));
        Singleton<IndexManager>::Destory();
    }
    void TearDown() override {
        iResourceManager::UseStore(nullptr);
        Singleton<IndexManager>::Destory();
        Singleton<Config>::Destory();
    }

    // A missing or unparsable document fails the test but yields an empty object, so callers can
    // walk the result without a null check.
    JsonNodePtr Index(const char* path) {
        std::shared_ptr<TextAsset> text = iResourceManager::Load<TextAsset>(path);
        EXPECT_TRUE(text) << path;
        if (!text) return JsonNode::NewObject();
        JsonResult<JsonNodePtr> parsed = JsonParser::Parse(text->text);
        EXPECT_TRUE(parsed.Ok() && parsed.value->IsObject()) << path << ": " << parsed.error;
        return parsed.Ok() ? parsed.value : JsonNode::NewObject();
    }

    // The stems of the files under `folder` ending in `extension`.
    std::vector<std::string> Stems(const std::string& folder, const std::string& extension) {
        std::vector<std::string> stems;
        for (const std::string& file : source->List(folder)) {
            // The strict size comparison skips a file named just like the extension, so no stem is
            // empty. "Prefabs/Shop.prefab.json" loses 12 characters and becomes "Prefabs/Shop".
            if (file.size() > extension.size() && file.ends_with(extension)) {
                stems.push_back(file.substr(0, file.size() - extension.size()));
            }
        }
        return stems;
    }

    std::shared_ptr<DirectoryFileSource> source;
    CapturingLogSink log;
};

TEST_F(IndexDocumentsTest, EverySpriteEntryLoadsAndEveryBakedPictureHasOne) {
    JsonNodePtr index = Index(IndexManager::SPRITE_INDEX_PATH);
    for (const auto& [name, path] : index->Members()) {
        ASSERT_TRUE(path->IsString()) << name;
        // The key must be the last part of its path: "Images/ui/star" belongs under "star". With
        // no slash, rfind gives npos, which wraps to 0 on adding 1, and the whole path is
        // compared.
        EXPECT_EQ(path->AsString().substr(path->AsString().rfind('/') + 1), name);
        EXPECT_TRUE(iResourceManager::LoadSprite(name)) << name << " -> " << path->AsString();
    }
    std::vector<std::string> pictures = Stems("Images", ".png");
    const std::vector<std::string> jpegs = Stems("Images", ".jpg");
    pictures.insert(pictures.end(), jpegs.begin(), jpegs.end());
    ASSERT_FALSE(pictures.empty()) << "nothing baked under Images/";
    for (const std::string& picture : pictures) {
        const std::string name = picture.substr(picture.rfind('/') + 1);
        JsonNodePtr entry = index->Get(name);
        // Comparing the full path also catches two pictures of one name in different folders,
        // since one key can hold only one of the paths.
        EXPECT_TRUE(entry && entry->IsString() && entry->AsString() == picture) << picture << " is not indexed";
    }
    // Catches what the loops let through: an entry outside the listed pictures, or a .png and a
    // .jpg with the same stem, which both match a single entry.
    EXPECT_EQ(index->Count(), static_cast<int>(pictures.size()));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(IndexDocumentsTest, EveryGalleryTileAndBackgroundResolvesByName) {
    Config& config = *Config::Instance();
    ASSERT_TRUE(config.Init());
    for (const GalleryData& gallery : config.GetGalleryData()) {
        // Tiles are numbered from 1 up to and including typeCount.
        for (int number = 1; number <= gallery.typeCount; ++number) {
            const std::string name = fmt::format("img_{}_{}", gallery.imgName, number);
            EXPECT_TRUE(iResourceManager::LoadSprite(name)) << name;
        }
    }
    // The zeros are literal, so this pattern suits single digits only: img_bg_001 to img_bg_006.
    for (int number = 1; number <= 6; ++number) {
        EXPECT_TRUE(iResourceManager::LoadSprite(fmt::format("img_bg_00{}", number))) << number;
    }
}

TEST_F(IndexDocumentsTest, EveryTemplateEntryLoadsAndEveryTemplateHasOne) {
    JsonNodePtr index = Index(IndexManager::PREFAB_INDEX_PATH);
    for (const auto& [name, path] : index->Members()) {
        ASSERT_TRUE(path->IsString()) << name;
        // Templates are loaded by their path, sprites by their index name.
        EXPECT_TRUE(iResourceManager::LoadPrefab(path->AsString())) << name << " -> " << path->AsString();
    }
    const std::vector<std::string> templates = Stems("Prefabs", ".prefab.json");
    for (const std::string& path : templates) {
        const std::string name = path.substr(path.rfind('/') + 1);
        JsonNodePtr entry = index->Get(name);
        EXPECT_TRUE(entry && entry->IsString() && entry->AsString() == path) << path << " is not indexed";
    }
    EXPECT_EQ(index->Count(), static_cast<int>(templates.size()));
}

}  // namespace
