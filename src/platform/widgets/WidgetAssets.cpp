/*
 * Holds one replaceable loader per resource kind and sends non-empty names through it; sprites and
 * textures fall back to a new object that has only its name set, materials to null.
 */
#include "platform/widgets/WidgetAssets.h"

namespace {
// The static is constructed on the first call, so a loader can be installed even while other
// globals are still being initialised; a namespace-scope variable might not exist yet at that
// point.
WidgetAssets::SpriteLoader& SpriteLoaderSlot() {
    static WidgetAssets::SpriteLoader loader;
    return loader;
}

WidgetAssets::TextureLoader& TextureLoaderSlot() {
    static WidgetAssets::TextureLoader loader;
    return loader;
}

WidgetAssets::MaterialLoader& MaterialLoaderSlot() {
    static WidgetAssets::MaterialLoader loader;
    return loader;
}
}

void WidgetAssets::SetSpriteLoader(SpriteLoader loader) { SpriteLoaderSlot() = std::move(loader); }
void WidgetAssets::SetTextureLoader(TextureLoader loader) { TextureLoaderSlot() = std::move(loader); }
void WidgetAssets::SetMaterialLoader(MaterialLoader loader) { MaterialLoaderSlot() = std::move(loader); }

std::shared_ptr<Sprite> WidgetAssets::LoadSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const auto& loader = SpriteLoaderSlot()) {
        if (auto sprite = loader(name)) return sprite;
    }
    auto named = std::make_shared<Sprite>();
    named->name = name;
    return named;
}

std::shared_ptr<Texture> WidgetAssets::LoadTexture(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const auto& loader = TextureLoaderSlot()) {
        if (auto texture = loader(name)) return texture;
    }
    auto named = std::make_shared<Texture>();
    named->name = name;
    return named;
}

std::shared_ptr<Material> WidgetAssets::LoadMaterial(const std::string& name) {
    if (name.empty()) return nullptr;
    const auto& loader = MaterialLoaderSlot();
    // Calling an empty std::function throws, so an uninstalled loader has to be tested for first.
    return loader ? loader(name) : nullptr;
}
