/*
 * Lays out the art sheet as a tree of scene nodes, from a canvas and a scrolling content node down
 * to single images and labels. Build creates the content node first, as Place hangs every node
 * without a parent on it, then adds the sections from top to bottom. Each section gets the y it
 * starts at and returns the height it took, so the running sum ends as the content's height.
 * Picture paths come from the store's file listing, and sprites pass through a cache the sections
 * share. A broken recipe or a missing picture is logged and the rest of the sheet is still built.
 */
#include "app/ArtPreview.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/json/JsonParser.h"
#include "platform/resources/Material.h"
#include "platform/resources/ResourceStore.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace {

constexpr float MARGIN = 30.0f;
// 1080 less a margin of 30 on both sides leaves 1020, which the sections divide into cells of 102
// (tiles), 170 (backgrounds) and 204 (pieces).
constexpr float INNER_WIDTH = ArtPreview::SHEET_WIDTH - 2 * MARGIN;
constexpr Color SHEET_COLOR{0.19f, 0.21f, 0.25f, 1.0f};
constexpr Color NOTE_COLOR{0.80f, 0.84f, 0.90f, 1.0f};
constexpr int TILES_PER_ROW = 10;
constexpr int BACKGROUNDS_PER_ROW = 6;
constexpr int PIECES_PER_ROW = 5;

const char* TILE_FOLDER = "Images/Tiles";
const char* BACKGROUND_FOLDER = "Images/Backgrounds";
const char* UI_FOLDER = "Images/UI";
const char* TILE_RECIPE = "art/tiles";

// With no slash in the path, rfind gives npos and npos + 1 wraps to 0, so the whole text comes
// back.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// "img_fruit_12" -> stem "fruit", number 12; false for other names.
bool SplitTileName(const std::string& name, std::string& stem, int& number) {
    const size_t last = name.rfind('_');
    // The prefix takes the first four characters, so a last underscore at index 4 or lower leaves
    // no stem: "img_12" is refused. For "img_fruit_12" it is at 9, and the five characters from 4
    // on are "fruit". A stem may hold underscores itself, since only the last one splits.
    if (!name.starts_with("img_") || last == std::string::npos || last <= 4) return false;
    stem = name.substr(4, last - 4);
    const char* digits = name.data() + last + 1;
    // Fails when no digits follow the underscore or the number is beyond an int. The stem is
    // already written by then, so it counts only when the result is true.
    return std::from_chars(digits, name.data() + name.size(), number).ec == std::errc();
}

}  // namespace

std::vector<std::string> ArtPreview::Pictures(const std::string& folder) const {
    std::vector<std::string> pictures;
    for (const std::string& file : store_.source().List(folder)) {
        const bool picture = file.ends_with(".png") || file.ends_with(".jpg");
        // The search starts behind the slash that follows the folder, so another slash means the
        // file lies in a subfolder and is left out.
        if (picture && file.find('/', folder.size() + 1) == std::string::npos) {
            // Both extensions are four characters long, which is why one fixed cut serves. An
            // extension of another length would need a cut of its own.
            pictures.push_back(file.substr(0, file.size() - 4));
        }
    }
    return pictures;
}

std::vector<ArtPreview::TileSet> ArtPreview::RecipeSets() {
    // A broken recipe only costs the sheet its theme names and order: every mistake is
    // reported with the member it concerns and the sets read so far are kept.
    std::vector<TileSet> sets;
    auto recipe = store_.LoadText(TILE_RECIPE);
    // No complaint is made here when the recipe's text cannot be loaded: TileSets then builds
    // every set from the file names alone.
    if (!recipe) return sets;
    const std::string file = std::string(TILE_RECIPE) + ".json";
    auto complain = [&file](const std::string& problem) { Log::Error(fmt::format("Art preview: {}: {}", file, problem)); };
    const auto parsed = JsonParser::Parse(recipe->text);
    if (!parsed.Ok()) {
        complain(parsed.error);
        return sets;
    }
    const JsonNodePtr list = parsed.value->Get("sets");
    if (!list || !list->IsArray()) {
        complain("\"sets\" must be an array");
        return sets;
    }
    for (size_t i = 0; i < list->Elements().size(); ++i) {
        const JsonNodePtr& set = list->Elements()[i];
        if (!set->IsObject()) {
            complain(fmt::format("\"sets[{}]\" must be an object", i));
            continue;
        }
        // A set whose stem is absent or not a text is still added, with an empty stem. No file
        // name ever splits into an empty stem, so such a set gets no pictures and TileSets drops
        // it.
        TileSet read;
        auto text = [&](const char* member, std::string& value) {
            const JsonNodePtr found = set->Get(member);
            if (!found) return;
            if (found->IsString()) {
                value = found->AsString();
            } else {
                complain(fmt::format("\"sets[{}].{}\" must be a text", i, member));
            }
        };
        text("stem", read.stem);
        text("theme", read.theme);
        sets.push_back(std::move(read));
    }
    return sets;
}

std::vector<ArtPreview::TileSet> ArtPreview::TileSets() {
    // Sets in the recipe's order with its theme names; sets the recipe does not know after them.
    std::vector<TileSet> sets = RecipeSets();
    // The inner map orders by number, so picture 2 comes before picture 10, which the order of the
    // names would not give. Two files with the same stem and number share one slot, and the one
    // listed later keeps it.
    std::map<std::string, std::map<int, std::string>> found;
    for (const std::string& path : Pictures(TILE_FOLDER)) {
        std::string stem;
        int number = 0;
        if (SplitTileName(LastPart(path), stem, number)) found[stem][number] = path;
    }
    for (const auto& entry : found) {
        // Not a structured binding: clang 14 cannot capture one in the lambda.
        const std::string& stem = entry.first;
        // The first set with this stem gets the pictures. A second one of the same stem in the
        // recipe stays empty and is removed below.
        auto set = std::find_if(sets.begin(), sets.end(), [&](const TileSet& s) { return s.stem == stem; });
        // Inserting can move the vector's storage, so the iterator is taken anew from insert.
        if (set == sets.end()) set = sets.insert(sets.end(), {stem, "", {}});
        for (const auto& [number, path] : entry.second) set->pictures.push_back(path);
    }
    // Runs last, once all pictures are handed out: it removes sets the recipe names but no file
    // belongs to, so the count in the heading covers only sets that are shown.
    std::erase_if(sets, [](const TileSet& set) { return set.pictures.empty(); });
    return sets;
}

std::shared_ptr<Sprite> ArtPreview::SpriteAt(const std::string& path) {
    // The entry is made before the load, and a failed load leaves it null. A missing picture is
    // therefore tried and warned about once per path, and later calls get the same null, which
    // callers must expect.
    auto [found, added] = sprites_.try_emplace(path);
    if (added) {
        found->second = store_.LoadSprite(path);
        if (!found->second) Log::Warning("Art preview: no picture " + path);
    }
    return found->second;
}

std::shared_ptr<Sprite> ArtPreview::SlicedSprite(const std::string& name) {
    // The store reads each piece's border from the settings the baker wrote beside it.
    return SpriteAt(std::string(UI_FOLDER) + "/" + name);
}

// Anchors and pivot all sit at the top-left corner, so the offset counts from the parent's
// top-left corner whatever the parent's size. The engine's y grows upwards, hence the minus: {30,
// 100} becomes an anchored position of {30, -100}. Without a parent the node goes under content_,
// which must exist by then.
Node* ArtPreview::Place(const std::string& name, Vector2 topLeft, Vector2 size, Node* parent) {
    Node* node = Node::Create(name, parent ? parent : content_);
    RectTransform& frame = *node->transform();
    frame.SetAnchorMin({0.0f, 1.0f});
    frame.SetAnchorMax({0.0f, 1.0f});
    frame.SetPivot({0.0f, 1.0f});
    frame.SetAnchoredPosition({topLeft.x, -topLeft.y});
    frame.SetSizeDelta(size);
    return node;
}

Node* ArtPreview::AddImage(const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 topLeft, Vector2 size,
                           Node* parent) {
    Node* node = Place(name, topLeft, size, parent);
    Image* image = node->AddComponent<Image>();
    // Pictures and labels let the pointer through, so a drag that starts on one still reaches the
    // sheet's own image, which scrolls.
    image->raycastTarget = false;
    // A picture whose shape differs from `size` is fitted inside it, not stretched. Callers that
    // want slicing or filling set the type on the returned node.
    image->preserveAspect = true;
    image->sprite = std::move(sprite);
    return node;
}

Node* ArtPreview::AddLabel(const std::string& text, Vector2 topLeft, Vector2 size, int fontSize, TextAnchor alignment,
                           Color color, Node* parent) {
    Node* node = Place("Label", topLeft, size, parent);
    Text* label = node->AddComponent<Text>();
    label->raycastTarget = false;
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    return node;
}

// The result is the label's height plus a gap of 12: size 52 takes 93.6 + 12 = 105.6 units, size
// 40 takes 72 + 12 = 84. The text is aligned to the bottom of its box, which puts it near the
// section it names.
float ArtPreview::AddHeading(const std::string& text, float top, int fontSize) {
    const float height = static_cast<float>(fontSize) * 1.8f;
    AddLabel(text, {MARGIN, top}, {INNER_WIDTH, height}, fontSize, TextAnchor::LowerLeft)->GetComponent<Text>()->fontStyle =
        Text::FontStyle::Bold;
    return height + 12.0f;
}

float ArtPreview::Build() {
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<CanvasScaler>();  // 1080 x 1920, matching the width
    canvasNode->AddComponent<GraphicRaycaster>();
    Node* sheet = Node::Create("Sheet", canvasNode);
    // Anchors on opposite corners with no extra size make the sheet fill the canvas at any window
    // size.
    sheet->transform()->SetAnchorMin({0.0f, 0.0f});
    sheet->transform()->SetAnchorMax({1.0f, 1.0f});
    sheet->transform()->SetSizeDelta({0.0f, 0.0f});
    sheet->AddComponent<Image>()->color = SHEET_COLOR;  // also what a drag anywhere catches
    content_ = Node::Create("Content", sheet);
    RectTransform& content = *content_->transform();
    // The content spans the sheet's width and hangs from its top edge. With the pivot at the top,
    // the height set at the end extends it downwards and leaves the nodes already placed where
    // they are.
    content.SetAnchorMin({0.0f, 1.0f});
    content.SetAnchorMax({1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    sheet->AddComponent<ScrollRect>()->SetContent(content_);

    float top = MARGIN;
    top += AddHeading("Quorvane art", top, 52);
    top += AddTileSets(top);
    top += AddBackgrounds(top);
    top += AddPieces(top);
    top += AddInUse(top);
    const float height = top + MARGIN;
    // Only now is the height known, as it depends on how many pictures were found. The x of 0
    // keeps the width at that of the sheet.
    content.SetSizeDelta({0.0f, height});
    return height;
}

float ArtPreview::AddTileSets(float top) {
    const float start = top;
    const std::vector<TileSet> sets = TileSets();
    top += AddHeading(fmt::format("Tile pictures: {} sets", sets.size()), top, 40);
    const float cell = INNER_WIDTH / TILES_PER_ROW;
    // One sprite serves as the back of every tile, so it is fetched once before the loops.
    const std::shared_ptr<Sprite> tileBack = SlicedSprite("ui_tile_bg");
    for (const TileSet& set : sets) {
        // A set the recipe does not name has no theme, so its stem stands alone as the title.
        const std::string title = set.theme.empty() ? set.stem : fmt::format("{}  ({}, {} pictures)", set.theme, set.stem, set.pictures.size());
        AddLabel(title, {MARGIN, top}, {INNER_WIDTH, 44}, 28, TextAnchor::MiddleLeft, NOTE_COLOR);
        top += 48.0f;
        for (size_t i = 0; i < set.pictures.size(); ++i) {
            // The remainder gives the column and the quotient the row: picture 13 lands in column
            // 3 of row 1, at x = 30 + 3 * 102 + 3 = 339. The 3 is half the gap of 6 between tiles.
            const Vector2 at{MARGIN + cell * static_cast<float>(i % TILES_PER_ROW) + 3.0f,
                             top + cell * static_cast<float>(i / TILES_PER_ROW) + 3.0f};
            Node* tile = AddImage(LastPart(set.pictures[i]), tileBack, at, {cell - 6.0f, cell - 6.0f});
            tile->GetComponent<Image>()->type = Image::Type::Sliced;
            // Counted from the tile's corner, not the sheet's. In a tile of 96 the picture is 80
            // wide, with 8 free on both sides, 6 above and 10 below.
            AddImage("Picture", SpriteAt(set.pictures[i]), {8.0f, 6.0f}, {cell - 22.0f, cell - 22.0f}, tile);
        }
        // The division rounds up so a part-filled row counts whole: 23 pictures give (23 + 9) / 10
        // = 3 rows, 306 units, plus 16 before the next set.
        top += cell * static_cast<float>((set.pictures.size() + TILES_PER_ROW - 1) / TILES_PER_ROW) + 16.0f;
    }
    return top - start;
}

float ArtPreview::AddBackgrounds(float top) {
    const float start = top;
    const std::vector<std::string> backgrounds = Pictures(BACKGROUND_FOLDER);
    top += AddHeading(fmt::format("Backgrounds: {}", backgrounds.size()), top, 40);
    const float cell = INNER_WIDTH / BACKGROUNDS_PER_ROW;
    // An upright 9:16 frame: 158 wide and about 281 high. The 50 added per row below holds the
    // name's 40 and a gap of 10.
    const Vector2 thumb{cell - 12.0f, (cell - 12.0f) * 16.0f / 9.0f};
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        const float x = MARGIN + cell * static_cast<float>(i % BACKGROUNDS_PER_ROW) + 6.0f;
        const float y = top + (thumb.y + 50.0f) * static_cast<float>(i / BACKGROUNDS_PER_ROW);
        AddImage(LastPart(backgrounds[i]), SpriteAt(backgrounds[i]), {x, y}, thumb);
        AddLabel(LastPart(backgrounds[i]), {x, y + thumb.y}, {thumb.x, 40}, 22, TextAnchor::MiddleCenter, NOTE_COLOR);
    }
    const size_t rows = (backgrounds.size() + BACKGROUNDS_PER_ROW - 1) / BACKGROUNDS_PER_ROW;
    return top + (thumb.y + 50.0f) * static_cast<float>(rows) + 16.0f - start;
}

float ArtPreview::AddPieces(float top) {
    const float start = top;
    const std::vector<std::string> pieces = Pictures(UI_FOLDER);
    top += AddHeading(fmt::format("UI pieces: {}, at their own size", pieces.size()), top, 40);
    const float cell = INNER_WIDTH / PIECES_PER_ROW;
    const float box = cell - 20.0f;
    const float row = box + 44.0f;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::shared_ptr<Sprite> sprite = SpriteAt(pieces[i]);
        const float x = MARGIN + cell * static_cast<float>(i % PIECES_PER_ROW) + 10.0f;
        const float y = top + row * static_cast<float>(i / PIECES_PER_ROW);
        // Own size where it fits the box; larger pieces shrink to it.
        Vector2 size = sprite ? sprite->size() : Vector2{box, box};
        // The 1.0 keeps small pieces from being enlarged, and the lower bound of 1 avoids a
        // division by zero for an empty sprite. A piece of 368 x 92 in the box of 184 gets 0.5 and
        // is shown at 184 x 46.
        const float shrink = std::min({1.0f, box / std::max(size.x, 1.0f), box / std::max(size.y, 1.0f)});
        size = size * shrink;
        // Half of what the box has left over on each axis centres the piece: at 184 x 46 it moves
        // down by 69 and not sideways.
        AddImage(LastPart(pieces[i]), sprite, {x + (box - size.x) / 2, y + (box - size.y) / 2}, size);
        AddLabel(LastPart(pieces[i]), {x - 8.0f, y + box}, {box + 16.0f, 36}, 18, TextAnchor::MiddleCenter, NOTE_COLOR);
    }
    const size_t rows = (pieces.size() + PIECES_PER_ROW - 1) / PIECES_PER_ROW;
    return top + row * static_cast<float>(rows) + 16.0f - start;
}

float ArtPreview::AddInUse(float top) {
    const float start = top;
    top += AddHeading("As the screens use them: sliced, filled, grey, text", top, 40);

    // A panel and a well stretched far past their own size, with text on them.
    Node* panel = AddImage("Panel", SlicedSprite("ui_panel"), {MARGIN, top}, {600, 340});
    panel->GetComponent<Image>()->type = Image::Type::Sliced;
    AddLabel("Not enough gold", {40, 30}, {520, 70}, 44, TextAnchor::MiddleCenter, {0.42f, 0.28f, 0.16f, 1.0f}, panel);
    Node* well = AddImage("Well", SlicedSprite("ui_panel_well"), {40, 120}, {520, 170}, panel);
    well->GetComponent<Image>()->type = Image::Type::Sliced;
    AddLabel("Watch a video for 50 gold \xF0\x9F\x8E\x81 or wait \xE2\x8F\xB3", {20, 10}, {480, 150}, 34,
             TextAnchor::MiddleCenter, {0.35f, 0.25f, 0.15f, 1.0f}, well);

    // Buttons at a width of their own, each with its label.
    const char* colours[] = {"green", "blue", "orange", "red", "purple", "grey", "white"};
    // The bound must match the number of colours above, and index 6 below is "white", whose label
    // is dark to be readable on it. A change to the list affects both.
    for (int i = 0; i < 7; ++i) {
        // Two columns right of the panel, at x = 670 and 860. The seventh button is in the fourth
        // row and ends at 258 + 78 = 336, just within the panel's height of 340.
        const Vector2 at{MARGIN + 640.0f + static_cast<float>(i % 2) * 190.0f, top + static_cast<float>(i / 2) * 86.0f};
        Node* button = AddImage(fmt::format("Button {}", colours[i]), SlicedSprite(fmt::format("ui_button_{}", colours[i])), at,
                                {180, 78});
        button->GetComponent<Image>()->type = Image::Type::Sliced;
        AddLabel(colours[i], {0, 4}, {180, 62}, 28, TextAnchor::MiddleCenter,
                 i == 6 ? Color{0.3f, 0.3f, 0.3f, 1.0f} : Color::white(), button)
            ->GetComponent<Text>()
            ->fontStyle = Text::FontStyle::Bold;
    }
    // The panel's 340 and a gap of 30.
    top += 370.0f;

    // A progress bar at 60 %, the bomb timer at 70 % of a turn, grey and locked tiles.
    Node* track = AddImage("Progress", SlicedSprite("ui_progress_bg"), {MARGIN, top}, {600, 48});
    track->GetComponent<Image>()->type = Image::Type::Sliced;
    // The 60 % is made by width, 360 of the track's 600, not by a fill amount, so the piece is
    // shown sliced at a part length.
    Node* fill = AddImage("Fill", SlicedSprite("ui_progress_fill"), {0, 0}, {360, 48}, track);
    fill->GetComponent<Image>()->type = Image::Type::Sliced;
    AddLabel("60 %", {0, 0}, {600, 48}, 28, TextAnchor::MiddleCenter, Color::white(), track);

    const float row = top + 70.0f;
    Node* timer = AddImage("Bomb timer", SpriteAt("Images/UI/ui_bomb_fill"), {MARGIN, row}, {128, 128});
    Image* sweep = timer->GetComponent<Image>();
    sweep->type = Image::Type::Filled;
    sweep->fillMethod = Image::FillMethod::Radial360;
    sweep->fillOrigin = Image::ORIGIN_360_TOP;
    sweep->SetFillAmount(0.7f);
    AddImage("Bomb", SpriteAt("Images/UI/ui_bomb"), {MARGIN + 150.0f, row}, {128, 128});

    const std::string tile = std::string(TILE_FOLDER) + "/img_fruit_1";
    const char* notes[] = {"tile", "grey", "locked", "hinted"};
    for (int i = 0; i < 4; ++i) {
        Node* back = AddImage(notes[i], SlicedSprite("ui_tile_bg"), {MARGIN + 330.0f + 150.0f * i, row}, {128, 128});
        back->GetComponent<Image>()->type = Image::Type::Sliced;
        Node* picture = AddImage("Picture", SpriteAt(tile), {10, 8}, {108, 108}, back);
        if (i == 1) {
            // One material goes on both the picture and the tile behind it, since each image
            // carries its own and greying one would leave the other in colour.
            auto grey = std::make_shared<Material>();
            grey->SetFloat(Material::GREY_AMOUNT, 1.0f);
            picture->GetComponent<Image>()->material = grey;
            back->GetComponent<Image>()->material = grey;
        }
        if (i == 2) AddImage("Lock", SpriteAt("Images/UI/ui_lock_cover"), {0, 0}, {128, 128}, back);
        if (i == 3) {
            Node* glow = AddImage("Glow", SlicedSprite("ui_tile_glow"), {0, 0}, {128, 128}, back);
            glow->GetComponent<Image>()->type = Image::Type::Sliced;
        }
        AddLabel(notes[i], {MARGIN + 330.0f + 150.0f * i, row + 130.0f}, {128, 36}, 20, TextAnchor::MiddleCenter, NOTE_COLOR);
    }
    // Each tile column is 166 high, 128 for the tile, 2 of space and 36 for the note. The rest of
    // the 180 is a gap.
    return row + 180.0f - start;
}
