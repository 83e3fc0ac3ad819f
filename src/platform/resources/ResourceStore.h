// ResourceStore: the packaged resources, read through a FileSource. A resource is named by
// its path without extension ("Prefabs/MainUI", "Images/img_fruit_1") and loaded as a
// kind, which decides the files tried:
//
//   text      .json, .txt          sprite    .png, .jpg (+ optional .sprite.json: border)
//   template  .prefab.json         audio     .wav, .ogg
//   material  .mat.json            texture   .png, .jpg
//   font      .ttf
//
// A missing resource gives null without a message (callers decide what a miss means); a
// file that exists but cannot be read as its kind gives null with an error naming it.
// The store keeps no cache: every load reads the source again, and ReadCount() counts the
// reads, so a caching layer above can show that it reads each file once.
#pragma once

#include "platform/resources/AudioClipData.h"
#include "platform/resources/FileSource.h"
#include "platform/resources/Font.h"
#include "platform/resources/Material.h"
#include "platform/resources/Sprite.h"
#include "platform/resources/TextAsset.h"
#include "platform/resources/Texture.h"
#include "platform/resources/ViewTemplate.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>

enum class ResourceKind { Text, Sprite, Template, AudioClip, Material, Texture, Font };

// One loaded resource of any kind; monostate when nothing was found.
using Resource = std::variant<std::monostate, std::shared_ptr<TextAsset>, std::shared_ptr<Sprite>,
                              std::shared_ptr<ViewTemplate>, std::shared_ptr<AudioClipData>,
                              std::shared_ptr<Material>, std::shared_ptr<Texture>, std::shared_ptr<Font>>;

class ResourceStore {
public:
    explicit ResourceStore(std::shared_ptr<FileSource> source);

    std::shared_ptr<TextAsset> LoadText(const std::string& path);
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<ViewTemplate> LoadTemplate(const std::string& path);
    std::shared_ptr<AudioClipData> LoadAudioClip(const std::string& path);
    std::shared_ptr<Material> LoadMaterial(const std::string& path);
    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    std::shared_ptr<Font> LoadFont(const std::string& path);
    // The loader of `kind`, for callers that name kinds at run time.
    Resource Load(const std::string& path, ResourceKind kind);

    // Number of files looked up in the source so far, found or not.
    long long ReadCount() const { return readCount_; }
    FileSource& source() { return *source_; }

private:
    struct FoundFile {
        std::string fileName;  // path with the extension that matched
        std::string extension;
        std::string bytes;
    };
    // Reads `path` + each extension in turn until one exists.
    std::optional<FoundFile> ReadFirst(const std::string& path, std::initializer_list<const char*> extensions);

    std::shared_ptr<FileSource> source_;
    long long readCount_ = 0;
};
