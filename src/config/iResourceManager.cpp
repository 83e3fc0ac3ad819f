#include "config/iResourceManager.h"

#include "config/IndexManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/resources/DirectoryFileSource.h"
#include "platform/resources/TextureDecoder.h"
#include "platform/routine/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RawImage.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace {

// The part of a qualified kind name before the first comma, and the catalogue after it.
struct KindName {
    std::string_view name;
    std::string_view assembly;
};

// Cuts spaces and tabs from both ends; blank text gives an empty view. The result points into the
// caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

KindName SplitKindName(std::string_view resType) {
    const size_t comma = resType.find(',');
    if (comma == std::string_view::npos) return {Trim(resType), {}};
    std::string_view rest = resType.substr(comma + 1);
    // "Image, Widgets, x" is cut at the first comma, and the rest again at its next comma, giving
    // "Image" and "Widgets". Without a second comma, find returns npos and substr keeps the whole
    // rest.
    return {Trim(resType.substr(0, comma)), Trim(rest.substr(0, rest.find(',')))};
}

// The path is taken by value because the coroutine goes on after the call that started it has
// returned. The widget is fetched from its Ref only after the wait, and nothing is loaded when it
// is gone by then.
template <class Widget>
Routine LoadOnNextFrame(std::string path, Ref<Widget> widget) {
    co_await Wait::NextFrame();
    if (Widget* target = widget.Get()) iResourceManager::LoadAndSetImage(path, target);
}

// The kind a picture file is cached as for each widget.
constexpr ResourceKind PictureKindFor(const Image*) { return ResourceKind::Sprite; }
constexpr ResourceKind PictureKindFor(const RawImage*) { return ResourceKind::Texture; }

template <class Widget>
RoutineHandle SetFromFileLater(const std::string& path, Widget* widget) {
    if (!widget) return {};
    // Tests the same kind that LoadAndSetImage uses in its key, so a file cached only as a sprite
    // still takes the deferred route for a raw image.
    if (iResourceManager::IsCached(path, PictureKindFor(widget))) {
        iResourceManager::LoadAndSetImage(path, widget);
        return {};
    }
    return widget->StartCoroutine(LoadOnNextFrame(path, Ref<Widget>(widget)));
}

}  // namespace

// Order matters, as GetAssemblyType returns the first match. Both component catalogues consult the
// same registry, so an unqualified component name is answered by "Widgets", and "Game" answers
// only when the name is qualified with it.
const std::vector<TypeCatalogue> iResourceManager::AssumblyList = {
    TypeCatalogue("Engine", {{FullTypeName<TextAsset>(), ResourceKind::Text},
                             {FullTypeName<Sprite>(), ResourceKind::Sprite},
                             {FullTypeName<ViewTemplate>(), ResourceKind::Template},
                             {FullTypeName<AudioClipData>(), ResourceKind::AudioClip},
                             {FullTypeName<Material>(), ResourceKind::Material},
                             {FullTypeName<Texture>(), ResourceKind::Texture},
                             {FullTypeName<Font>(), ResourceKind::Font}}),
    TypeCatalogue("Widgets"),
    TypeCatalogue("Game"),
};

std::shared_ptr<ResourceStore>& iResourceManager::CurrentStoreSlot() {
    static std::shared_ptr<ResourceStore> store;
    return store;
}

void iResourceManager::UseStore(std::shared_ptr<ResourceStore> store) {
    CurrentStoreSlot() = std::move(store);
    resourceCache.clear();
}

ResourceStore& iResourceManager::CurrentStore() {
    std::shared_ptr<ResourceStore>& slot = CurrentStoreSlot();
    if (!slot) {
        slot = std::make_shared<ResourceStore>(
            std::make_shared<DirectoryFileSource>(std::vector<std::filesystem::path>{Application::dataPath()}));
    }
    return *slot;
}

std::optional<AssemblyType> iResourceManager::GetAssemblyType(std::string_view resType) {
    const KindName kind = SplitKindName(resType);
    // A blank name, as in ", Game", matches nothing, whatever catalogue follows it.
    if (kind.name.empty()) return std::nullopt;
    for (const TypeCatalogue& catalogue : AssumblyList) {
        if (!kind.assembly.empty() && kind.assembly != catalogue.assembly()) continue;
        if (std::optional<AssemblyType> found = catalogue.Find(kind.name)) return found;
    }
    return std::nullopt;
}

Resource iResourceManager::LoadFromResource(const std::string& path, std::string_view resType) {
    const std::optional<AssemblyType> type = GetAssemblyType(resType);
    if (!type) {
        Log::Error(fmt::format("Can not find type:{}", resType));
        return {};
    }
    // Components are not stored on their own, so a component kind finds nothing.
    if (!type->IsResource()) return {};
    const ResourceCacheKey key{path, *type->resourceKind};
    auto cached = resourceCache.find(key);
    if (cached == resourceCache.end()) cached = resourceCache.emplace(key, CurrentStore().Load(path, key.kind)).first;
    return cached->second;
}

Resource iResourceManager::LoadAssets(const std::string& path, std::string_view typeName) {
    return LoadFromResource(path, typeName);
}

std::shared_ptr<Sprite> iResourceManager::LoadSprite(const std::string& spriteName) {
    if (spriteName.empty()) {
        Log::Warning("cant find sprite:" + spriteName);
        return nullptr;
    }
    const std::string path = IndexManager::Instance()->getSpritePath(spriteName, false);
    if (path.empty()) return CurrentStore().LoadSprite("Images/" + spriteName);
    return Load<Sprite>(path);
}

std::shared_ptr<Texture> iResourceManager::ReadPictureFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    if (file) bytes << file.rdbuf();
    // An empty file sets the failure flag on the output stream, not on the file, so emptiness
    // needs its own test beside the read state.
    if (!file || bytes.str().empty()) {
        Log::Error(fmt::format("LoadAndSetImage: cannot read the picture file {}", path));
        return nullptr;
    }
    return TextureDecoder::Decode(bytes.str(), path);
}

const Resource* iResourceManager::CachedPicture(const ResourceCacheKey& key,
                                                const std::function<Resource(std::shared_ptr<Texture>)>& toResource) {
    auto cached = resourceCache.find(key);
    if (cached == resourceCache.end()) {
        std::shared_ptr<Texture> texture = ReadPictureFile(key.path);
        if (!texture) return nullptr;
        cached = resourceCache.emplace(key, toResource(std::move(texture))).first;
    }
    return &cached->second;
}

void iResourceManager::LoadAndSetImage(const std::string& path, Image* image) {
    if (!image || image->IsPendingDestroy()) return;
    const Resource* entry = CachedPicture({path, PictureKindFor(image)}, [](std::shared_ptr<Texture> texture) {
        return Resource(Sprite::FromTexture(std::move(texture)));
    });
    if (!entry) return;
    const auto* sprite = std::get_if<std::shared_ptr<Sprite>>(entry);
    image->sprite = sprite ? *sprite : nullptr;
}

void iResourceManager::LoadAndSetImage(const std::string& path, RawImage* rawImage) {
    if (!rawImage || rawImage->IsPendingDestroy()) return;
    const Resource* entry = CachedPicture({path, PictureKindFor(rawImage)},
                                          [](std::shared_ptr<Texture> texture) { return Resource(std::move(texture)); });
    if (!entry) return;
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(entry);
    rawImage->texture = texture ? *texture : nullptr;
}

RoutineHandle iResourceManager::SetSpriteFromPersistFolder(const std::string& path, Image* image) {
    return SetFromFileLater(path, image);
}

RoutineHandle iResourceManager::SetSpriteFromPersistFolder(const std::string& path, RawImage* rawImage) {
    return SetFromFileLater(path, rawImage);
}

// Drops only the cache's own references: resources still held elsewhere stay alive. The store
// stays in use, and the separate table in ResourcesLoader is not touched.
void iResourceManager::UnLoad() { resourceCache.clear(); }
