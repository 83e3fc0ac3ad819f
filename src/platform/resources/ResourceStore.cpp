/*
 * Turns resource paths without extensions into typed objects. Most loaders go through ReadFirst to
 * find a file, then give its bytes to the decoder or parser of their kind; fonts only need a path
 * on disk. A missing or unusable main file comes back as null, which Load turns into an empty
 * Resource. Nothing loaded is kept here, so asking twice for a path reads its files twice.
 */
#include "platform/resources/ResourceStore.h"

#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/json/JsonDocument.h"
#include "platform/resources/TextureDecoder.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// The resource's own name: the last part of its path.
std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "Prefabs/MainUI" gives "MainUI"; a path without a slash is its own name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A sliced sprite keeps its borders in a small file beside the picture:
//   {"border": [left, bottom, right, top]}   (texture pixels)
void ReadSpriteBorder(const std::string& text, const std::string& fileName, Sprite& sprite) {
    auto json = ParseJsonDocument<nlohmann::ordered_json>(text).value;
    // Every failure in this function is logged and leaves the sprite's border as it was, so a bad
    // settings file never costs the picture.
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Sprite settings '" + fileName + "' are not a JSON object");
        return;
    }
    const PropertyBag settings(std::move(json));
    if (const auto* border = settings.GetRaw("border")) {
        // The checks run in this order so that the elements are converted below only once there
        // are known to be four numbers.
        if (!border->is_array() || border->size() != 4 ||
            !std::all_of(border->begin(), border->end(), [](const auto& value) { return value.is_number(); })) {
            Log::Error("Sprite settings '" + fileName + "': \"border\" must be [left, bottom, right, top]");
        } else {
            const SpriteBorder read{(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                                    (*border)[3].get<float>()};
            // sprite.rect must already hold the picture's size, which is why the sprite is built
            // before its settings are read.
            if (read.FitsWithin(sprite.rect.width, sprite.rect.height)) {
                sprite.border = read;
            } else {
                Log::Warning(fmt::format("Sprite settings '{}': the border [{}, {}, {}, {}] does not fit the {} x {} picture; "
                                         "it is drawn unsliced",
                                         fileName, read.left, read.bottom, read.right, read.top, sprite.rect.width,
                                         sprite.rect.height));
            }
        }
    }
    // Comes after GetRaw, so that "border" has been asked for before the unread names are listed.
    for (const auto& unknown : settings.UnreadNames()) {
        Log::Warning("Sprite settings '" + fileName + "': unknown field '" + unknown + "'");
    }
}

}  // namespace

ResourceStore::ResourceStore(std::shared_ptr<FileSource> source) : source_(std::move(source)) {}

// The order of `extensions` is the priority: with both a .png and a .jpg present, the .png is
// taken. readCount_ counts attempts, not successes, so a texture found only as .jpg adds 2. An
// empty path is turned away first, as it would otherwise look for a file named by the extension
// alone.
std::optional<ResourceStore::FoundFile> ResourceStore::ReadFirst(const std::string& path,
                                                                 std::initializer_list<const char*> extensions) {
    if (path.empty()) return std::nullopt;
    for (const char* extension : extensions) {
        std::string fileName = path + extension;
        ++readCount_;
        if (auto bytes = source_->Read(fileName)) return FoundFile{std::move(fileName), extension, std::move(*bytes)};
    }
    return std::nullopt;
}

std::shared_ptr<TextAsset> ResourceStore::LoadText(const std::string& path) {
    auto file = ReadFirst(path, {".json", ".txt"});
    if (!file) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{NameOf(path), std::move(file->bytes)});
}

std::shared_ptr<Texture> ResourceStore::LoadTexture(const std::string& path) {
    auto file = ReadFirst(path, {".png", ".jpg"});
    if (!file) return nullptr;
    auto texture = TextureDecoder::Decode(file->bytes, file->fileName);
    if (!texture) return nullptr;
    texture->name = NameOf(path);
    // Once drawn, the backend's copy is the only one kept; the file is read again if the
    // pixels are wanted once more (another look of the picture, a backend that let it go).
    texture->reload = [source = std::weak_ptr<FileSource>(source_), fileName = file->fileName] {
        // An empty result covers each failure: the source is gone, the file cannot be read, or it
        // no longer decodes. The source is held weakly, so a texture that outlives the store does
        // not keep it alive.
        std::vector<std::uint8_t> pixels;
        const std::shared_ptr<FileSource> files = source.lock();
        const auto bytes = files ? files->Read(fileName) : std::nullopt;
        if (auto decoded = bytes ? TextureDecoder::Decode(*bytes, fileName) : nullptr) pixels = std::move(decoded->pixels);
        return pixels;
    };
    return texture;
}

std::shared_ptr<Sprite> ResourceStore::LoadSprite(const std::string& path) {
    auto texture = LoadTexture(path);
    if (!texture) return nullptr;
    auto sprite = Sprite::FromTexture(std::move(texture));
    // The settings file is optional; without one the sprite stays as FromTexture made it. The
    // lookup still counts as a read.
    if (auto settings = ReadFirst(path, {".sprite.json"})) ReadSpriteBorder(settings->bytes, settings->fileName, *sprite);
    return sprite;
}

std::shared_ptr<ViewTemplate> ResourceStore::LoadTemplate(const std::string& path) {
    auto file = ReadFirst(path, {".prefab.json"});
    if (!file) return nullptr;
    return ViewTemplate::Parse(file->bytes, file->fileName);
}

std::shared_ptr<AudioClipData> ResourceStore::LoadAudioClip(const std::string& path) {
    auto file = ReadFirst(path, {".wav", ".ogg"});
    if (!file) return nullptr;
    // The extension alone picks the format; the bytes are not examined for it. Comparing with a
    // std::string compares the text rather than the address of a literal.
    const AudioFormat format = file->extension == std::string(".wav") ? AudioFormat::Wav : AudioFormat::Ogg;
    auto clip = AudioClipData::FromBytes(NameOf(path), format, std::move(file->bytes));
    // Only a file that was found but cannot be understood is logged; a missing one returned null
    // silently above.
    if (!clip) Log::Error("Audio clip '" + file->fileName + "' has no readable header");
    return clip;
}

std::shared_ptr<Material> ResourceStore::LoadMaterial(const std::string& path) {
    auto file = ReadFirst(path, {".mat.json"});
    if (!file) return nullptr;
    return Material::FromJson(NameOf(path), file->bytes, file->fileName);
}

// Checks that the file exists without reading its bytes, yet still adds one to readCount_, even
// for an empty path.
std::shared_ptr<Font> ResourceStore::LoadFont(const std::string& path) {
    const std::string fileName = path + ".ttf";
    ++readCount_;
    if (path.empty() || !source_->Exists(fileName)) return nullptr;
    std::string diskPath = source_->RealPath(fileName);
    // A source held in memory, such as MemoryFileSource, gives an empty path here, so its fonts
    // cannot be loaded even though Exists found them.
    if (diskPath.empty()) {
        Log::Error("Font '" + fileName + "' is not a file on disk, which the text renderer needs");
        return nullptr;
    }
    return std::make_shared<Font>(Font{NameOf(path), std::move(diskPath)});
}

Resource ResourceStore::Load(const std::string& path, ResourceKind kind) {
    // A null pointer stored in the variant would still count as holding a resource, so it is
    // replaced by monostate and callers have one empty state to test for.
    const auto present = [](auto resource) -> Resource {
        if (!resource) return std::monostate{};
        return resource;
    };
    switch (kind) {
        case ResourceKind::Text: return present(LoadText(path));
        case ResourceKind::Sprite: return present(LoadSprite(path));
        case ResourceKind::Template: return present(LoadTemplate(path));
        case ResourceKind::AudioClip: return present(LoadAudioClip(path));
        case ResourceKind::Material: return present(LoadMaterial(path));
        case ResourceKind::Texture: return present(LoadTexture(path));
        case ResourceKind::Font: return present(LoadFont(path));
    }
    // Reached only when `kind` holds a value with no case above.
    return std::monostate{};
}
