// iResourceManager: the cached typed loader every part of the game loads packaged
// resources through, the sprite look-up by picture name, and pictures from files on disk.
//
// One cache serves all kinds, keyed by path and kind, and it also remembers misses: each
// path is read from the packaged store at most once per kind and process (until UnLoad), one
// path may hold a resource of each kind (a picture as a sprite and as a texture), and a path
// missing as one kind stays missing as that kind. Kinds named by text
// ("TextAsset", "Image, Widgets") are looked up in AssumblyList: the engine's resource
// kinds first, then the widget toolkit's and the game's component types.
#pragma once

#include "config/AssemblyType.h"
#include "config/TypeCatalogue.h"
#include "platform/engine/TypeName.h"
#include "platform/resources/ResourceStore.h"
#include "platform/routine/RoutineHandle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Image;
class RawImage;

// The store's kind of each loadable resource type.
template <class T>
struct ResourceKindOf;
template <>
struct ResourceKindOf<TextAsset> {
    static constexpr ResourceKind KIND = ResourceKind::Text;
};
template <>
struct ResourceKindOf<Sprite> {
    static constexpr ResourceKind KIND = ResourceKind::Sprite;
};
template <>
struct ResourceKindOf<ViewTemplate> {
    static constexpr ResourceKind KIND = ResourceKind::Template;
};
template <>
struct ResourceKindOf<AudioClipData> {
    static constexpr ResourceKind KIND = ResourceKind::AudioClip;
};
template <>
struct ResourceKindOf<Material> {
    static constexpr ResourceKind KIND = ResourceKind::Material;
};
template <>
struct ResourceKindOf<Texture> {
    static constexpr ResourceKind KIND = ResourceKind::Texture;
};
template <>
struct ResourceKindOf<Font> {
    static constexpr ResourceKind KIND = ResourceKind::Font;
};

// Where a cached resource is found: its path and its kind.
struct ResourceCacheKey {
    std::string path;
    ResourceKind kind = ResourceKind::Text;

    bool operator==(const ResourceCacheKey&) const = default;
};

struct ResourceCacheKeyHash {
    size_t operator()(const ResourceCacheKey& key) const {
        return std::hash<std::string>()(key.path) * 31u + static_cast<size_t>(key.kind);
    }
};

class iResourceManager {
public:
    static inline std::unordered_map<ResourceCacheKey, Resource, ResourceCacheKeyHash> resourceCache;
    static const std::vector<TypeCatalogue> AssumblyList;

    // The packaged store every load reads; replacing it empties the cache. Until one is
    // given, a store over the folder Application::dataPath() is made on first use.
    static void UseStore(std::shared_ptr<ResourceStore> store);
    static ResourceStore& CurrentStore();

    // The cached load of `path` as T; null when the store has no T there.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto cached = resourceCache.find({path, ResourceKindOf<T>::KIND});
        const Resource entry = cached != resourceCache.end() ? cached->second
                                                             : LoadFromResource(path, FullTypeName<T>());
        const auto* typed = std::get_if<std::shared_ptr<T>>(&entry);
        return typed ? *typed : nullptr;
    }

    // Loads `path` as the kind named `resType` through the cache. An unknown kind is the
    // error "Can not find type:" and gives nothing; a component kind gives nothing either,
    // uncached, as components are not stored on their own.
    static Resource LoadFromResource(const std::string& path, std::string_view resType);
    // The first kind of that name in catalogue order. A qualified name "Name, Catalogue,
    // ..." asks that catalogue only.
    static std::optional<AssemblyType> GetAssemblyType(std::string_view resType);
    // The same as LoadFromResource: the cached entry for the path as that kind, else loaded.
    static Resource LoadAssets(const std::string& path, std::string_view typeName);
    // Whether the cache holds an entry (a resource or a remembered miss) for the path as `kind`.
    static bool IsCached(const std::string& path, ResourceKind kind) { return resourceCache.count({path, kind}) != 0; }

    static std::shared_ptr<ViewTemplate> LoadPrefab(const std::string& path) { return Load<ViewTemplate>(path); }
    static std::shared_ptr<Material> LoadMaterial(const std::string& path) { return Load<Material>(path); }
    static std::shared_ptr<Texture> LoadTexture(const std::string& path) { return Load<Texture>(path); }
    static std::shared_ptr<TextAsset> LoadTextAsset(const std::string& path) { return Load<TextAsset>(path); }
    static std::shared_ptr<Font> LoadFont(const std::string& path) { return Load<Font>(path); }
    static std::shared_ptr<AudioClipData> LoadAudioClip(const std::string& path) { return Load<AudioClipData>(path); }

    // A picture by name: a name with a slash is a path; other names go through the sprite
    // index, and a name the index lacks is read from "Images/" + name, past the cache.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& spriteName);

    // Shows a picture file of the device's file system (not a packaged resource) on the
    // widget; the decoded picture is cached under the file's path, as a sprite for an image
    // and as a texture for a raw image.
    static void LoadAndSetImage(const std::string& path, Image* image);
    static void LoadAndSetImage(const std::string& path, RawImage* rawImage);
    // At once when the path is cached (an empty handle), otherwise as a deferred task
    // whose handle is returned.
    static RoutineHandle SetSpriteFromPersistFolder(const std::string& path, Image* image);
    static RoutineHandle SetSpriteFromPersistFolder(const std::string& path, RawImage* rawImage);

    // Forgets every cached entry, so later loads read the store again.
    static void UnLoad();

private:
    static std::shared_ptr<ResourceStore>& CurrentStoreSlot();
    // The picture file at `path` decoded into a texture; null (logged) when it cannot be.
    static std::shared_ptr<Texture> ReadPictureFile(const std::string& path);
    // The cache entry of the picture file at `path` for the widget kind of `key`, read and
    // made into a resource by `toResource` on first use; null when the file cannot be read.
    // A failure is not cached: the file may be written later (a screenshot).
    static const Resource* CachedPicture(const ResourceCacheKey& key,
                                         const std::function<Resource(std::shared_ptr<Texture>)>& toResource);
};
