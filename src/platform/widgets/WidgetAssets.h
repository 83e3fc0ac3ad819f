// WidgetAssets: how widgets read in templates turn a resource name ("Images/bg") into the
// sprite, texture or material it names. The resource store installs the loaders at
// start-up; the widgets themselves know nothing of the store.
//
// Without a loader, or when a loader finds nothing, a sprite or texture comes back as a
// value that carries the name only, so a template read and written again keeps it, and
// the renderer draws it as a plain coloured rectangle. A missing material is none.
#pragma once

#include "platform/resources/Material.h"
#include "platform/resources/Sprite.h"
#include "platform/resources/Texture.h"

#include <functional>
#include <memory>
#include <string>

class WidgetAssets {
public:
    using SpriteLoader = std::function<std::shared_ptr<Sprite>(const std::string&)>;
    using TextureLoader = std::function<std::shared_ptr<Texture>(const std::string&)>;
    using MaterialLoader = std::function<std::shared_ptr<Material>(const std::string&)>;

    static void SetSpriteLoader(SpriteLoader loader);
    static void SetTextureLoader(TextureLoader loader);
    static void SetMaterialLoader(MaterialLoader loader);

    static std::shared_ptr<Sprite> LoadSprite(const std::string& name);
    static std::shared_ptr<Texture> LoadTexture(const std::string& name);
    static std::shared_ptr<Material> LoadMaterial(const std::string& name);
};
