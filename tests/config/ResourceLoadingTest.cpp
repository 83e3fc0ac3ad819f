// Cached resource loading: one read per path and kind, remembered misses, kinds by name, the sprite
// and template indexes, the simpler template loader, and pictures from files on disk.
#include "config/IndexManager.h"
#include "config/ResourcesLoader.h"
#include "config/iResourceManager.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/resources/MemoryFileSource.h"
#include "platform/resources/TestFiles.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RawImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A component kind for the look-ups by name. It is not put on a node; the tests that need it
// register it themselves.
class CatalogueProbe : public Component {};

// Serves all resources from memory, so a test can add, remove or break a file and count the reads.
// The manager, the template cache and the index singleton are static state that outlives a test,
// so they are reset on both sides of each one.
class ResourceLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        files->Add("Config/Index/ConfigIndex.json", R"({"Common": "Config/Common"})");
        // An index maps a bare name to a path without its extension, while the file itself is
        // added with one. img_loose.png below has no entry here, which the fallback test depends
        // on.
        files->Add("Config/Index/SpriteIndex.json", R"({"img_fruit_1": "Images/Tiles/img_fruit_1"})");
        files->Add("Config/Index/PrefabPathJson.json", R"({"GameItem": "Prefabs/GameItem"})");
        files->Add("Images/Tiles/img_fruit_1.png", testfiles::TwoPixelPng());
        files->Add("Images/img_loose.png", testfiles::TwoPixelPng());
        files->Add("Prefabs/GameItem.prefab.json", R"({"name": "GameItem", "children": [{"name": "Bg"}]})");
        UseFreshStore();
    }
    // Detaches the static store and clears what was built from it, so that the next test does not
    // see this test's files, templates or indexes.
    void TearDown() override {
        iResourceManager::UseStore(nullptr);
        ResourcesLoader::resourceDic.clear();
        Singleton<IndexManager>::Destory();
    }

    // Wraps the same files in a new store, so edits made to them stay while the read count starts
    // afresh. Destroying the IndexManager matters as much: its next Instance() call reads the
    // indexes again, and without that a changed index file would go unnoticed.
    void UseFreshStore() {
        store = std::make_shared<ResourceStore>(files);
        iResourceManager::UseStore(store);
        ResourcesLoader::resourceDic.clear();
        Singleton<IndexManager>::Destory();
    }

    // Shared with the store, so a file added in the middle of a test is visible to the next real
    // read.
    std::shared_ptr<MemoryFileSource> files = std::make_shared<MemoryFileSource>();
    std::shared_ptr<ResourceStore> store;
    CapturingLogSink log;
};

TEST_F(ResourceLoadingTest, SecondLoadOfAPathDoesNotReadTheStoreAgain) {
    std::shared_ptr<TextAsset> first = iResourceManager::Load<TextAsset>("Config/Index/ConfigIndex");
    ASSERT_TRUE(first);
    const long long reads = store->ReadCount();
    // Shows that the first load did reach the store; otherwise the equal counts below would prove
    // nothing.
    EXPECT_GT(reads, 0);
    std::shared_ptr<TextAsset> second = iResourceManager::Load<TextAsset>("Config/Index/ConfigIndex");
    EXPECT_EQ(second, first);
    EXPECT_EQ(store->ReadCount(), reads);
}

TEST_F(ResourceLoadingTest, MissIsRememberedUntilUnLoad) {
    EXPECT_FALSE(iResourceManager::Load<TextAsset>("Config/Later"));
    const long long reads = store->ReadCount();
    // The file now exists, yet the next Load still fails without a read, because the earlier miss
    // is itself a cache entry.
    files->Add("Config/Later.json", "{}");
    EXPECT_FALSE(iResourceManager::Load<TextAsset>("Config/Later"));
    EXPECT_EQ(store->ReadCount(), reads);
    EXPECT_TRUE(log.Entries().empty()) << "a miss is the caller's to report";

    // Dropping the cache drops the remembered misses too, so this Load goes to the store and finds
    // the file.
    iResourceManager::UnLoad();
    EXPECT_TRUE(iResourceManager::Load<TextAsset>("Config/Later"));
}

TEST_F(ResourceLoadingTest, OnePathLoadedAsTwoKindsIsCachedOncePerKind) {
    const std::string path = "Images/Tiles/img_fruit_1";
    std::shared_ptr<Sprite> sprite = iResourceManager::Load<Sprite>(path);
    std::shared_ptr<Texture> texture = iResourceManager::Load<Texture>(path);
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(texture) << "the sprite cached under the path hid the texture";
    const long long reads = store->ReadCount();
    EXPECT_EQ(iResourceManager::Load<Sprite>(path), sprite);
    EXPECT_EQ(iResourceManager::Load<Texture>(path), texture);
    // Loading by kind name shares the cache with the template form, so this call adds no read to
    // the count checked below.
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<Sprite>>(iResourceManager::LoadAssets(path, "Sprite")));
    EXPECT_EQ(store->ReadCount(), reads);
    // A miss of one kind leaves the other kinds of the path loadable.
    EXPECT_FALSE(iResourceManager::Load<TextAsset>(path));
    // The failed text load must not overwrite or evict the sprite held under the same path.
    EXPECT_EQ(iResourceManager::Load<Sprite>(path), sprite);
}

TEST_F(ResourceLoadingTest, KindsByNameResolveInCatalogueOrder) {
    ComponentRegistry::Instance().Register<CatalogueProbe>("CatalogueProbe");
    struct Case {
        const char* name;
        const char* assembly;  // "" when the name does not resolve
        bool resource;
    };
    // A bare CatalogueProbe resolves to Widgets although Game accepts the same name, so Widgets
    // comes first in the order. A name with an assembly is looked up in that assembly alone:
    // "Sprite, Widgets" fails even though Engine has a Sprite. Further fields such as Version do
    // not hinder the match.
    const Case cases[] = {
        {"TextAsset", "Engine", true},
        {"Sprite, Engine, Version=0.0.0.0", "Engine", true},
        {"ViewTemplate", "Engine", true},
        {"CatalogueProbe", "Widgets", false},
        {"CatalogueProbe, Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=", "Game", false},
        {"Sprite, Widgets", "", false},
        {"CatalogueProbe, Engine", "", false},
        {"NoSuchKind", "", false},
        {"", "", false},
    };
    for (const Case& kind : cases) {
        std::optional<AssemblyType> found = iResourceManager::GetAssemblyType(kind.name);
        // An empty assembly marks a name that must not resolve; the continue keeps the checks
        // below from reading an empty optional.
        if (kind.assembly[0] == '\0') {
            EXPECT_FALSE(found) << kind.name;
            continue;
        }
        // An ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(found) << kind.name;
        EXPECT_EQ(found->assembly, kind.assembly) << kind.name;
        EXPECT_EQ(found->IsResource(), kind.resource) << kind.name;
    }
}

TEST_F(ResourceLoadingTest, UnknownKindIsAnErrorAndCachesNothing) {
    // An empty variant, std::monostate, is how the calls by kind name say that nothing was loaded.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        iResourceManager::LoadFromResource("Config/Index/ConfigIndex", "Scroll")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can not find type:Scroll"));
    EXPECT_FALSE(iResourceManager::IsCached("Config/Index/ConfigIndex", ResourceKind::Text));
    // The kind is resolved before the store is touched, so an unknown name costs no read even
    // though the path exists.
    EXPECT_EQ(store->ReadCount(), 0);

    // A component kind has nothing in the store: found nothing, and nothing cached.
    ComponentRegistry::Instance().Register<CatalogueProbe>("CatalogueProbe");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        iResourceManager::LoadAssets("Config/Index/ConfigIndex", "CatalogueProbe")));
    EXPECT_TRUE(iResourceManager::resourceCache.empty());
}

TEST_F(ResourceLoadingTest, SpriteByNameGoesThroughTheIndexOrFallsBackToImages) {
    std::shared_ptr<Sprite> indexed = iResourceManager::LoadSprite("img_fruit_1");
    ASSERT_TRUE(indexed);
    // The indexed sprite is cached under its full path, so the bare name and the path below both
    // lead to the same object.
    EXPECT_EQ(iResourceManager::LoadSprite("img_fruit_1"), indexed);
    EXPECT_EQ(iResourceManager::Load<Sprite>("Images/Tiles/img_fruit_1"), indexed);

    // Not in the index: read from "Images/" + name, every time, past the cache.
    std::shared_ptr<Sprite> loose = iResourceManager::LoadSprite("img_loose");
    ASSERT_TRUE(loose);
    const long long reads = store->ReadCount();
    // Compares the pointers: a second load of a loose sprite makes a new object and reads the
    // store again, so callers that need sharing must keep the first one.
    EXPECT_NE(iResourceManager::LoadSprite("img_loose"), loose);
    EXPECT_GT(store->ReadCount(), reads);
    EXPECT_FALSE(iResourceManager::IsCached("Images/img_loose", ResourceKind::Sprite));

    // A name with a slash is the path itself.
    EXPECT_EQ(iResourceManager::LoadSprite("Images/Tiles/img_fruit_1"), indexed);
    // The name is in neither the index nor Images/, and the miss stays silent, unlike the empty
    // name below, which logs a warning.
    EXPECT_FALSE(iResourceManager::LoadSprite("img_absent"));
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_FALSE(iResourceManager::LoadSprite(""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cant find sprite:"));
}

TEST_F(ResourceLoadingTest, IndexLookUps) {
    IndexManager& indexes = *IndexManager::Instance();
    EXPECT_EQ(indexes.getPrefabPath("GameItem"), "Prefabs/GameItem");
    // A slash of either kind marks the argument as a path already, and it comes back unchanged,
    // whether or not such a resource exists.
    EXPECT_EQ(indexes.getPrefabPath("Forms/GameUI"), "Forms/GameUI");
    EXPECT_EQ(indexes.getPrefabPath("Forms\\GameUI"), "Forms\\GameUI");
    EXPECT_EQ(indexes.getSpritePath("Images/x"), "Images/x");
    EXPECT_TRUE(log.Entries().empty()) << "paths never consult the index";

    // Passing false silences the warning for a missing key. It is checked before the default form,
    // since the log keeps its entries for the rest of the test.
    EXPECT_EQ(indexes.getSpritePath("img_absent", false), "");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(indexes.getSpritePath("img_absent"), "");
    EXPECT_EQ(indexes.getPrefabPath("MissingUI"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The jsondata dont have key:img_absent"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The jsondata dont have key:MissingUI"));
}

TEST_F(ResourceLoadingTest, MissingOrBrokenIndexIsReportedAndLooksUpNothing) {
    // Both files are changed before UseFreshStore, because the indexes are read when the singleton
    // is next created.
    files->Remove("Config/Index/SpriteIndex.json");
    // The JSON breaks off after the colon, so the file is found but can not be parsed, which is a
    // different error from the missing sprite index.
    files->Add("Config/Index/PrefabPathJson.json", R"({"GameItem": )");
    UseFreshStore();
    // Creating the singleton is enough to report both errors; no look-up is needed first.
    IndexManager& indexes = *IndexManager::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "IndexManager: the index \"Config/Index/SpriteIndex\" was not found"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "IndexManager: the index \"Config/Index/PrefabPathJson\" is not valid JSON"));
    // A failed index acts as an empty one: look-ups return an empty string and do not throw.
    EXPECT_EQ(indexes.getPrefabPath("GameItem"), "");
    EXPECT_EQ(indexes.getSpritePath("img_fruit_1", false), "");
    EXPECT_EQ(indexes.getPrefabPath(""), "");
}

TEST_F(ResourceLoadingTest, TemplateLoaderCachesHitsOnlyAndReportsEveryMiss) {
    // The base fixture has no engine, and this test needs one because it creates nodes.
    Engine engine;
    EXPECT_FALSE(ResourcesLoader::Load<ViewTemplate>("Prefabs/Later"));
    EXPECT_FALSE(ResourcesLoader::Load<ViewTemplate>("Prefabs/Later"));
    // Two calls give two errors since misses are not remembered here. For the same reason the file
    // added next is found without an UnLoad, unlike with iResourceManager.
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't find resouces: Prefabs/Later"), 2);
    files->Add("Prefabs/Later.prefab.json", R"({"name": "Later"})");
    EXPECT_TRUE(ResourcesLoader::Load<ViewTemplate>("Prefabs/Later"));

    Node* first = ResourcesLoader::CreateObjFromPrefab("GameItem");
    const long long reads = store->ReadCount();
    // The template comes from the cache, so the read count stays put, but each call builds its own
    // node tree.
    Node* second = ResourcesLoader::CreateObjFromPrefab("GameItem");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(store->ReadCount(), reads);
    EXPECT_EQ(second->name, "GameItem");
    EXPECT_NE(second->Find("Bg"), nullptr);
    EXPECT_EQ(ResourcesLoader::CreateObjFromPrefab("Nothing"), nullptr);
}

// Adds an engine and a folder on the real disk, since these pictures are read by file path and not
// from the store. The base SetUp and TearDown still run around each test.
class PictureFileTest : public ResourceLoadingTest {
protected:
    // Binary mode keeps the PNG bytes from newline translation on Windows. The temporary stream
    // closes at the end of its statement, so the file is complete before its path, which is also
    // the cache key, is returned.
    std::string WritePicture(const std::string& name) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << testfiles::TwoPixelPng();
        return path;
    }
    Engine engine;
    TempFolder folder;
};

TEST_F(PictureFileTest, PictureFileIsDecodedOnceAndCachedUnderItsPath) {
    const std::string path = WritePicture("shot.png");
    Image* image = Node::Create("Photo")->AddComponent<Image>();
    iResourceManager::LoadAndSetImage(path, image);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->size().x, 1.0f);
    EXPECT_EQ(image->sprite->size().y, 2.0f);
    EXPECT_EQ(image->sprite->rect.x, 0.0f);

    // With the file gone, the second image can get its picture from the cache alone, and it shares
    // the very same sprite.
    std::filesystem::remove(path);
    Image* other = Node::Create("Copy")->AddComponent<Image>();
    iResourceManager::LoadAndSetImage(path, other);
    EXPECT_EQ(other->sprite, image->sprite);

    const std::string rawPath = WritePicture("raw.png");
    RawImage* raw = Node::Create("Raw")->AddComponent<RawImage>();
    iResourceManager::LoadAndSetImage(rawPath, raw);
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->height, 2);
    // A null target must be accepted. The cast selects the RawImage form, which a bare nullptr
    // could not do.
    iResourceManager::LoadAndSetImage(rawPath, static_cast<RawImage*>(nullptr));
}

TEST_F(PictureFileTest, OnePictureFileShownOnAnImageAndOnARawImageGivesEachItsKind) {
    const std::string path = WritePicture("both.png");
    Image* image = Node::Create("Photo")->AddComponent<Image>();
    RawImage* raw = Node::Create("Raw")->AddComponent<RawImage>();
    iResourceManager::LoadAndSetImage(path, image);
    // The sprite is already cached under this path, so the raw image gets a texture only if the
    // cache keeps the kinds apart.
    iResourceManager::LoadAndSetImage(path, raw);
    ASSERT_TRUE(image->sprite);
    ASSERT_TRUE(raw->texture) << "the raw image found the image's sprite under the path";
    EXPECT_EQ(raw->texture->height, 2);

    // Cached for both kinds now: the deferred form assigns at once.
    RawImage* again = Node::Create("Again")->AddComponent<RawImage>();
    // The returned handle is not running because there was nothing to wait for.
    EXPECT_FALSE(iResourceManager::SetSpriteFromPersistFolder(path, again).IsRunning());
    EXPECT_EQ(again->texture, raw->texture);
}

TEST_F(PictureFileTest, UnreadableFileLeavesTheImageAndIsTriedAgainLater) {
    // The path is built here but the file is not written yet, so the first attempt has nothing to
    // read.
    const std::string path = (folder / "later.png").string();
    Image* image = Node::Create("Photo")->AddComponent<Image>();
    iResourceManager::LoadAndSetImage(path, image);
    EXPECT_FALSE(image->sprite);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "later.png"));
    WritePicture("later.png");
    // The failure was not cached, so the same path works as soon as the file exists, with no
    // UnLoad between.
    iResourceManager::LoadAndSetImage(path, image);
    EXPECT_TRUE(image->sprite);
}

TEST_F(PictureFileTest, PersistFolderPictureIsDeferredUnlessCached) {
    const std::string path = WritePicture("avatar.png");
    Image* image = Node::Create("Avatar")->AddComponent<Image>();
    RoutineHandle pending = iResourceManager::SetSpriteFromPersistFolder(path, image);
    EXPECT_TRUE(pending.IsRunning());
    // Nothing is assigned during the call itself; the picture arrives while the engine ticks.
    EXPECT_FALSE(image->sprite);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    ASSERT_TRUE(image->sprite);
    EXPECT_FALSE(pending.IsRunning());

    Image* again = Node::Create("Again")->AddComponent<Image>();
    RoutineHandle immediate = iResourceManager::SetSpriteFromPersistFolder(path, again);
    EXPECT_FALSE(immediate.IsRunning());
    EXPECT_EQ(again->sprite, image->sprite);
}

TEST_F(PictureFileTest, DeferredPictureForADestroyedImageDoesNothing) {
    const std::string path = WritePicture("gone.png");
    Node* node = Node::Create("Gone");
    RoutineHandle pending = iResourceManager::SetSpriteFromPersistFolder(path, node->AddComponent<Image>());
    // Removes the target after the routine has started but before its first tick, so the routine
    // must notice that the image is gone when it resumes.
    DestroyImmediate(node);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_FALSE(pending.IsRunning());
    // The abandoned routine ends without leaving a sprite in the cache.
    EXPECT_FALSE(iResourceManager::IsCached(path, ResourceKind::Sprite));
}

}  // namespace
