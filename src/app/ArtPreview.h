// ArtPreview: one sheet with every baked picture, for reviewing the art at a glance:
// the tile pictures set by set on their tile background, the backgrounds, every UI piece
// with its name, and the pieces as the screens use them (sliced to new sizes, filled,
// grey, with labels and emoji in text). The sheet is 1080 canvas units wide and as tall
// as its content; in a window it scrolls, headless runs draw it whole.
#pragma once

#include "platform/engine/Math.h"
#include "platform/resources/Sprite.h"
#include "platform/widgets/TextAnchor.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Node;
class ResourceStore;

class ArtPreview {
public:
    static constexpr const char* SCENE_NAME = "ArtPreview";
    static constexpr float SHEET_WIDTH = 1080.0f;

    explicit ArtPreview(ResourceStore& store) : store_(store) {}

    // Builds the sheet in the active scene; its height in canvas units.
    float Build();

private:
    struct TileSet {
        std::string stem;
        std::string theme;
        std::vector<std::string> pictures;  // resource paths, by picture number
    };

    std::vector<TileSet> TileSets();
    // The sets the tile recipe names, in its order.
    std::vector<TileSet> RecipeSets();
    // Resource paths of the pictures in `folder`, sorted.
    std::vector<std::string> Pictures(const std::string& folder) const;
    std::shared_ptr<Sprite> SpriteAt(const std::string& path);
    // The sprite with its slice borders from the baked border table.
    std::shared_ptr<Sprite> SlicedSprite(const std::string& name);

    // Places a node by its top-left corner in sheet units (y grows downwards).
    Node* Place(const std::string& name, Vector2 topLeft, Vector2 size, Node* parent = nullptr);
    Node* AddImage(const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 topLeft, Vector2 size,
                   Node* parent = nullptr);
    Node* AddLabel(const std::string& text, Vector2 topLeft, Vector2 size, int fontSize,
                   TextAnchor alignment = TextAnchor::MiddleLeft, Color color = Color::white(), Node* parent = nullptr);
    // A section title; the height it takes.
    float AddHeading(const std::string& text, float top, int fontSize);

    float AddTileSets(float top);
    float AddBackgrounds(float top);
    float AddPieces(float top);
    float AddInUse(float top);

    ResourceStore& store_;
    Node* content_ = nullptr;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};
